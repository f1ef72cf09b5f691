// PressSounds: every button answers. A service (made by the first rt.Get<PressSounds>(), which the UI kit
// does for every button it builds) that hooks the UI's clicks: a click whose own handlers started no
// sound plays "press" (content/sounds/Effects). Buttons that have their own sound keep it, alone, so no
// press is silent and none sounds twice. The press scale is the UI's own (Selectable::pressScale).
// World objects that take taps (the hub's props, the bath's ball and mask) call Tapped() for the same
// answer: a sound and a short squash of the tapped object.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/runtime.h"

namespace game {

class PressSounds : public engine::Service {
public:
    explicit PressSounds(engine::Runtime& rt);
    ~PressSounds() override;

    // The sound played for a click without one.
    std::string sound = "press";
    int answered() const { return answered_; }  // clicks answered with the press sound

    // A world tap: plays `soundName` ("press" when empty) and squashes `obj` (scale dip and back).
    static void Tapped(engine::GameObject& obj, const std::string& soundName = "");

private:
    engine::Runtime& rt_;
    size_t before_ = 0;
    int answered_ = 0;
};

}  // namespace game
