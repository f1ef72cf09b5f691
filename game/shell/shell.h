// Public face of game/shell: start-up and global settings, scene fades, the hub town, the top bar and its
// popups, view and popup hooks, screen fitting, and the controller of scenes not built yet.
#pragma once

#include "game/shell/add_dia_popup.h"
#include "game/shell/building.h"
#include "game/shell/fade_in_out.h"
#include "game/shell/game_setting.h"
#include "game/shell/general_view.h"
#include "game/shell/main_scene_controller.h"
#include "game/shell/placeholder_level.h"
#include "game/shell/screen_fit.h"
#include "game/shell/setting_popup.h"
#include "game/shell/shell_state.h"
#include "game/shell/ui_follow.h"
#include "game/shell/ui_handlers.h"
