// OrganNailCardManager: owner of the five nail meters, the scratch layers over the five nails whose
// progress decides when the manicure's steps 0 to 4 are done. The scene's one owner publishes itself in
// instance() when the scene starts.
//
// isdone(): every meter, 1 to 5, has a progress of at least 0.5 (exactly 0.5 counts). A meter the scene
// did not set counts as not done: a level that cannot measure a nail must not pass it.
// Open(): clears the five meters at once (progress 0), 1 to 5, so the next step starts unrubbed.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class ScratchLayer;
}

namespace game {

class OrganNailCardManager : public engine::Behaviour {
public:
    // The running scene's owner (set when it starts), or null.
    static OrganNailCardManager* instance();

    engine::ScratchLayer* OrganNail1 = nullptr;
    engine::ScratchLayer* OrganNail2 = nullptr;
    engine::ScratchLayer* OrganNail3 = nullptr;
    engine::ScratchLayer* OrganNail4 = nullptr;
    engine::ScratchLayer* OrganNail5 = nullptr;

    static constexpr float kDone = 0.5f;

    OrganNailCardManager();
    const char* TypeName() const override { return "OrganNailCardManager"; }
    void Start() override;

    bool isdone() const;
    void Open();

private:
    engine::ScratchLayer* meter(int i) const;
};

}  // namespace game
