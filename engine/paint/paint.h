// Public face of engine/paint: include this. PaintCanvas is the pixel core (no engine state);
// PaintSurface shows a canvas on a sprite and takes strokes; PaintController is the scene's brush.
#pragma once

#include "engine/paint/paint_canvas.h"
#include "engine/paint/paint_controller.h"
#include "engine/paint/paint_surface.h"
