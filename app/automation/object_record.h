// The `find` record of an object (app/README.md, "Finding objects") and the screen geometry behind it:
// the screen point is the centre of the object's collider, else of its sprite, else of its UI rect, else
// its position; world rects go through the main camera (or, with none, the camera every scene is authored
// for: orthographic size 9.6 at the origin).
#pragma once

#include <optional>
#include <string>

#include "app/automation/protocol.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace app {

engine::Vec2 WorldToScreen(engine::Runtime& runtime, engine::Vec3 world);
engine::Vec2 ScreenToWorld(engine::Runtime& runtime, engine::Vec2 screen);

struct ScreenGeometry {
    engine::Vec2 point;
    std::optional<engine::Rect> rect;  // x, y, w, h in screen pixels
};
ScreenGeometry ScreenGeometryOf(engine::Runtime& runtime, const engine::GameObject& obj);

// found:true and every member; floats tidied (see TidyFloats).
Json FindRecord(engine::Runtime& runtime, const engine::GameObject& obj);

// The value a dotted path names in a record ("position.1", "components.ScratchLayer.progress"); an array
// step takes an index. Null when the path leads nowhere.
const Json* ValueAtPath(const Json& record, const std::string& path);

// Looks an object up as the protocol says (active scene, then the survivors; active first). The name must
// be a non-empty text; an absent object is not_found unless `mayBeMissing`.
engine::GameObject* FindObject(engine::Runtime& runtime, const std::string& name, bool mayBeMissing = false);

// Fails with not_actionable, saying why, when `obj` is not active in hierarchy.
void RequireActionable(const engine::GameObject& obj, const std::string& name);

}  // namespace app
