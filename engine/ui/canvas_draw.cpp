// Drawing a canvas through the renderer's Drawable extension point: the tree in hierarchy order (parents
// first, later siblings on top), each element's graphic over its rect, with group alphas, the disabled
// tint, the pressed scale, panel animations and scroll-list clipping applied on the way down.
// Texts go through the render module's TextSystem (cached white glyph blocks, tinted here).
#include <algorithm>
#include <cmath>

#include "engine/render/drawable.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_manager.h"

namespace engine {

namespace {

// A local rect of the element in the context's space (axis-aligned bounds; rotation is dropped).
Rect MappedRect(const RectTransform& rt, const UiDrawState& s, const Rect& r) {
    const Transform& t = rt.transform();
    const Vec2 a = s.Map(t.TransformPoint({r.x, r.y, 0}).xy());
    const Vec2 b = s.Map(t.TransformPoint({r.x + r.w, r.y + r.h, 0}).xy());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 WorldCentre(const RectTransform& rt, const Rect& r) { return rt.transform().TransformPoint(r.Center()).xy(); }

void DrawNode(DrawContext& ctx, const RectTransform& rt, const Rect& parentRect, UiDrawState s) {
    const GameObject& go = rt.gameObject();
    if (!go.activeSelf() || go.isDestroyed()) return;
    rt.SyncIn(parentRect);
    const Rect own = rt.RectIn({parentRect.w, parentRect.h});
    const UiParts& parts = rt.parts();
    if (parts.group && parts.group->enabled()) {
        s.alpha *= parts.group->alpha;
        s.interactable = s.interactable && parts.group->interactable;
    }
    if (parts.panel) {
        if (static_cast<CanvasGroup*>(parts.panel) != parts.group) s.alpha *= parts.panel->alpha;
        s.alpha *= parts.panel->animAlpha();
    }
    if (s.alpha <= 0) return;
    s.rect = &rt;
    s.localRect = own;

    if (const Selectable* sel = parts.selectable; sel && sel->enabled()) {
        if (sel->isPressed() && sel->pressScale != 1) s.ScaleAbout(WorldCentre(rt, own), sel->pressScale);
        if (!sel->interactable || !s.interactable) s.tint = sel->disabledTint;
    }
    if (Graphic* g = parts.graphic; g && g->enabled()) g->DrawGraphic(ctx, s);
    s.tint = {1, 1, 1, 1};  // the tint is the selectable's own graphic's, not its children's

    if (parts.panel && parts.panel->animScale() != 1) s.ScaleAbout(WorldCentre(rt, own), parts.panel->animScale());
    bool clipped = false;
    if (const ScrollList* sc = parts.scroll; sc && sc->clip && sc->isActiveAndEnabled())
        if (const RectTransform* vp = sc->viewportRect()) {
            if (vp != &rt) vp->Sync();
            ctx.PushClip(vp == &rt ? MappedRect(rt, s, own) : MappedRect(*vp, s, vp->rect()));
            clipped = true;
        }
    for (Transform* child : rt.transform().children())
        if (const RectTransform* c = RectOf(child->gameObject())) DrawNode(ctx, *c, own, s);
    if (clipped) ctx.PopClip();
}

// A quad of the context's space covering `local` (a rect of the element's local space).
Quad QuadFor(const RectTransform& rt, const UiDrawState& s, Rect local) {
    const Transform& t = rt.transform();
    const Vec3 ls = t.lossyScale();
    Quad q;
    q.position = s.Map(t.TransformPoint(local.Center()).xy());
    q.size = {local.w * std::fabs(ls.x) * s.scale, local.h * std::fabs(ls.y) * s.scale};
    q.rotation = t.rotation();
    q.pivot = {0.5f, 0.5f};
    q.flipX = ls.x < 0;
    q.flipY = ls.y < 0;
    return q;
}

void DrawSliced(DrawContext& ctx, const Sprite& sp, const SliceBorder& b, Rect dst, float unitsPerSpritePixel,
                Color tint) {
    const PixelRect r = sp.rect;
    const int L = std::clamp(int(b.left), 0, r.w), R = std::clamp(int(b.right), 0, r.w - L);
    const int T = std::clamp(int(b.top), 0, r.h), B = std::clamp(int(b.bottom), 0, r.h - T);
    float l = L * unitsPerSpritePixel, rr = R * unitsPerSpritePixel;
    float t = T * unitsPerSpritePixel, bb = B * unitsPerSpritePixel;
    // Corners shrink together when the rect is smaller than they are.
    if (l + rr > dst.w && l + rr > 0) {
        const float k = dst.w / (l + rr);
        l *= k;
        rr *= k;
    }
    if (t + bb > dst.h && t + bb > 0) {
        const float k = dst.h / (t + bb);
        t *= k;
        bb *= k;
    }
    const int sx[4] = {r.x, r.x + L, r.x + r.w - R, r.x + r.w};
    const int sy[4] = {r.y, r.y + T, r.y + r.h - B, r.y + r.h};  // texture rows: top first
    const float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - rr, dst.x + dst.w};
    const float dy[4] = {dst.y + dst.h, dst.y + dst.h - t, dst.y + bb, dst.y};  // screen: top first, y up
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const PixelRect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const float w = dx[col + 1] - dx[col], h = dy[row] - dy[row + 1];
            if (src.Empty() || w <= 0 || h <= 0) continue;
            Quad q;
            q.position = {dx[col], dy[row + 1]};
            q.size = {w, h};
            q.pivot = {0, 0};
            ctx.DrawTexture(*sp.texture, src, q, tint);
        }
}

}  // namespace

