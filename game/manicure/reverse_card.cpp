/*
 * Finds the scratch layer on its own object at start, replacing whatever the field held, then
 * schedules the fill and sets the mode. The fill waits for a later frame, so it follows the mode
 * change.
 */
#include "game/manicure/reverse_card.h"

#include "engine/core/runtime.h"
#include "engine/scratch/scratch_layer.h"

namespace game {

ReverseCard::ReverseCard() { Field("scratchCardManager", &scratchCardManager); }

void ReverseCard::Start() {
    scratchCardManager = gameObject().GetComponent<engine::ScratchLayer>();
    Fill();
    if (scratchCardManager) scratchCardManager->SetMode(engine::ScratchMode::Restore);
}

void ReverseCard::Fill() {
    const uint64_t startFrame = runtime().time.frameCount;
    engine::Ref<engine::ScratchLayer> layer(scratchCardManager);
    EveryFrame([this, startFrame, layer] {
        // Started in frame 10, this keeps waiting while the count is 10 and fills at 11.
        if (runtime().time.frameCount <= startFrame) return false;
        if (layer) layer->Fill();
        return true;
    });
}

}  // namespace game
