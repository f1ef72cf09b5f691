// ChangeScale: fakes depth by height. Objects higher up the scene are further away and drawn smaller:
// with t = (own y - buttom y) / (top y - buttom y) in world space, the scale is 0.5 - 0.175 t on x and y
// (0.5 at the bottom mark, 0.325 at the top mark, the same rate beyond them) and 1 on z.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class ChangeScale : public engine::Behaviour {
public:
    // The two marks of the band; they must sit at different heights (a scene setting).
    engine::GameObject* top = nullptr;
    engine::GameObject* buttom = nullptr;

    ChangeScale();
    const char* TypeName() const override { return "ChangeScale"; }
    void Update() override;

    static float ScaleAt(float y, float bottomY, float topY);
};

}  // namespace game
