// Public face of game/kit: what the step-based mini-games share.
#pragma once

#include "game/kit/button_pulse.h"
#include "game/kit/character_rig.h"
#include "game/kit/color_tweens.h"
#include "game/kit/dog_idle.h"
#include "game/kit/end_popup.h"
#include "game/kit/fly_to_ui.h"
#include "game/kit/girl_idle.h"
#include "game/kit/level_end.h"
#include "game/kit/press_sounds.h"
#include "game/kit/reactions.h"
#include "game/kit/scratch_item.h"
#include "game/kit/snapshot.h"
#include "game/kit/step_level.h"
#include "game/kit/tap_prop.h"
#include "game/kit/view_anchor.h"
