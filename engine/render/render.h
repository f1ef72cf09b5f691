// Public face of engine/render: include this. Nothing here includes SDL; the game draws through these
// types only. See README.md for the rules (draw order, coordinates, threads, the Drawable extension point).
#pragma once

#include "engine/render/animator.h"
#include "engine/render/art.h"
#include "engine/render/display.h"
#include "engine/render/drawable.h"
#include "engine/render/image.h"
#include "engine/render/particles.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"
