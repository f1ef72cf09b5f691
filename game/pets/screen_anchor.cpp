/*
 * Ties a panel's visibility to this behaviour being enabled, and moves it to this object's
 * projected position at once on enabling and again in each LateUpdate, after the frame's Update
 * calls have moved things.
 */
#include "game/pets/screen_anchor.h"

#include "engine/core/camera.h"
#include "engine/ui/ui.h"

namespace game {

ScreenAnchor::ScreenAnchor() {
    Field("panel", &panel);
    Field("offset", &offset);
}

void ScreenAnchor::OnEnable() {
    panel->SetActive(true);
    Place();
}

void ScreenAnchor::OnDisable() { panel->SetActive(false); }

void ScreenAnchor::LateUpdate() { Place(); }

void ScreenAnchor::Place() {
    const engine::Camera* cam = engine::Camera::main();
    const engine::Canvas* canvas = panel->GetComponentInParent<engine::Canvas>();
    // Without a main camera or a parent canvas the panel stays where it was.
    if (!cam || !canvas) return;
    const engine::Vec3 world = transform().position() + engine::Vec3{offset.x, offset.y, 0};
    engine::Vec3 at = canvas->ScreenToWorld(cam->WorldToScreenPoint(world).xy());
    // Only x and y follow the object; the panel keeps its own depth.
    at.z = panel->transform.position().z;
    panel->transform.SetPosition(at);
}

}  // namespace game
