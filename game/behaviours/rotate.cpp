#include "game/behaviours/rotate.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace game {

Rotate::Rotate() { Field("angle", &angle); }

void Rotate::Start() {
    angle = {0, 0, transform().localRotation};
    baseScaleX_ = transform().localScale.x;
}

void Rotate::Update() {
    angle.y += 100.f * runtime().time.deltaTime;
    angle.y = std::fmod(angle.y, 360.f);
    // Set the whole pose from the kept angles, as setting Euler angles would.
    transform().localRotation = angle.z;
    transform().localScale.x = baseScaleX_ * std::cos(angle.y * 3.14159265f / 180.f);
}

}  // namespace game
