// RectTransform layout maths and the sync between anchored and local positions (see rect_transform.h).
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"

namespace engine {

RectTransform* RectOf(const GameObject& obj) {
    // A linear scan with a cast per component, which is why parentRect() keeps its result.
    for (auto& c : obj.components())
        if (auto* r = dynamic_cast<RectTransform*>(c.get())) return r;
    return nullptr;
}

namespace {
// Each node's rect is worked out once and handed down, so no child has to climb to its canvas for
// sizes. A child without a RectTransform ends the walk there, and whatever lies below it is not
// synced.
void SyncTreeIn(const RectTransform& node, const Rect& parentRect) {
    node.SyncIn(parentRect);
    const Rect own = node.RectIn({parentRect.w, parentRect.h});
    for (Transform* c : node.transform().children())
        if (const RectTransform* r = RectOf(c->gameObject())) SyncTreeIn(*r, own);
}
}  // namespace

void SyncTree(const RectTransform& root) {
    const RectTransform* p = root.parentRect();
    SyncTreeIn(root, p ? p->rect() : Rect{});
}

RectTransform::RectTransform() {
    Field("anchorMin", &anchorMin);
    Field("anchorMax", &anchorMax);
    Field("pivot", &pivot);
    Field("sizeDelta", &sizeDelta);
}

void RectTransform::Inspect(Json& out) const {
    Component::Inspect(out);
    const Vec2 a = anchoredPosition();
    const Vec2 s = size();
    out["anchoredPosition"] = Json::array({a.x, a.y});
    out["size"] = Json::array({s.x, s.y});
}

Component::BoundsKind RectTransform::Bounds(Rect& out) const {
    out = ScreenRect();
    return BoundsKind::ScreenRect;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    if (!p) return nullptr;
    const ObjectId pid = p->gameObject().id();
    // The id is compared along with the pointer because a new object can reuse a destroyed one's
    // address. A null result is looked up again on every call, so a RectTransform added to the
    // parent later is found.
    if (p != cachedParent_ || pid != cachedParentId_ || !cachedParentRect_) {
        cachedParent_ = p;
        cachedParentId_ = pid;
        cachedParentRect_ = RectOf(p->gameObject());
    }
    return cachedParentRect_;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the top instead of stopping at the first driver, so the outermost one
    // wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* r = RectOf(t->gameObject()); r && r->driver_) found = r->driver_;
    return found;
}

Vec2 RectTransform::ParentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->size() : Vec2{};
}

Vec2 RectTransform::size() const { return driver_ ? driver_->canvasSize() : SizeIn(ParentSize()); }

Vec2 RectTransform::SizeIn(Vec2 ps) const {
    if (driver_) return driver_->canvasSize();
    // For example, a parent 1000 wide with anchors 0.25 to 0.75 and sizeDelta.x of -20 gives 1000
    // * 0.5 - 20 = 480.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::RectIn(Vec2 parentSize) const {
    const Vec2 s = SizeIn(parentSize);
    // A 200 by 100 element with its pivot in the middle gets {-100, -50, 200, 100}.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vec2 s) {
    const Vec2 ps = ParentSize();
    // The inverse of SizeIn for the parent's present size: 480 wide across a 500 wide anchor span
    // stores -20. If the anchors span more than a point, a later parent resize changes the size
    // again.
    sizeDelta = {s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    // Must come after the anchors are set, since the local position is computed from them.
    SetAnchoredPosition({0, 0});
}

void RectTransform::AnchorAt(Vec2 point) {
    // The anchored position is left alone, so the next sync moves the element to the same offset
    // from its new reference point.
    anchorMin = anchorMax = pivot = point;
}

// The anchors' rectangle sampled at the pivot, in the parent's local space (relative to its pivot).
Vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    return p ? AnchorReferenceIn(p->rect()) : Vec2{};
}

