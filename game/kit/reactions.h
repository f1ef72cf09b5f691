// The girl's reactions, shared by every level that works on her:
//
// - TouchReaction: when a tool touches her (the finger is held over her head or body) she answers with
//   a giggle (happy shut eyes and a smile) or an "ooh" (round mouth), with their sounds, in turn. One
//   reaction per touch, and at most one every `cooldown` seconds while the tool stays on her: a scrub
//   is not a stream of giggles.
// - StepCelebration: when a step is done (the object it watches, the level's next button, appears)
//   she smiles, a burst of sparkles pops at her (below her chin; at the watched object when there is no
//   girl), and a short chime plays. Levels may call Celebrate too.
// - PhotoCelebration: at the photograph, confetti rains over the picture, stars twinkle, and a short
//   fanfare plays. One celebration per photograph: a second call within a second (two controllers
//   both celebrating) adds nothing.
//
// Sounds are synth recipes of the "Effects" database (content/sounds/Effects): "giggle", "ooh",
// "step-chime", "photo-fanfare". The effects are particle systems made on first use as children of the
// reacting object; they draw in sorting layer "Effects".
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CharacterRig;

class TouchReaction : public engine::Behaviour {
public:
    float cooldown = 2.5f;   // seconds between reactions while touching
    float hold = 1.0f;       // seconds the face holds
    bool watchPointer = true;

    TouchReaction();
    const char* TypeName() const override { return "TouchReaction"; }
    void Start() override;
    void Update() override;
    // Reacts now (ignores the cooldown): giggle or "ooh".
    void React(bool giggle);
    int reactions() const { return reactions_; }
    // Whether a screen point is over her (head, neck, torso), at her current framing.
    bool Touches(engine::Vec2 screen) const;

private:
    CharacterRig* rig_ = nullptr;
    float since_ = 1e9f;
    bool touching_ = false, nextGiggle_ = true;
    int reactions_ = 0;
};

class StepCelebration : public engine::Behaviour {
public:
    engine::GameObject* watch = nullptr;  // celebrates when this becomes active in hierarchy
    engine::GameObject* girl = nullptr;   // the object with her CharacterRig (may be empty)
    int sparkles = 18;

    StepCelebration();
    const char* TypeName() const override { return "StepCelebration"; }
    void Start() override;
    void Update() override;
    // Smile, sparkles at `at` (world), chime.
    void Celebrate(engine::Vec3 at);
    int celebrations() const { return celebrations_; }

private:
    bool wasActive_ = false;
    int celebrations_ = 0;
    engine::ParticleSystem* burst_ = nullptr;
};

class PhotoCelebration : public engine::Behaviour {
public:
    float width = 9;   // world units the confetti spreads over
    float height = 6;  // world units above `at` the confetti starts

    PhotoCelebration();
    const char* TypeName() const override { return "PhotoCelebration"; }
    // Confetti and twinkling stars over a picture centred at `at` (world), and the fanfare.
    void Play(engine::Vec3 at);
    // The same over a UI element (the record view's photograph): confetti pieces and twinkles made as
    // its children, so they draw in front of it; they fall, fade and go within two and a half seconds.
    void PlayOver(engine::GameObject& uiElement);
    int plays() const { return plays_; }

private:
    int plays_ = 0;
    engine::ParticleSystem* confetti_[3] = {};
    engine::ParticleSystem* stars_ = nullptr;
};

}  // namespace game
