/*
 * Fits cameras, sprites and UI elements to the real screen. The camera fitters change
 * orthographicSize, which is half the visible height in world units; the sprite fitters read that
 * size and the aspect and scale their objects to match. Order matters between the two groups:
 * SpriteAdaptation measures in its Awake, so the camera should have its final size by then.
 * BackgroundCover measures again every LateUpdate and so follows later changes by itself.
 */
#include "game/shell/screen_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"

namespace game {

using engine::Camera;

void CameraController::Awake() {
    S().gameCamera = gameObject().GetComponent<Camera>();
    SetCameraSize();
}

void CameraController::SetCameraSize() {
    const auto& screen = runtime().screen;
    Statics& s = S();
    // For 1080 x 1920 the height is 19.2 units, the camera size half of that, 9.6, and the width
    // 19.2 / (1920 / 1080) = 10.8.
    s.cameraHeightSize = float(screen.height) / 100.f;
    if (Camera* cam = s.gameCamera.get()) cam->orthographicSize = s.cameraHeightSize * 0.5f;
    s.cameraWidthSize = s.cameraHeightSize / (float(screen.height) / float(screen.width));
}

CameraFix::CameraFix() {
    Field("PhoneWidth", &PhoneWidth);
    Field("PhoneHeight", &PhoneHeight);
    Field("RateOfPhone", &RateOfPhone);
    Field("MyWidth", &MyWidth);
    Field("MyHeight", &MyHeight);
    Field("RateOfDesine", &RateOfDesine);
    Field("TSize", &TSize);
    // A CameraFix can be constructed while no runtime exists, so the height is filled in only when
    // there is one; FitCamera overwrites it in any case.
    if (auto* r = engine::Runtime::CurrentOrNull()) PhoneHeight = float(r->screen.height);
}

void CameraFix::Awake() {
    if (Camera* cam = gameObject().GetComponent<Camera>()) FitCamera(*cam);
}

void CameraFix::FitCamera(Camera& camera) {
    PhoneWidth = float(runtime().screen.width);
    PhoneHeight = float(runtime().screen.height);
    RateOfDesine = MyHeight / MyWidth;
    RateOfPhone = PhoneHeight / PhoneWidth;
    if (RateOfPhone == RateOfDesine)
        camera.orthographicSize = TSize;
    else if (RateOfPhone > RateOfDesine)
        camera.orthographicSize = TSize * PhoneHeight / MyHeight;
    // A wider screen keeps the camera's size.
}

namespace Misc {
// Turns the authored half height into a half width and then back into a half height for this
// screen. Size 9.6 on 1080 x 2400: 9.6 / 1920 * 1080 = 5.4, then 5.4 / 1080 * 2400 = 12, which
// again shows 5.4 units to each side.
float FixCameraWidth::FittedSize(float size, float screenW, float screenH) {
    return ((size / 1920.f) * 1080.f / screenW) * screenH;
}

// The camera's present size is taken as the authored one and then replaced, so a second run would
// scale the result again.
void FixCameraWidth::Awake() {
    if (Camera* cam = gameObject().GetComponent<Camera>())
        cam->orthographicSize =
            FittedSize(cam->orthographicSize, float(runtime().screen.width), float(runtime().screen.height));
}
void NotchFit::Start() {
    const auto& s = runtime().screen;
    // 1080 x 2400 has a ratio of about 2.22 and is moved; 1080 x 1920, at about 1.78, stays where
    // it was authored.
    if (!IsTall(float(s.width), float(s.height))) return;
    if (auto* rect = engine::RectOf(gameObject())) {
        engine::Vec2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition({p.x, p.y - bias});
    }
}
}  // namespace Misc

void SpriteAdaptation::Awake() {
    Viewport = gameObject().GetComponent<Camera>();
    UpdateAll();
}

void SpriteAdaptation::LateUpdate() {
    // Only a change of aspect triggers a refit; a new orthographicSize at the same aspect does
    // not. UpdateAll stores the aspect it used, so the exact comparison is false again until the
    // aspect moves.
    if (TickType == EUpdateType::UpdateOnViewportChanged && Viewport && ScreenRatio != Viewport->aspect())
        UpdateAll();
}

void SpriteAdaptation::UpdateAll() {
    if (!Viewport) return;
    for (const SpriteInfo& m : Members) AdaptSpriteRender(m);
    ScreenRatio = Viewport->aspect();
}

// Finds the factor that makes the sprite's present box match the view along one axis, and
// multiplies the local scale by it. Because the box includes the present scale, a repeated run on
// an unchanged view gives a factor of about 1 and does not build up.
void SpriteAdaptation::AdaptSpriteRender(const SpriteInfo& info) {
    engine::SpriteRenderer* sr = info.Value;
    if (!sr || !sr->sprite || !Viewport) return;
    const float H = 2 * Viewport->orthographicSize;
    const float W = H * Viewport->aspect();
    const float viewRatio = W / H;
    const float spriteRatio = float(sr->sprite->rect.w) / float(sr->sprite->rect.h);
    const bool viewAtLeastAsWide = viewRatio >= spriteRatio;
    bool matchHeights;
    switch (info.Model) {
        // Full picks the axis that leaves no gap, ShowAll the one that leaves nothing cut off. For
        // a square sprite in a 10.8 x 19.2 view, Full matches heights and gives 19.2 x 19.2,
        // overflowing the sides, while ShowAll matches widths and gives 10.8 x 10.8.
        case EFillModel::Full: matchHeights = !viewAtLeastAsWide; break;
        case EFillModel::WithHeight: matchHeights = true; break;
        case EFillModel::WithWidth: matchHeights = false; break;
        default: matchHeights = viewAtLeastAsWide; break;  // ShowAll, and any other value
    }
    // The sprite's world-space box (the renderer's WorldBounds is a loose culling circle, not the box).
    const engine::Vec3 scale = sr->transform().lossyScale();
    const float rad = sr->transform().rotation() * 3.14159265f / 180.f;
    const float sw = sr->sprite->size().x * std::fabs(scale.x), sh = sr->sprite->size().y * std::fabs(scale.y);
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    // Width and height of the upright box around the rotated sprite. At 90 degrees c is 0 and s is
    // 1, so the two sides swap.
    const float boundsW = sw * c + sh * s, boundsH = sw * s + sh * c;
    // A zero scale or an empty sprite would make the division below fail.
    if (boundsW <= 0 || boundsH <= 0) return;
    const float k = matchHeights ? H / boundsH : W / boundsW;
    sr->transform().localScale = sr->transform().localScale * k;
}

float BackgroundCover::CoverScale(engine::Vec2 authored, engine::Vec2 view) {
    if (authored.x <= 0 || authored.y <= 0) return 1;
    // The larger ratio covers both axes. An authored 10.8 x 19.2 in a 10.8 x 24 view gives max(1,
    // 1.25) = 1.25, so the width grows to 13.5 and overflows.
    return std::max(view.x / authored.x, view.y / authored.y);
}

void BackgroundCover::Fit() {
    Camera* cam = Camera::main();
    if (!cam) return;
    const float h = 2 * cam->orthographicSize;
    const float k = CoverScale(authoredSize, {h * cam->aspect(), h});
    // Runs every frame, so the scale is written only when it differs. A write also sets z to 1.
    if (transform().localScale.x != k || transform().localScale.y != k) transform().localScale = {k, k, 1};
}

void BGAdaption::Update() {
    const auto& s = runtime().screen;
    computedScale = transform().localScale;
    // Only x is computed; y and z keep the object's present scale. A 1080 x 1920 screen gives
    // 1.92.
    computedScale.x = (float(s.height) / float(s.width)) / 0.9259259f;
}

void CanvasForward::Update() {
    if (Camera* cam = Camera::main()) transform().SetRotation(cam->transform().rotation());
}

}  // namespace game
