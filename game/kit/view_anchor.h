// ViewTopAnchor: keeps an object `below` world units under the top edge of the main camera's view,
// so sky things (the hub's sun) stay whole on screens wider than the design, where the fitted camera
// shows less height. It moves the object's y only; x stays as authored.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class ViewTopAnchor : public engine::Behaviour {
public:
    float below = 1.2f;

    ViewTopAnchor() { Field("below", &below); }
    const char* TypeName() const override { return "ViewTopAnchor"; }
    void LateUpdate() override;
};

}  // namespace game