void Canvas::Draw(DrawContext& ctx) {
    if (!isRootCanvas() || !rect_) return;
    if (renderMode == CanvasRenderMode::ScreenSpaceCamera) {
        const Camera* cam = camera();
        if (!cam || ctx.camera() != cam) return;
    }
    runtime().Get<UiManager>().PrepareForDraw();
    DrawNode(ctx, *rect_, Rect{}, UiDrawState{});
}

void UiImage::DrawGraphic(DrawContext& ctx, const UiDrawState& s) {
    const RectTransform& rt = *s.rect;
    const Color c = s.Apply(color);
    if (c.a <= 0) return;
    Rect local = s.localRect;
    if (!sprite || !sprite->texture) {
        ctx.FillRect(MappedRect(rt, s, local), c);
        return;
    }
    const Sprite& sp = *sprite;
    if (type == ImageType::Sliced && (border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0) &&
        rt.transform().rotation() == 0) {
        const Vec3 ls = rt.transform().lossyScale();
        // Sprite pixels -> canvas units (100 per world unit) -> the context's space.
        const float unit = (sp.pixelsPerUnit > 0 ? 100.f / sp.pixelsPerUnit : 1.f) * std::fabs(ls.y) * s.scale;
        DrawSliced(ctx, sp, border, MappedRect(rt, s, local), unit, c);
        return;
    }
    if (preserveAspect && sp.rect.w > 0 && sp.rect.h > 0 && local.w > 0 && local.h > 0) {
        const float spriteAspect = float(sp.rect.w) / float(sp.rect.h);
        const Vec2 centre = local.Center();
        if (local.w / local.h > spriteAspect) local.w = local.h * spriteAspect;
        else local.h = local.w / spriteAspect;
        local.x = centre.x - local.w / 2;
        local.y = centre.y - local.h / 2;
    }
    ctx.DrawTexture(*sp.texture, sp.rect, QuadFor(rt, s, local), c);
}

void UiText::DrawGraphic(DrawContext& ctx, const UiDrawState& s) {
    if (text.empty()) return;
    const Color c = s.Apply(color);
    if (c.a <= 0) return;
    const RectTransform& rt = *s.rect;
    TextStyle style;
    style.size = fontSize * std::fabs(rt.transform().lossyScale().y) * s.scale;
    style.color = c;
    style.align = align;
    style.valign = valign;
    style.wrap = wrap;
    style.bold = bold;
    // The size is in the context's units (world units in a camera-space canvas): too small is below a pixel.
    if (style.size * ctx.pixelsPerUnit() < 1) return;
    runtime().Get<TextSystem>().Draw(ctx, text, MappedRect(rt, s, s.localRect), style);
}

}  // namespace engine
