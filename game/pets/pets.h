// Public face of game/pets: the pet yard's controller, the pets, their bubbles and their sleep.
#pragma once

#include "game/pets/bubble_translate_loop.h"
#include "game/pets/count_down_bubble.h"
#include "game/pets/dog_rig.h"
#include "game/pets/need_bubbles.h"
#include "game/pets/pet.h"
#include "game/pets/pet_manager.h"
#include "game/pets/screen_anchor.h"
#include "game/pets/sleep_record.h"
