/*
 * Each late update carries the target's world position through the camera to screen pixels, then
 * through the root canvas to this element's position.
 */
#include "game/shell/ui_follow.h"

#include "engine/core/camera.h"
#include "engine/ui/ui.h"

namespace game {

UiFollow::UiFollow() {
    Field("target", &target);
    Field("offset", &offset);
}

void UiFollow::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    auto* rect = engine::RectOf(gameObject());
    if (!cam || !target || !rect) return;
    engine::Canvas* canvas = rect->rootCanvas();
    if (!canvas) return;
    const engine::Vec3 s = cam->WorldToScreenPoint(target->transform.position());
    // Turns canvas units into pixels: an offset of 10 at scale 2 shifts by 20.
    const float k = canvas->scaleFactor();
    const engine::Vec3 w = canvas->ScreenToWorld({s.x + offset.x * k, s.y + offset.y * k});
    transform().SetPosition(w);
}

}  // namespace game
