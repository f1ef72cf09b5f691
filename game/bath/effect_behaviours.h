// The bath's small sound and sparkle behaviours. All sounds come from the database "Effects".
//   Hairdryer:   plays `name` when the pointer goes down, stops it when the pointer is released.
//   ShinyVFS:    keeps `Shiny` emitting while the pointer is held; stops it on release.
//   EffectSound: plays `name` when its object first starts, stops it when disabled (hidden, scene left);
//                showing the object again does not restart it.
//   HairCheck:   the contact way of drying hair: while a collider tagged "AirBlower" stays in contact with
//                the hair's trigger, the dirty hair fades out and the clean hair fades in at 0.1 per second
//                (ten seconds of contact). It keeps its own appear / disapper, apart from the controller's.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace engine {
class Collider2DBase;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Hairdryer : public engine::Behaviour {
public:
    std::string name;
    engine::SoundController controller;

    Hairdryer();
    const char* TypeName() const override { return "Hairdryer"; }
    void Update() override;
    // Disabled or hidden while the finger is still down, it would never see the release.
    void OnDisable() override;
};

class ShinyVFS : public engine::Behaviour {
public:
    engine::ParticleSystem* Shiny = nullptr;

    ShinyVFS();
    const char* TypeName() const override { return "ShinyVFS"; }
    void Update() override;
};

class EffectSound : public engine::Behaviour {
public:
    std::string name;
    engine::SoundController controller;

    EffectSound();
    const char* TypeName() const override { return "EffectSound"; }
    void Start() override;
    void OnDisable() override;
};

class HairCheck : public engine::Behaviour {
public:
    engine::SpriteRenderer* 脏前发 = nullptr;
    engine::SpriteRenderer* 脏后发 = nullptr;
    engine::SpriteRenderer* 前发 = nullptr;
    engine::SpriteRenderer* 后发 = nullptr;
    float appear = 0;
    float disapper = 1;
    engine::Rigidbody2D* r2d = nullptr;
    std::vector<engine::Collider2DBase*> c2d;

    static constexpr float kRate = 0.1f;  // alpha per second of contact

    HairCheck();
    const char* TypeName() const override { return "HairCheck"; }
    void Start() override;
    void OnTriggerStay2D(engine::Collider2DBase& other) override;
};

}  // namespace game
