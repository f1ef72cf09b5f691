// BubbleTranslateLoop: makes a need bubble bob: from its scene start it moves 0.1 up and back down over
// 1 s each way, for ever. The bob is relative to the bubble's parent, so the bubble rides along with
// its pet wherever the pet has walked since the bubble last showed.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class BubbleTranslateLoop : public engine::Behaviour {
public:
    static constexpr float kRise = 0.1f;
    static constexpr float kSeconds = 1.f;

    const char* TypeName() const override { return "BubbleTranslateLoop"; }
    void Start() override;
};

}  // namespace game
