// Screen fitting: the scenes are authored for a 1080 x 1920 portrait screen; these small behaviours on
// cameras and sprites adapt them to the real one. Each works alone.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/camera.h"
#include "engine/core/runtime.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Sizes its camera so that one world unit is 100 screen pixels. The statics are process-wide.
class CameraController : public engine::Behaviour {
public:
    struct Statics : engine::Service {
        explicit Statics(engine::Runtime&) {}
        engine::Ref<engine::Camera> gameCamera;
        float cameraHeightSize = 0;
        float cameraWidthSize = 0;
    };
    static Statics& S() { return engine::Runtime::Current().Get<Statics>(); }

    const char* TypeName() const override { return "CameraController"; }
    void Awake() override;
    void SetCameraSize();
};

// Keeps the authored height on taller screens: size TSize, scaled by the raw height on a taller screen.
class CameraFix : public engine::Behaviour {
public:
    float PhoneWidth = 0;
    float PhoneHeight = 0;
    float RateOfPhone = 0;
    float MyWidth = 1080;
    float MyHeight = 1920;
    float RateOfDesine = 0;
    float TSize = 23.65f;

    CameraFix();
    const char* TypeName() const override { return "CameraFix"; }
    void Awake() override;
    void FitCamera(engine::Camera& camera);
};

namespace Misc {
// Keeps the authored visible width on any screen.
class FixCameraWidth : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FixCameraWidth"; }
    void Awake() override;
    static float FittedSize(float authoredSize, float screenW, float screenH);
};
// Moves a UI element down by `bias` (anchored-position units) on tall screens (height / width >= 2.1),
// where a notch or rounded corners would cover the top of the authored layout.
class NotchFit : public engine::Behaviour {
public:
    float bias = 0;
    NotchFit() { Field("bias", &bias); }
    const char* TypeName() const override { return "NotchFit"; }
    void Start() override;
    static bool IsTall(float screenW, float screenH) { return screenH / screenW >= 2.1f; }
};
}  // namespace Misc

// Scales listed sprites to fill or fit the camera's view.
class SpriteAdaptation : public engine::Behaviour {
public:
    enum class EFillModel { ShowAll = 0, Full = 1, WithHeight = 2, WithWidth = 3 };
    enum class EUpdateType { UpdateOnAwake = 0, UpdateOnViewportChanged = 1 };
    struct SpriteInfo {
        engine::SpriteRenderer* Value = nullptr;
        EFillModel Model = EFillModel::ShowAll;
    };

    EUpdateType TickType = EUpdateType::UpdateOnAwake;
    std::vector<SpriteInfo> Members;

    const char* TypeName() const override { return "SpriteAdaptation"; }
    void Awake() override;
    void LateUpdate() override;
    void UpdateAll();
    void AdaptSpriteRender(const SpriteInfo& info);

private:
    engine::Camera* Viewport = nullptr;
    float ScreenRatio = 0;
};

// Scales its object (a background made of several sprites) uniformly so that an area of authoredSize
// world units around it covers the main camera's whole view, refitting when the view changes. The
// background is never stretched: the sides or the top and bottom overflow instead.
class BackgroundCover : public engine::Behaviour {
public:
    engine::Vec2 authoredSize{10.8f, 19.2f};
    BackgroundCover() { Field("authoredSize", &authoredSize); }
    const char* TypeName() const override { return "BackgroundCover"; }
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // The scale that makes `authored` cover a view of `view` (both world units).
    static float CoverScale(engine::Vec2 authored, engine::Vec2 view);

private:
    void Fit();
};

// Computes, every frame, a background scale for the screen's ratio. The value is kept (and inspectable)
// but not applied: the authored backgrounds already cover tall screens through the camera fitters.
class BGAdaption : public engine::Behaviour {
public:
    engine::Vec3 computedScale{};
    BGAdaption() { Field("computedScale", &computedScale); }
    const char* TypeName() const override { return "BGAdaption"; }
    void Update() override;
};

// Keeps a world-space canvas facing the main camera. Our cameras look straight down z and never turn out
// of the plane, so facing the camera means matching its rotation about z.
class CanvasForward : public engine::Behaviour {
public:
    const char* TypeName() const override { return "CanvasForward"; }
    void Update() override;
};

}  // namespace game
