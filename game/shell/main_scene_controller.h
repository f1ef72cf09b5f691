// MainSceneController: runs the hub itself. When the hub starts it stops every sound, starts the two
// music layers "bgm1" and "bgm2" of "BG" together, and shows the story teaching (view "General"/"Teach",
// trigger "StoryTeach") while a story has been opened but the book not yet tapped. Every frame it runs the
// ambient bubble: 7 seconds of counting, then the bubble shows the next picture of spriteList for 4
// seconds (ResumeCount, by name), one picture at a time, in turn.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

class MainSceneController : public engine::Behaviour {
public:
    std::vector<engine::SpriteRenderer*> spriteList;
    engine::Animator* bubbleAnimator = nullptr;
    float time = 0;
    engine::GameObject* bubble = nullptr;
    bool isCount = true;
    int spriteIndex = 0;

    static constexpr float kCountSeconds = 7;
    static constexpr float kShowSeconds = 4;

    MainSceneController();
    const char* TypeName() const override { return "MainSceneController"; }
    void Start() override;
    void Update() override;

    void ResumeCount();
};

}  // namespace game
