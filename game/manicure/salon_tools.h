// The nail salon's small tool behaviours.
//
//   ToolSound:    the sound of a hand-held tool while it works: `name` (database "Effects") starts when
//                 the pointer goes down and stops when it is released, and also when the behaviour is
//                 disabled or its tool hidden in between, so a tool put away mid-stroke never leaves its
//                 sound running.
//   PolishBottle: a bottle of nail polish. A press on its own collider makes its `color` the brush colour
//                 of the scene's paint controller and tints the brush's tip (`tip`); the bottle whose
//                 colour the brush holds stands a little larger than the others.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Collider2DBase;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ToolSound : public engine::Behaviour {
public:
    std::string name;
    engine::SoundController controller;

    ToolSound();
    const char* TypeName() const override { return "ToolSound"; }
    void Update() override;
    void OnDisable() override;
};

class PolishBottle : public engine::Behaviour {
public:
    engine::Color color{1, 0.4f, 0.6f, 1};
    engine::SpriteRenderer* tip = nullptr;

    static constexpr float kChosenScale = 1.15f;

    PolishBottle();
    const char* TypeName() const override { return "PolishBottle"; }
    void Start() override;
    void Update() override;

    // Makes this bottle's colour the brush colour.
    void Choose();
    bool chosen() const;

private:
    engine::Collider2DBase* collider_ = nullptr;
    engine::Vec3 restScale_{1, 1, 1};
};

}  // namespace game
