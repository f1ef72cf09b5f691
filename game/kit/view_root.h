// ViewRoot: registers its object as a view of the UI ("General"/"Teach" ...), hidden unless `shown`, when
// it awakes, so a scene description can make a view the level shows by name; `hideDuration` is how long
// the view takes to fade out when hidden.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace game {

class ViewRoot : public engine::Behaviour {
public:
    std::string category = "General";
    std::string view;
    bool shown = false;
    float hideDuration = 0;

    ViewRoot();
    const char* TypeName() const override { return "ViewRoot"; }
    void Awake() override;
};

}  // namespace game
