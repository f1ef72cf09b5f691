// ScreenAnchor: keeps a UI element over a world object and shows it exactly while that object is
// active. The sleep countdown's panel (its bar, text and video button are UI) hangs over the sleeping
// dog this way, since screen canvases cannot be children of world objects.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class ScreenAnchor : public engine::Behaviour {
public:
    engine::GameObject* panel = nullptr;  // the UI element to place and show
    engine::Vec2 offset{};                // world units from this object's position

    ScreenAnchor();
    const char* TypeName() const override { return "ScreenAnchor"; }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Puts the panel over the object now.
    void Place();
};

}  // namespace game
