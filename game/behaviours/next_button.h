// NextButton: keeps its object upright (world rotation none) whatever its parent does, so a button that
// rides on a wobbling or turning tool stays readable.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class NextButton : public engine::Behaviour {
public:
    const char* TypeName() const override { return "NextButton"; }
    void Update() override { transform().SetRotation(0); }
};

}  // namespace game
