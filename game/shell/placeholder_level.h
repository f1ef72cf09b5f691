// PlaceholderLevel: the controller of a scene whose level is not built yet. The scene is entered and left
// like a real one: it fades in, plays its music and shows the top bar; its back button fades back to the
// scene its fade object targets (the hub). A second press while leaving does nothing.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class Button;
}

namespace game {

class PlaceholderLevel : public engine::Behaviour {
public:
    std::string music;  // a sound of "BG"; "" plays none
    engine::Button* backButton = nullptr;
    bool showTopBar = true;

    PlaceholderLevel();
    const char* TypeName() const override { return "PlaceholderLevel"; }
    void Start() override;

    void Leave();

private:
    bool leaving_ = false;
};

}  // namespace game
