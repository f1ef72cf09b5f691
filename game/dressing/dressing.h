// Public face of game/dressing: the outfit model, the wardrobe and the dressing scene's controller.
#pragma once
#include "game/dressing/cost_popup.h"
#include "game/dressing/delete_buttons.h"
#include "game/dressing/dragged_object.h"
#include "game/dressing/dressing_manager.h"
#include "game/dressing/hand.h"
#include "game/dressing/my_enum.h"
#include "game/dressing/outfit_items.h"
#include "game/dressing/player.h"
#include "game/dressing/teach_drag.h"
#include "game/dressing/wardrobe_button.h"
#include "game/dressing/outfit_reaction.h"
#include "game/dressing/outfit_rig.h"
