// Public face of game/behaviours: small behaviours scene objects carry for looks and tutorials.
// Each stands alone and saves nothing.
#pragma once

#include "game/behaviours/change_scale.h"
#include "game/behaviours/next_button.h"
#include "game/behaviours/rotate.h"
#include "game/behaviours/rotate_loop.h"
#include "game/behaviours/teach_view.h"
