// ButtonPulse: a gentle breathing of a button's scale while its object is shown, so that a next button
// that appears is seen at once. It scales the object's first child (the button's art), never the button's
// own transform, which level code moves and re-parents; the pulse stops and the art's scale returns to 1
// when the object is hidden.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class ButtonPulse : public engine::Behaviour {
public:
    float scale = 1.1f;     // the largest scale
    float period = 0.6f;    // seconds from small to large

    ButtonPulse();
    const char* TypeName() const override { return "ButtonPulse"; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
