#include "game/manicure/nail_vfx.h"

#include "engine/core/log.h"
#include "engine/render/particles.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/tween/tweens.h"

namespace game {

namespace {

float ProgressOf(const engine::ScratchLayer* layer) { return layer ? layer->progress() : 0.f; }

// Plays the effect unless it is emitting; true when this call started it.
bool StartUnlessEmitting(engine::ParticleSystem* vfx) {
    if (!vfx || vfx->isEmitting()) return false;
    vfx->Play();
    return true;
}

// The effect's object wakes after a tween of `self`'s object that changes nothing. A zero move would do
// the same but pin the object in place meanwhile, and these behaviours may ride on a dragged tool.
void WakeLater(engine::Behaviour& self, engine::ParticleSystem* vfx) {
    engine::Ref<engine::ParticleSystem> fx(vfx);
    engine::Tweens::Delay(self.gameObject(), NailVFX::kWakeSeconds).OnComplete([fx] {
        if (fx) fx->gameObject().SetActive(true);
    });
}

}  // namespace

// ---- NailVFX ------------------------------------------------------------------------------------------

NailVFX::NailVFX() {
    Field("vfx", &vfx);
    Field("nail1", &nail1);
    Field("progress1", &progress1);
}

void NailVFX::Start() {
    progress1 = ProgressOf(nail1);
    WakeLater(*this, vfx);
}

void NailVFX::Update() {
    const float now = ProgressOf(nail1);
    if (now != progress1) {
        showVfx();
        progress1 = now;
    }
    if (runtime().input.GetMouseButtonUp() && vfx) vfx->Stop();
}

void NailVFX::showVfx() {
    if (StartUnlessEmitting(vfx)) engine::Log::Info("play");
}

// ---- GlueVFX ------------------------------------------------------------------------------------------

GlueVFX::GlueVFX() {
    Field("vfx", &vfx);
    Field("nail1", &nail1);
    Field("nail2", &nail2);
    Field("nail3", &nail3);
    Field("nail4", &nail4);
    Field("nail5", &nail5);
    Field("progress1", &progress1);
    Field("progress2", &progress2);
    Field("progress3", &progress3);
    Field("progress4", &progress4);
    Field("progress5", &progress5);
}

void GlueVFX::Start() {
    progress1 = ProgressOf(nail1);
    progress2 = ProgressOf(nail2);
    progress3 = ProgressOf(nail3);
    progress4 = ProgressOf(nail4);
    progress5 = ProgressOf(nail5);
    WakeLater(*this, vfx);
}

void GlueVFX::Update() {
    engine::ScratchLayer* const layers[] = {nail1, nail2, nail3, nail4, nail5};
    float* const seen[] = {&progress1, &progress2, &progress3, &progress4, &progress5};
    for (int i = 0; i < 5; ++i) {
        const float now = ProgressOf(layers[i]);
        if (now == *seen[i]) continue;
        showVfx();
        *seen[i] = now;
    }
    if (runtime().input.GetMouseButtonUp() && vfx) vfx->Stop();
}

void GlueVFX::showVfx() { StartUnlessEmitting(vfx); }

}  // namespace game
