// Scroll list drag, inertia and clamping (see scroll_list.h). All positions here are in the content
// parent's local space, where the content's anchored position lives.
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_manager.h"

namespace engine {

namespace {
// Turns pointer drags and leftover speed into moves of the content's anchored position, and keeps
// the content within its ends. The limits come from comparing two rects in one space,
// ContentExtent and ViewportInContentSpace. BeginDrag stores the reference points, Drag places the
// content from them, EndDrag lets go, and Tick carries the movement on afterwards. Drag and Tick
// both finish with Clamp, whose returned correction tells Tick which axis met an end.
Rect Union(Rect a, Rect b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
// A child's rect in its parent's space (scale and offset; rotation is not expected in lists).
Rect InParent(const RectTransform& rt, const Rect& parentRect) {
    rt.SyncIn(parentRect);
    const Rect r = rt.RectIn({parentRect.w, parentRect.h});
    const Transform& t = rt.transform();
    const float sx = t.localScale.x, sy = t.localScale.y;
    Rect out{t.localPosition.x + r.x * sx, t.localPosition.y + r.y * sy, r.w * sx, r.h * sy};
    // A negative scale gives a negative width; x 10, w -4 becomes x 6, w 4. Union takes x + w as
    // the right edge, so it needs sizes that are not negative.
    if (out.w < 0) { out.x += out.w; out.w = -out.w; }
    if (out.h < 0) { out.y += out.h; out.h = -out.h; }
    return out;
}
}  // namespace

ScrollList::ScrollList() {
    FieldGetter("content", [this] { return content ? Json(content->gameObject().name) : Json(nullptr); });
    Field("horizontal", &horizontal);
    Field("vertical", &vertical);
    Field("inertia", &inertia);
    Field("decelerationRate", &decelerationRate);
    Field("velocity", &velocity);
}

void ScrollList::OnEnable() { runtime().Get<UiManager>().AddScrollList(*this); }
void ScrollList::OnDisable() {
    // A list disabled in the middle of a drag must not go on moving when it is enabled again.
    dragging_ = false;
    velocity = {};
    if (auto* ui = runtime().TryGet<UiManager>()) ui->RemoveScrollList(*this);
}

RectTransform* ScrollList::viewportRect() const { return viewport ? viewport.get() : RectOf(gameObject()); }

// Drag state and speed belong to the former content, so they are dropped first. Both axes go to
// their start, whatever `horizontal` and `vertical` say. Null just leaves the list empty.
void ScrollList::SetContent(RectTransform* newContent) {
    content = newContent;
    velocity = {};
    dragging_ = false;
    if (!content) return;
    SetVerticalNormalizedPosition(1);
    SetHorizontalNormalizedPosition(0);
}

Rect ScrollList::ContentExtent() const {
    if (!content) return {};
    content->Sync();
    const Rect own = content->rect();
    // The union starts from the content's own rect, so children can enlarge the extent but never
    // shrink it.
    Rect local = own;
    if (fitContentToChildren)
        for (Transform* c : content->transform().children()) {
            if (!c->gameObject().activeSelf()) continue;
            if (const RectTransform* rt = RectOf(c->gameObject())) local = Union(local, InParent(*rt, own));
        }
    const Transform& t = content->transform();
    Rect out{t.localPosition.x + local.x * t.localScale.x, t.localPosition.y + local.y * t.localScale.y,
             local.w * t.localScale.x, local.h * t.localScale.y};
    if (out.w < 0) { out.x += out.w; out.w = -out.w; }
    if (out.h < 0) { out.y += out.h; out.h = -out.h; }
    return out;
}

Rect ScrollList::ViewportInContentSpace() const {
    const RectTransform* vp = viewportRect();
    if (!vp || !content) return {};
    const Transform* cp = content->transform().parent();
    if (cp == &vp->transform()) return vp->rect();  // the usual case: content directly in the viewport
    // Otherwise the corners go through world space, and the result is the upright box around them.
    // For a viewport rotated against the content's parent, that box is larger than the viewport.
    Vec3 c[4];
    vp->GetWorldCorners(c);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec3& w : c) {
        const Vec3 p = cp ? cp->InverseTransformPoint(w) : w;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 ScrollList::Clamp() {
    if (!content) return {};
    const Rect v = ViewportInContentSpace();
    const Rect c = ContentExtent();
    Vec2 d{};
    // Take a viewport from y 0 to 500 and content 800 high. With its top at 450 the content moves
    // by +50; with its bottom at 20 it moves by -20. The size test must come first, since short
    // content has room to spare at one end or the other.
    if (vertical) {
        const float vTop = v.y + v.h, cTop = c.y + c.h;
        if (c.h <= v.h) d.y = vTop - cTop;            // shorter than the viewport: sits at the top
        else if (cTop < vTop) d.y = vTop - cTop;      // pulled down past its start
        else if (c.y > v.y) d.y = v.y - c.y;          // pushed up past its end
    }
    if (horizontal) {
        const float vRight = v.x + v.w, cRight = c.x + c.w;
        if (c.w <= v.w) d.x = v.x - c.x;
        else if (c.x > v.x) d.x = v.x - c.x;
        else if (cRight < vRight) d.x = vRight - cRight;
    }
    if (d.x != 0 || d.y != 0) content->SetAnchoredPosition(content->anchoredPosition() + d);
    return d;
}

// Content 800 high in a viewport of 500 has a range of 300; with its top 75 above the viewport's,
// the result is 1 - 75 / 300 = 0.75. Content that fits returns 1 before the division.
float ScrollList::verticalNormalizedPosition() const {
    if (!content) return 1;
    const Rect v = ViewportInContentSpace(), c = ContentExtent();
    const float range = c.h - v.h;
    if (range <= 0) return 1;
    return 1 - std::clamp(((c.y + c.h) - (v.y + v.h)) / range, 0.f, 1.f);
}

float ScrollList::horizontalNormalizedPosition() const {
    if (!content) return 0;
    const Rect v = ViewportInContentSpace(), c = ContentExtent();
    const float range = c.w - v.w;
    if (range <= 0) return 0;
    return std::clamp((v.x - c.x) / range, 0.f, 1.f);
}

// Inverse of the getter: with a range of 300, a value of 0.75 puts the content's top 75 above the
// viewport's. Content that fits has range 0, so its top is aligned for any value. The velocity is
// kept, so a running fling continues from the new place.
void ScrollList::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    const Rect v = ViewportInContentSpace(), c = ContentExtent();
    const float range = std::max(0.f, c.h - v.h);
    const float wantTop = (v.y + v.h) + (1 - std::clamp(value, 0.f, 1.f)) * range;
    content->SetAnchoredPosition(content->anchoredPosition() + Vec2{0, wantTop - (c.y + c.h)});
}

void ScrollList::SetHorizontalNormalizedPosition(float value) {
    if (!content) return;
    const Rect v = ViewportInContentSpace(), c = ContentExtent();
    const float range = std::max(0.f, c.w - v.w);
    const float wantLeft = v.x - std::clamp(value, 0.f, 1.f) * range;
    content->SetAnchoredPosition(content->anchoredPosition() + Vec2{wantLeft - c.x, 0});
}

// On failure `out` is left unwritten, so callers must test the result first.
bool ScrollList::ScreenToContentParent(Vec2 screen, Vec2& out) const {
    const RectTransform* vp = viewportRect();
    const Canvas* canvas = vp ? vp->rootCanvas() : nullptr;
    if (!canvas || !content) return false;
    const Transform* cp = content->transform().parent();
    const Vec3 w = canvas->ScreenToWorld(screen);
    out = (cp ? cp->InverseTransformPoint(w) : w).xy();
    return true;
}

void ScrollList::BeginDrag(Vec2 screen) {
    if (!content || !ScreenToContentParent(screen, dragStartPointer_)) return;
    dragging_ = true;
    velocity = {};
    dragStartContent_ = content->anchoredPosition();
    lastContent_ = dragStartContent_;
}

void ScrollList::Drag(Vec2 screen, float dt) {
    if (!dragging_ || !content) return;
    Vec2 p;
    if (!ScreenToContentParent(screen, p)) return;
    // Measured from the start of the drag, not from the last call. A pointer that went 100 past an
    // end must come back those 100 before the content moves again.
    Vec2 delta = p - dragStartPointer_;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    content->SetAnchoredPosition(dragStartContent_ + delta);
    Clamp();
    // Read after Clamp, so pushing against an end counts as standing still and the speed dies
    // down.
    const Vec2 now = content->anchoredPosition();
    if (dt > 0) {
        // Smoothed over about a tenth of a second, so one jittery sample does not decide the fling.
        const Vec2 instant = (now - lastContent_) / dt;
        // At dt 0.016 a sample weighs 16%; from 0.1 s up it replaces the old speed.
        velocity = Vec2::Lerp(velocity, instant, std::min(1.f, dt * 10));
    }
    lastContent_ = now;
}

void ScrollList::EndDrag() {
    dragging_ = false;
    if (!inertia) velocity = {};
}

void ScrollList::Tick(float dt) {
    if (!content) return;
    // Clearing `content` also stops this warning from repeating on each Tick.
    if (content->transform().parent() == nullptr) {
        Log::Warning("ui", "ScrollList '" + gameObject().name + "': its content has no parent");
        content = nullptr;
        return;
    }
    if (dragging_) return;
    if (velocity.x != 0 || velocity.y != 0) {
        // The power makes slowing independent of frame rate: at 0.135, a speed of 1000 is 135
        // after one second, in however many steps.
        const float keep = std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
        velocity = velocity * keep;
        // Decay alone only approaches zero, so below one unit per second the axis is stopped.
        if (std::fabs(velocity.x) < 1) velocity.x = 0;
        if (std::fabs(velocity.y) < 1) velocity.y = 0;
        Vec2 step = velocity * dt;
        if (!horizontal) step.x = 0;
        if (!vertical) step.y = 0;
        content->SetAnchoredPosition(content->anchoredPosition() + step);
    }
    // Runs without any speed too, which corrects the position after the content or viewport
    // changed size.
    const Vec2 d = Clamp();
    if (d.x != 0) velocity.x = 0;
    if (d.y != 0) velocity.y = 0;
}

}  // namespace engine
