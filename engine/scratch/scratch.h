// Public face of engine/scratch: include this. ScratchMask is the pixel core (no engine state);
// ScratchLayer is the component that shows it on a sprite and feeds it pointer strokes.
#pragma once

#include "engine/scratch/scratch_layer.h"
#include "engine/scratch/scratch_mask.h"
