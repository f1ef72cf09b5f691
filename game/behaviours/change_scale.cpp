/*
 * Sets the object's scale each frame from its height between two marks, and leaves it alone while
 * either mark is unset.
 */
#include "game/behaviours/change_scale.h"

#include <cassert>

namespace game {

ChangeScale::ChangeScale() {
    FieldGetter("top", [this] { return top ? engine::Json(top->name) : engine::Json(nullptr); });
    FieldGetter("buttom", [this] { return buttom ? engine::Json(buttom->name) : engine::Json(nullptr); });
}

float ChangeScale::ScaleAt(float y, float bottomY, float topY) {
    assert(topY != bottomY && "ChangeScale needs its marks at different heights");
    // Not clamped: with marks at 0 and 4, y = 2 gives t = 0.5 and scale 0.4125, y = 8 gives t = 2
    // and 0.15.
    const float t = (y - bottomY) / (topY - bottomY);
    return 0.5f - 0.175f * t;
}

void ChangeScale::Update() {
    if (!top || !buttom) return;
    const float s = ScaleAt(transform().position().y, buttom->transform.position().y, top->transform.position().y);
    transform().localScale = {s, s, 1};
}

}  // namespace game
