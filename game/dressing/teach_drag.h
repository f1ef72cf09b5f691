// TeachDrag: the boutique tutorial's hand. It builds its object's Animator a controller that rests until
// the trigger "Teach", then loops: the fingertip presses at `from`, holds, carries the card over to `to`
// and lets go, again and again (canvas units from the screen's centre: the first item's card and the
// girl's chest, which keep their place relative to the centre on any portrait screen).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class TeachDrag : public engine::Behaviour {
public:
    engine::Vec2 from{};
    engine::Vec2 to{};

    TeachDrag();
    const char* TypeName() const override { return "TeachDrag"; }
    void Awake() override;
};

}  // namespace game
