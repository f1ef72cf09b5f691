// Canvas placement, the canvas scaler's factor, canvas groups (see canvas.h). Drawing: canvas_draw.cpp.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_manager.h"

namespace engine {

// ---- Canvas ------------------------------------------------------------------------------------------

Canvas::Canvas() {
    Field("renderMode", &renderMode);
    Field("sortingOrder", &sortingOrder);
    // The field name differs from the member here: sortingLayer stands for sortingLayerName.
    Field("sortingLayer", &sortingLayerName);
    Field("planeDistance", &planeDistance);
}

void Canvas::Awake() { Bind(); }

// May run more than once: the rect is found or added the first time, while the root check and the
// driver mark are redone on each call.
void Canvas::Bind() {
    if (!rect_) rect_ = RectOf(gameObject());
    if (!rect_) rect_ = &gameObject().AddComponent<RectTransform>();
    const bool root = isRootCanvas();
    // driver_ marks the canvas that places this rect, and Drive does nothing without it. A nested
    // canvas clears the mark only if it is its own, leaving another driver in place.
    if (root) rect_->driver_ = this;
    else if (rect_->driver_ == this) rect_->driver_ = nullptr;
    if (root) Drive();
}

void Canvas::OnEnable() { runtime().Get<UiManager>().AddCanvas(*this); }
void Canvas::OnDisable() {
    // TryGet, unlike the Get in OnEnable, lets the canvas be disabled when there is no UiManager
    // to leave.
    if (auto* ui = runtime().TryGet<UiManager>()) ui->RemoveCanvas(*this);
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself. A disabled Canvas above still
    // makes this one nested, as enabled() is not asked.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Camera* Canvas::camera() const {
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    // Can still be null in camera mode if there is no main camera; pixelSize and Drive then treat
    // the canvas like an overlay, and Draw skips it.
    return worldCamera ? worldCamera.get() : Camera::main();
}

Vec2 Canvas::pixelSize() const {
    if (const Camera* cam = camera()) return {cam->pixelWidth(), cam->pixelHeight()};
    const Screen& s = runtime().screen;
    return {float(s.width), float(s.height)};
}

float Canvas::scaleFactor() const {
    const auto& comps = gameObject().components();
    // scalerCount_ starts at size_t(-1), which forces the lookup on the first call.
    if (comps.size() != scalerCount_) {  // components are only ever added: the count tells a change
        scalerCount_ = comps.size();
        scaler_ = gameObject().GetComponent<CanvasScaler>();
    }
    return scaler_ ? scaler_->FactorFor(pixelSize()) : 1.f;
}

Vec2 Canvas::canvasSize() const {
    const float f = scaleFactor();
    const Vec2 px = pixelSize();
    // With a 540 x 960 screen and factor 0.5 the canvas measures 1080 x 1920 units. A factor of 0
    // or less falls back to plain pixels instead of dividing.
    return f > 0 ? px / f : px;
}

bool Canvas::Drive() {
    // False means "size unchanged" as well as "not driven by this canvas", so callers cannot tell
    // the two apart.
    if (!rect_ || rect_->driver_ != this) return false;
    Transform& t = transform();
    const float f = scaleFactor();
    const Vec2 px = pixelSize();
    const Vec2 pv = rect_->pivot;
    if (const Camera* cam = camera()) {
        // World units per screen pixel of an orthographic camera: the view height over the pixel height.
        const float wpp = px.y > 0 ? 2 * cam->orthographicSize / px.y : 1.f;
        const Vec3 c = cam->transform().position();
        // The position is that of the pivot, offset from the camera's centre. With
        // orthographicSize 5 and 1000 pixels of height, wpp is 0.01, so a pivot y of 0 lands 5
        // units below the camera.
        t.SetPosition({c.x + (pv.x - 0.5f) * px.x * wpp, c.y + (pv.y - 0.5f) * px.y * wpp, c.z + planeDistance});
        // One canvas unit is f pixels, and each pixel is wpp world units.
        t.localScale = {f * wpp, f * wpp, 1};
    } else {
        t.SetPosition({pv.x * px.x, pv.y * px.y, t.position().z});
        t.localScale = {f, f, 1};
    }
    t.SetRotation(0);
    const Vec2 size = canvasSize();
    // Position and scale are already written by now, since a camera can move without a size
    // change. The size is in canvas units: going from 540 x 960 to 1080 x 1920 with the default
    // scaler keeps it at 1080 x 1920, so the tree needs no new layout.
    if (size == lastSize_) return false;
    lastSize_ = size;
    SyncTree(*rect_);
    return true;
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    if (const Camera* cam = camera()) {
        Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        // The camera's z is replaced by the canvas plane's, so the point lies on the canvas.
        w.z = transform().position().z;
        return w;
    }
    return {screen.x, screen.y, 0};
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    if (const Camera* cam = camera()) return cam->WorldToScreenPoint(world).xy();
    return world.xy();
}

DrawSpace Canvas::space() const {
    return renderMode == CanvasRenderMode::ScreenSpaceCamera ? DrawSpace::World : DrawSpace::ScreenOverlay;
}

// ---- CanvasScaler ------------------------------------------------------------------------------------

float ScaleWithScreenSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    // Keeps zero sizes away from the divisions and from log2 below.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
    const float sx = screen.x / reference.x, sy = screen.y / reference.y;
    switch (mode) {
        // For 1080 x 2400 against 1080 x 1920, sx is 1 and sy 1.25. Expand takes 1 and the canvas
        // grows to 1080 x 2400; Shrink takes 1.25 and it becomes 864 x 1920.
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // In log space, so that matching halfway between a 2x and a 0.5x axis gives 1, not 1.25.
            const float m = std::clamp(match, 0.f, 1.f);
            const float lw = std::log2(sx), lh = std::log2(sy);
            // Match 0 gives sx and 1 gives sy. With sx 1, sy 4 and match 0.5 the logs are 0 and 2,
            // their middle is 1, and the factor is 2.
            return std::exp2(lw + (lh - lw) * m);
        }
    }
}

CanvasScaler::CanvasScaler() {
    Field("uiScaleMode", &uiScaleMode);
    Field("referenceResolution", &referenceResolution);
    Field("screenMatchMode", &screenMatchMode);
    Field("matchWidthOrHeight", &matchWidthOrHeight);
    Field("scaleFactor", &scaleFactor);
}

float CanvasScaler::FactorFor(Vec2 pixels) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    // The settings are public and change without notice, so each input is compared. A new input to
    // the factor must be added both here and to the stores below, or a stale result is returned.
    if (pixels == lastPixels_ && referenceResolution == lastReference_ && matchWidthOrHeight == lastMatch_ &&
        uiScaleMode == lastMode_ && screenMatchMode == lastMatchMode_)
        return lastFactor_;
    lastPixels_ = pixels;
    lastReference_ = referenceResolution;
    lastMatch_ = matchWidthOrHeight;
    lastMode_ = uiScaleMode;
    lastMatchMode_ = screenMatchMode;
    lastFactor_ = ScaleWithScreenSize(pixels, referenceResolution, screenMatchMode, matchWidthOrHeight);
    return lastFactor_;
}

// ---- CanvasGroup -------------------------------------------------------------------------------------

CanvasGroup::CanvasGroup() {
    // Plain values with no change notice: DrawNode reads alpha and interactable on its way down,
    // so a new value shows at the next draw.
    Field("alpha", &alpha);
    Field("interactable", &interactable);
    Field("blocksRaycasts", &blocksRaycasts);
}

}  // namespace engine
