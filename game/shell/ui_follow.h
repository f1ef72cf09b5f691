// UiFollow: keeps a screen-overlay UI element over a world object (the teaching hand over the book), at
// the object's screen point plus `offset` screen pixels, whatever the camera fitting did to the view.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class UiFollow : public engine::Behaviour {
public:
    engine::GameObject* target = nullptr;
    engine::Vec2 offset{0, 0};  // in canvas units

    UiFollow();
    const char* TypeName() const override { return "UiFollow"; }
    void LateUpdate() override;
};

}  // namespace game
