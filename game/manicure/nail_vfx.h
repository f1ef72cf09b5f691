// NailVFX and GlueVFX: sparkles while the player is changing a watched scratch layer.
//
// Each frame the watched progress is compared with the value last seen; any change (a stroke, and also
// the level filling or clearing the layer at once) starts the effect unless it is already emitting, and
// the pointer's release stops it. NailVFX watches one layer and writes the debug line "play" when it
// starts its effect; GlueVFX watches five. The effect's object is switched on 0.5 s after the scene
// starts (a tween of the behaviour's object that changes nothing), so nothing sparkles while the scene sets itself up.
//
// "Already playing" means still emitting: after a release the last sparkles fade out on their own, and a
// new stroke in the meantime starts the effect again at once.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class ParticleSystem;
class ScratchLayer;
}  // namespace engine

namespace game {

class NailVFX : public engine::Behaviour {
public:
    engine::ParticleSystem* vfx = nullptr;
    engine::ScratchLayer* nail1 = nullptr;
    float progress1 = 0;

    static constexpr float kWakeSeconds = 0.5f;

    NailVFX();
    const char* TypeName() const override { return "NailVFX"; }
    void Start() override;
    void Update() override;

    void showVfx();
};

class GlueVFX : public engine::Behaviour {
public:
    engine::ParticleSystem* vfx = nullptr;
    engine::ScratchLayer* nail1 = nullptr;
    engine::ScratchLayer* nail2 = nullptr;
    engine::ScratchLayer* nail3 = nullptr;
    engine::ScratchLayer* nail4 = nullptr;
    engine::ScratchLayer* nail5 = nullptr;
    float progress1 = 0;
    float progress2 = 0;
    float progress3 = 0;
    float progress4 = 0;
    float progress5 = 0;

    GlueVFX();
    const char* TypeName() const override { return "GlueVFX"; }
    void Start() override;
    void Update() override;

    void showVfx();
};

}  // namespace game
