/*
 * Publishes one behaviour per runtime as the owner of five scratch layers, and treats the five as
 * a group. Start stores the behaviour in a runtime service, which instance() reads back. The pass
 * test and the clear both walk the layers through meter().
 */
#include "game/manicure/organ_nail_card_manager.h"

#include "engine/core/runtime.h"
#include "engine/scratch/scratch_layer.h"

namespace game {

namespace {
// The running owner: process state of the runtime, so a fresh runtime (a test, a restart) has none.
struct NailMeterState : engine::Service {
    explicit NailMeterState(engine::Runtime&) {}
    engine::Ref<OrganNailCardManager> instance;
};
}  // namespace

OrganNailCardManager* OrganNailCardManager::instance() {
    // Asking is allowed even when no runtime exists: the answer is then null, so callers must test
    // it.
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Get<NailMeterState>().instance.get() : nullptr;
}

OrganNailCardManager::OrganNailCardManager() {
    Field("OrganNail1", &OrganNail1);
    Field("OrganNail2", &OrganNail2);
    Field("OrganNail3", &OrganNail3);
    Field("OrganNail4", &OrganNail4);
    Field("OrganNail5", &OrganNail5);
}

void OrganNailCardManager::Start() { runtime().Get<NailMeterState>().instance = this; }

engine::ScratchLayer* OrganNailCardManager::meter(int i) const {
    engine::ScratchLayer* const meters[] = {OrganNail1, OrganNail2, OrganNail3, OrganNail4, OrganNail5};
    // The index is not checked: i must be 0 to 4, where 0 gives OrganNail1.
    return meters[i];
}

bool OrganNailCardManager::isdone() const {
    for (int i = 0; i < 5; ++i) {
        const engine::ScratchLayer* m = meter(i);
        // Progress of 0.5, 0.5, 0.5, 0.5 and 0.49 fails on the fifth layer.
        if (!m || m->progress() < kDone) return false;
    }
    return true;
}

void OrganNailCardManager::Open() {
    for (int i = 0; i < 5; ++i)
        if (engine::ScratchLayer* m = meter(i)) m->Clear();
}

}  // namespace game
