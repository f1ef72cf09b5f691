// TeachTap: gives the Animator on its object the teaching hand's little routine: it rests until the trigger
// named `trigger` fires, then taps (a squeeze and back, 0.9 s) over and over, so the hand that the scene
// parks over the thing to touch shows the player where to press. The make-up's eyebrow teaching uses it
// with "MakeUpTeach" over the brow palette, the hub's story teaching with "StoryTeach" over the book; the
// controller fires the trigger, TeachView shows and hides it. `rest` names the resting state.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace game {

class TeachTap : public engine::Behaviour {
public:
    std::string trigger = "MakeUpTeach";
    std::string rest = "Rest";

    TeachTap();
    const char* TypeName() const override { return "TeachTap"; }
    void Awake() override;
};

}  // namespace game
