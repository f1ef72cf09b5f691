// Public face of game/kit: what the step-based mini-games share.
#pragma once

#include "game/kit/button_pulse.h"
#include "game/kit/color_tweens.h"
#include "game/kit/end_popup.h"
#include "game/kit/fly_to_ui.h"
#include "game/kit/level_end.h"
#include "game/kit/scratch_item.h"
#include "game/kit/snapshot.h"
