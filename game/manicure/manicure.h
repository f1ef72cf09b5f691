// Public face of game/manicure: the manicure level's controller, its nail pieces, meters and effects.
#pragma once

#include "game/manicure/manicure_manager.h"
#include "game/manicure/move_nail.h"
#include "game/manicure/nail_vfx.h"
#include "game/manicure/organ_nail_card_manager.h"
#include "game/manicure/reverse_card.h"
#include "game/manicure/salon_tools.h"
