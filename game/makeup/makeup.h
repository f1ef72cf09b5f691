// Public face of game/makeup: the make-up level's controller, its painting tools, the picture loader.
#pragma once

#include "game/makeup/color_load.h"
#include "game/makeup/face_layer.h"
#include "game/makeup/makeup_manager.h"
#include "game/makeup/makeup_pictures.h"
#include "game/makeup/paint_tools.h"
#include "game/kit/teach_tap.h"
#include "game/kit/view_root.h"
