/*
 * Re-pins the object's height to the main camera in every LateUpdate.
 */
#include "game/kit/view_anchor.h"

#include "engine/core/camera.h"

namespace game {

void ViewTopAnchor::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // `orthographicSize` is half the view's height: camera y 0 and size 5 put the object at 3.8.
    const float top = cam->transform().position().y + cam->orthographicSize;
    engine::Vec3 p = transform().position();
    if (p.y == top - below) return;
    p.y = top - below;
    transform().SetPosition(p);
}

}  // namespace game
