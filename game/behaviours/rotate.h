// Rotate: a steady spin of 100 degrees per second about the y axis. Our transforms turn only about z, so
// the y angle is kept here, inspectable, and drawn as the horizontal squeeze a turn about y gives a flat
// sprite (x scale = cos of the angle, the sprite flipping through its edge); x and z stay as they were.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class Rotate : public engine::Behaviour {
public:
    Rotate();
    const char* TypeName() const override { return "Rotate"; }
    void Start() override;
    void Update() override;

    // The Euler angles in degrees (x, y, z), taken when the object starts.
    const engine::Vec3& eulerAngles() const { return angle; }

private:
    engine::Vec3 angle{};
    float baseScaleX_ = 1;
};

}  // namespace game
