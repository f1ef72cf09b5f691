// Public face of game/state: the save record and its store, the revenue counters and thresholds, event
// tracking, the picture store and the small utility library. Include this.
#pragma once

#include "game/state/data_manager.h"
#include "game/state/extensions.h"
#include "game/state/game_data.h"
#include "game/state/game_data_manager.h"
#include "game/state/multi_key_dictionary.h"
#include "game/state/number_format.h"
#include "game/state/picture_store.h"
#include "game/state/process.h"
#include "game/state/save_text.h"
#include "game/state/singleton.h"
#include "game/state/threshold.h"
#include "game/state/tracking.h"
