// RotateLoop: the idle wobble of a tool. Each time it is enabled it puts the object back to the rotation it
// had when first enabled and rocks it 10 degrees beyond that and back, one second each way, forever. The
// tween's id is the object's name, so a tool that is picked up kills it by its own name, disables this
// behaviour and restores orginalRotation; enabling it again restarts the wobble from the resting angle.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class RotateLoop : public engine::Behaviour {
public:
    // The resting rotation (degrees about z: our transforms turn only in the plane).
    float orginalRotation = 0;
    bool isFirst = true;

    RotateLoop();
    const char* TypeName() const override { return "RotateLoop"; }
    void OnEnable() override;
};

}  // namespace game
