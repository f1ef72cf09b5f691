// Orthographic cameras: size, aspect, viewport, conversions between screen, viewport and world.
// Drawing is engine/render's job; the maths lives here so game logic and physics need no renderer.
// Screen pixels have their origin at the lower left, y up; the viewport is 0..1 in the same orientation.
#pragma once

#include "engine/core/object.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 9.6f;   // half the view height in world units
    Rect viewport{0, 0, 1, 1};       // normalized rect of the screen it draws into
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int depth = 0;                   // cameras draw in increasing depth
    unsigned cullingMask = 0xFFFFFFFFu;
    bool clearColor = true;

    Camera() { Field("orthographicSize", &orthographicSize); Field("depth", &depth); }
    const char* TypeName() const override { return "Camera"; }

    // The camera tagged "MainCamera" in the active scene (else in the persistent scene), or null.
    static Camera* main();

    // Pixel size of what the camera renders into: the screen, or a render target while one is set.
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const { return pixelWidth() / pixelHeight(); }

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewportPoint) const;

    // While set (w, h > 0), the camera renders into a target of this size instead of the screen.
    void SetTargetSize(int w, int h) { targetW_ = w; targetH_ = h; }
    bool hasTarget() const { return targetW_ > 0 && targetH_ > 0; }

private:
    int targetW_ = 0, targetH_ = 0;
};

}  // namespace engine
