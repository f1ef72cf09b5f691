/*
 * Describes a game object as JSON for the automation replies and finds objects by name for the
 * commands. FindRecord gathers the object's fields, asks ScreenGeometryOf where it appears on
 * screen, and lets each component add its own state. ScreenGeometryOf relies on WorldToScreen,
 * which goes through the main camera or, without one, a fixed view. ValueAtPath then picks a
 * single value out of such a record by a dotted path. Screen positions are in pixels.
 */
#include "app/automation/object_record.h"

#include <algorithm>
#include <charconv>

#include "engine/core/camera.h"
#if GT_HAVE_ENGINE_UI
#include "engine/ui/ui.h"
#endif

namespace app {

engine::Vec2 WorldToScreen(engine::Runtime& runtime, engine::Vec3 world) {
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // No main camera: the authored one (size 9.6, centred, over the whole screen).
    const float h = float(runtime.screen.height), w = float(runtime.screen.width);
    // 9.6 is half the visible height in units. On a 1080 x 1920 screen one unit is 1920 / 19.2 =
    // 100 pixels, so world (1, 2) lands at (640, 1160).
    const float unitsToPixels = h / (2 * 9.6f);
    return {w / 2 + world.x * unitsToPixels, h / 2 + world.y * unitsToPixels};
}

// The inverse of WorldToScreen, for the camera and the fallback alike. The two fallbacks must keep
// the same 9.6, or a point sent there and back would move: (640, 1160) gives (1, 2) again.
engine::Vec2 ScreenToWorld(engine::Runtime& runtime, engine::Vec2 screen) {
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y};
    }
    const float h = float(runtime.screen.height), w = float(runtime.screen.width);
    const float pixelsToUnits = (2 * 9.6f) / h;
    return {(screen.x - w / 2) * pixelsToUnits, (screen.y - h / 2) * pixelsToUnits};
}

ScreenGeometry ScreenGeometryOf(engine::Runtime& runtime, const engine::GameObject& obj) {
    using Kind = engine::Component::BoundsKind;
#if GT_HAVE_ENGINE_UI
    // A canvas shown during this frame (a view, a popup) is placed when the frame is drawn or the next one
    // begins; the record is read between frames, so place them now, as the drawn frame and a tap see them.
    if (auto* ui = runtime.TryGet<engine::UiManager>()) ui->PrepareForDraw();
#endif
    // The best kind of bounds wins: collider over sprite over screen rect. The comparison is
    // strict, so among components of equal rank the first one in the object's order is kept.
    engine::Rect best{};
    Kind bestKind = Kind::None;
    auto rank = [](Kind k) { return k == Kind::Collider ? 3 : k == Kind::Sprite ? 2 : k == Kind::ScreenRect ? 1 : 0; };
    for (auto& c : obj.components()) {
        engine::Rect r;
        const Kind k = c->Bounds(r);
        if (rank(k) > rank(bestKind)) {
            best = r;
            bestKind = k;
        }
    }
    ScreenGeometry g;
    // Nothing on the object has bounds: the point is its own position and rect stays unset, so
    // FindRecord writes no "rect" key.
    if (bestKind == Kind::None) {
        g.point = WorldToScreen(runtime, obj.transform.position());
        return g;
    }
    // A ScreenRect is taken as screen coordinates already; the other kinds are in world units and
    // need converting.
    engine::Rect screen = best;
    if (bestKind != Kind::ScreenRect) {
        // All four corners: a rotated camera turns the rect, and the record keeps its bounding box.
        const engine::Vec2 corners[4] = {WorldToScreen(runtime, {best.x, best.y, 0}),
                                         WorldToScreen(runtime, {best.x + best.w, best.y, 0}),
                                         WorldToScreen(runtime, {best.x, best.y + best.h, 0}),
                                         WorldToScreen(runtime, {best.x + best.w, best.y + best.h, 0})};
        float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
        for (const auto& p : corners) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        screen = {x0, y0, x1 - x0, y1 - y0};
    }
    g.rect = screen;
    // The centre of the box, not the object's position, which may lie off to one side of what is
    // drawn.
    g.point = screen.Center();
    return g;
}

