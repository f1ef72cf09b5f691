// Canvases: the roots of UI trees, their scaler, their ray caster and canvas groups.
//
// A root canvas (a Canvas with no Canvas above it) places its own RectTransform so that its rect covers
// the screen (overlay) or its camera's view (camera space), in canvas units: screen pixels divided by the
// scale factor of its CanvasScaler. Screen-overlay canvases have screen pixels as world space and draw
// over every camera; camera-space canvases live in their camera's world (at planeDistance in front of it)
// and draw in that camera only, sorted with the sprites. Between canvases the renderer's sort keys apply
// (sorting layer, sorting order, then creation); inside a canvas, hierarchy order (later siblings and
// children on top). A Canvas below another canvas is drawn inline by its root and has no effect of its own.
//
// The scaler's "scale with screen size" mode matches a reference resolution (1080 x 1920 for the
// scenes) by width, by height or in between: factor = 2 ^ lerp(log2(w / refW), log2(h / refH), match).
#pragma once

#include <cstddef>

#include "engine/core/camera.h"
#include "engine/core/object.h"
#include "engine/render/drawable.h"

namespace engine {

class RectTransform;
class CanvasScaler;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Component, public Drawable {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // camera space: the camera (null: the main camera)
    float planeDistance = 10;       // camera space: world z in front of the camera

    Canvas();
    const char* TypeName() const override { return "Canvas"; }
    void Awake() override;
    // Takes charge of the object's RectTransform now (Awake does it too). Builders call it through
    // CreateCanvas, so elements laid out inside a build scope already see the screen-sized canvas.
    void Bind();
    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    // The camera of a camera-space canvas (worldCamera or the main camera); null for overlays.
    Camera* camera() const;
    float scaleFactor() const;
    // Pixels covered: the screen for overlays, the camera's pixel size for camera space.
    Vec2 pixelSize() const;
    // The canvas rect's size in canvas units.
    Vec2 canvasSize() const;
    // Places a root canvas's transform (position, scale) for the current screen and camera; when its size
    // changed, re-lays out the tree below. True when it changed.
    bool Drive();

    // Conversions between screen pixels and this canvas's world space.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;

    // Drawable: the whole tree below the canvas (canvas_draw.cpp).
    void Draw(DrawContext& ctx) override;
    DrawSpace space() const override;

private:
    RectTransform* rect_ = nullptr;
    Vec2 lastSize_{-1, -1};
    mutable const CanvasScaler* scaler_ = nullptr;
    mutable size_t scalerCount_ = size_t(-1);
};

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// The factor of "scale with screen size" for a screen and a reference resolution.
float ScaleWithScreenSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float matchWidthOrHeight);

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: match width, 1: match height
    float scaleFactor = 1;         // constant pixel size

    CanvasScaler();
    const char* TypeName() const override { return "CanvasScaler"; }
    float FactorFor(Vec2 pixels) const;

private:
    // The last inputs and result: the factor is asked for many times per frame.
    mutable Vec2 lastPixels_{-1, -1}, lastReference_{};
    mutable float lastMatch_ = -1, lastFactor_ = 1;
    mutable CanvasScaleMode lastMode_{};
    mutable ScreenMatchMode lastMatchMode_{};
};

// Makes a canvas's elements hit-testable. Switched off, the canvas lets every touch through.
class GraphicRaycaster : public Component {
public:
    GraphicRaycaster() = default;
    const char* TypeName() const override { return "GraphicRaycaster"; }
};

// Fades and gates a subtree: alpha multiplies every graphic below; interactable false makes its
// selectables ignore the pointer; blocksRaycasts false lets touches through the whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    CanvasGroup();
    const char* TypeName() const override { return "CanvasGroup"; }
};

}  // namespace engine
