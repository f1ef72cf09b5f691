/*
 * Finds the main camera and converts points between world, viewport (0..1 across the view) and
 * screen pixels for an orthographic camera. Screen and world conversions chain through the
 * viewport ones, so the projection lives in one pair of methods. Pixel sizes come from the render
 * target if there is one, else from the runtime's screen.
 */
#include "engine/core/camera.h"

#include "engine/core/runtime.h"

namespace engine {

// The active scene is searched before the persistent one, and the first match wins.
Camera* Camera::main() {
    Runtime* r = Runtime::CurrentOrNull();
    if (!r) return nullptr;
    for (Scene* s : {&r->activeScene(), &r->persistentScene()})
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->tag == "MainCamera" && o->activeInHierarchy())
                if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

float Camera::pixelWidth() const {
    if (hasTarget()) return float(targetW_) * viewport.w;
    return float(runtime().screen.width) * viewport.w;
}

float Camera::pixelHeight() const {
    if (hasTarget()) return float(targetH_) * viewport.h;
    return float(runtime().screen.height) * viewport.h;
}

// With a half height of 5 and an aspect of 2, viewport (1, 0.5) is local (10, 0). Dividing by the
// scale cancels what TransformPoint applies, so scaling the object does not zoom the view.
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    const Vec3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, 0};
    const Vec3 w = transform().TransformPoint({local.x / transform().lossyScale().x,
                                              local.y / transform().lossyScale().y, 0});
    return {w.x, w.y, v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 l = transform().InverseTransformPoint(world);
    const Vec3 s = transform().lossyScale();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // Here z becomes the offset from the camera along world z.
    return {(l.x * s.x / halfW + 1) / 2, (l.y * s.y / halfH + 1) / 2, world.z - transform().position().z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 p) const {
    const float fullW = hasTarget() ? float(targetW_) : float(runtime().screen.width);
    const float fullH = hasTarget() ? float(targetH_) : float(runtime().screen.height);
    // On an 800 pixel screen with viewport x and w of 0.5, pixel 600 gives (600 - 400) / 400 =
    // 0.5.
    return {(p.x - viewport.x * fullW) / pixelWidth(), (p.y - viewport.y * fullH) / pixelHeight(), p.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    const float fullW = hasTarget() ? float(targetW_) : float(runtime().screen.width);
    const float fullH = hasTarget() ? float(targetH_) : float(runtime().screen.height);
    return {v.x * pixelWidth() + viewport.x * fullW, v.y * pixelHeight() + viewport.y * fullH, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

}  // namespace engine
