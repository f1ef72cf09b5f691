// Public face of engine/core: include this.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/camera.h"
#include "engine/core/clock.h"
#include "engine/core/fields.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