Vec2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
    const Vec2 lo{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    const Vec2 hi{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
    // In a parent rect {-100, -50, 200, 100} with anchors 0 to 1 across, a pivot.x of 0.5 gives 0
    // and a pivot.x of 0 gives -100, the left edge.
    return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

void RectTransform::NoteParent() const {
    const Transform* p = transform().parent();
    syncedParent_ = p;
    syncedParentId_ = p ? p->gameObject().id() : ObjectId{};
    placed_ = true;
}

void RectTransform::Sync() const {
    if (driver_) return;  // the canvas places itself
    const RectTransform* p = parentRect();
    SyncIn(p ? p->rect() : Rect{});
}

void RectTransform::SyncIn(const Rect& parentRect) const {
    if (driver_) return;
    Transform& t = transform();
    const Vec2 local = t.localPosition.xy();
    const Vec2 ref = AnchorReferenceIn(parentRect);
    // The first sync takes the parent as it finds it: a new element's anchored position is (0, 0).
    if (!placed_) NoteParent();
    const Transform* p = t.parent();
    const bool parentChanged = p != syncedParent_ || (p ? p->gameObject().id() : ObjectId{}) != syncedParentId_;
    // Exact comparison works because lastLocal_ holds the very value last written or read. Say the
    // reference is 50, the anchored position 10 and the local position 60: a tween to 75 makes the
    // anchored position 25, whereas a parent resize that moves the reference to 80 falls through
    // and moves the element to 90.
    if (local != lastLocal_ || parentChanged) {
        anchored_ = local - ref;  // moved or re-parented from outside: the transform wins
        lastLocal_ = local;
        NoteParent();
        return;
    }
    const Vec2 want = ref + anchored_;
    if (want != local) {
        t.localPosition.x = want.x;
        t.localPosition.y = want.y;
    }
    lastLocal_ = want;
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    if (driver_) return;
    anchored_ = p;
    const Vec2 want = AnchorReference() + p;
    Transform& t = transform();
    t.localPosition.x = want.x;
    t.localPosition.y = want.y;
    // Recording the written position and the parent keeps the next sync from taking this change
    // for an outside move.
    lastLocal_ = want;
    NoteParent();
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    // Has to precede TransformPoint, which reads the local position that the sync may correct.
    Sync();
    const Rect r = rect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.h, 0});
    out[2] = t.TransformPoint({r.x + r.w, r.y + r.h, 0});
    out[3] = t.TransformPoint({r.x + r.w, r.y, 0});
}

namespace {
Rect BoundsOf(const Vec2* p, int n) {
    // Seeded from the first point, so n must be at least 1.
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x);
        y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect RectTransform::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    const Vec2 p[4] = {c[0].xy(), c[1].xy(), c[2].xy(), c[3].xy()};
    // All four corners are needed because a rotated element's extremes can lie at any of them.
    return BoundsOf(p, 4);
}

Rect RectTransform::ScreenRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    const Canvas* canvas = rootCanvas();
    Vec2 p[4];
    // Outside a canvas there is no screen mapping, so world x and y are used as they are.
    for (int i = 0; i < 4; ++i) p[i] = canvas ? canvas->WorldToScreen(c[i]) : c[i].xy();
    return BoundsOf(p, 4);
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    const Canvas* canvas = rootCanvas();
    // On failure local is left untouched, so callers must check the result before reading it.
    if (!canvas) return false;
    Sync();
    local = transform().InverseTransformPoint(canvas->ScreenToWorld(screen)).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

const UiParts& RectTransform::parts() const {
    const auto& comps = gameObject().components();
    // The component count is the cache key. It starts at size_t(-1), which no real list matches,
    // so the first call always scans.
    if (comps.size() == partsCount_) return parts_;
    partsCount_ = comps.size();
    parts_ = {};
    for (auto& c : comps) {
        Component* raw = c.get();
        if (!parts_.graphic)
            if (auto* g = dynamic_cast<Graphic*>(raw)) { parts_.graphic = g; continue; }
        if (!parts_.selectable)
            if (auto* s = dynamic_cast<Selectable*>(raw)) { parts_.selectable = s; continue; }
        if (!parts_.scroll)
            if (auto* s = dynamic_cast<ScrollList*>(raw)) { parts_.scroll = s; continue; }
        // A UiPanel is itself a CanvasGroup, so one view or popup can fill both slots. The slots
        // are tested separately so that a plain group listed before the panel takes group while
        // the panel is still found.
        if (auto* g = dynamic_cast<CanvasGroup*>(raw)) {
            if (!parts_.group) parts_.group = g;
            if (!parts_.panel)
                if (auto* p = dynamic_cast<UiPanel*>(g)) parts_.panel = p;
        }
    }
    return parts_;
}

}  // namespace engine
