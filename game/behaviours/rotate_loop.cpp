/*
 * Restarts an endless yoyo rotation from a remembered resting angle whenever the object is
 * enabled.
 */
#include "game/behaviours/rotate_loop.h"

#include "engine/tween/tweens.h"

namespace game {

RotateLoop::RotateLoop() {
    Field("orginalRotation", &orginalRotation);
    Field("isFirst", &isFirst);
}

void RotateLoop::OnEnable() {
    engine::Transform& t = transform();
    // A later enable may find the object in mid-swing; recording that angle would shift the
    // resting place.
    if (isFirst) {
        orginalRotation = t.rotation();
        isFirst = false;
    }
    t.SetRotation(orginalRotation);
    engine::Tweens::Rotate(gameObject(), t.rotation() + 10.f, 1.f, engine::RotateMode::Fast)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(gameObject().name);
}

}  // namespace game
