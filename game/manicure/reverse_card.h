// ReverseCard: prepares a scratch layer that the player paints on. When the scene starts it takes the
// scratch layer of its own object, sets it to mode Restore and, one frame later (Fill), fills it at
// once: the layer starts with its cover wholly hidden and dragging paints the cover on.
//
// The frame's wait lets the layer set its cover up from its sprite first.
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace engine {
class ScratchLayer;
}

namespace game {

class ReverseCard : public engine::Behaviour {
public:
    engine::ScratchLayer* scratchCardManager = nullptr;

    ReverseCard();
    const char* TypeName() const override { return "ReverseCard"; }
    void Start() override;

    // The delayed routine: waits one frame, then fills the layer.
    void Fill();
};

}  // namespace game
