// Public face of engine/tween: include this.
#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_service.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tweens.h"
