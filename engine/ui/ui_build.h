// Helpers for scene builders: UI objects with their RectTransform, and ready-made canvases.
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"

namespace engine {

// An object with a RectTransform (centred anchors, 100 x 100) under `parent` (null: a root object of the
// scene being built, else the active scene).
GameObject& CreateUiObject(Runtime& runtime, std::string name, Transform* parent = nullptr);

// A root screen-overlay canvas with a CanvasScaler (reference 1080 x 1920, matching `match`: 0 width,
// 1 height) and a GraphicRaycaster.
GameObject& CreateCanvas(Runtime& runtime, std::string name, int sortingOrder = 0, float match = 0,
                         Transform* parent = nullptr);

}  // namespace engine
