// Public face of game/bath: the bath level's controller and the behaviours of its tools.
#pragma once

#include "game/bath/bath_ball.h"
#include "game/bath/care_manager.h"
#include "game/bath/effect_behaviours.h"
#include "game/bath/mask.h"