Json FindRecord(engine::Runtime& runtime, const engine::GameObject& obj) {
    Json r;
    r["found"] = true;
    r["path"] = obj.Path();
    r["active"] = obj.activeSelf();
    r["activeInHierarchy"] = obj.activeInHierarchy();
    r["layer"] = obj.layer;
    r["tag"] = obj.tag;
    const engine::Vec3 p = obj.transform.position();
    r["position"] = {p.x, p.y, p.z};
    const engine::Vec3 s = obj.transform.localScale;
    r["scale"] = {s.x, s.y, s.z};
    // May place UI canvases first, so this step can change UI state although it serves a query.
    const ScreenGeometry g = ScreenGeometryOf(runtime, obj);
    r["screen"] = {g.point.x, g.point.y};
    // Written as two opposite corners, not corner and size: x 10, y 20, w 30, h 40 becomes [10,
    // 20, 40, 60].
    if (g.rect) r["rect"] = {g.rect->x, g.rect->y, g.rect->x + g.rect->w, g.rect->y + g.rect->h};
    Json comps = Json::object();
    for (auto& c : obj.components()) {
        const std::string type = c->TypeName();
        if (comps.contains(type)) continue;  // two of a kind: the first speaks for the object
        Json state = Json::object();
        c->Inspect(state);
        comps[type] = std::move(state);
    }
    r["components"] = std::move(comps);
    // Runs once the record is complete, so the numbers added by the components are covered too.
    TidyFloats(r);
    return r;
}

// Walks one path part per round: a key in an object, an index in an array. "position.1" gives the
// y of the position. The result points into the record, so it lasts no longer than the record
// does; nullptr means some part led nowhere.
const Json* ValueAtPath(const Json& record, const std::string& path) {
    const Json* node = &record;
    size_t start = 0;
    while (true) {
        const size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            size_t index = 0;
            // The whole part must be digits and in range: "1x", "-1" and an empty part are
            // refused, as is "3" for an array of three.
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
            if (part.empty() || ec != std::errc() || end != part.data() + part.size() || index >= node->size())
                return nullptr;
            node = &(*node)[index];
        } else {
            return nullptr;
        }
        // Reached after a successful step: without a further dot, this node is the answer.
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

// Returns null just when mayBeMissing is set; otherwise a missing object ends the command with
// not_found. An empty name is refused either way.
engine::GameObject* FindObject(engine::Runtime& runtime, const std::string& name, bool mayBeMissing) {
    if (name.empty()) Fail(code::kBadArgument, "\"name\" must not be empty");
    engine::GameObject* obj = runtime.Find(name);
    if (!obj && !mayBeMissing) Fail(code::kNotFound, "no object named '" + name + "' in the active scene or among the survivors");
    return obj;
}

// Returns quietly for an object active in the hierarchy and otherwise fails with the cause: its
// own flag first, then the nearest inactive ancestor going up.
void RequireActionable(const engine::GameObject& obj, const std::string& name) {
    if (obj.activeInHierarchy()) return;
    if (!obj.activeSelf()) Fail(code::kNotActionable, "'" + name + "' is inactive (its own active flag is off)");
    for (const engine::Transform* t = obj.transform.parent(); t; t = t->parent())
        if (!t->gameObject().activeSelf())
            Fail(code::kNotActionable,
                 "'" + name + "' is not active in hierarchy: its ancestor '" + t->gameObject().Path() + "' is inactive");
    // Reached when no flag on the way up explains the state, so an inactive object never slips
    // through as actionable.
    Fail(code::kNotActionable, "'" + name + "' is not active in hierarchy");
}

}  // namespace app
