// Helpers for scene builders: UI objects with their RectTransform, and ready-made canvases.
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"

namespace engine {

// An object with a RectTransform (centred anchors, 100 x 100) under `parent` (null: a root object of the
// scene being built, else the active scene).
GameObject& CreateUiObject(Runtime& runtime, std::string name, Transform* parent = nullptr);

// A root screen-overlay canvas with a CanvasScaler (reference 1080 x 1920) and a GraphicRaycaster. The
// scaler fits the screen as the game's cameras do, by the smaller of width / 1080 and height / 1920
// (Expand): the width on the design's 9:16 and on taller screens, the height on wider ones (a tablet),
// so the canvas keeps its proportions to the world. MatchWidthOrHeight follows the scaler's
// matchWidthOrHeight instead (0 width, 1 height).
GameObject& CreateCanvas(Runtime& runtime, std::string name, int sortingOrder = 0,
                         Transform* parent = nullptr, ScreenMatchMode mode = ScreenMatchMode::Expand,
                         float match = 0);

}  // namespace engine
