// DressingManager: the dressing scene's controller (build index 3), a free play without steps, coins or
// events. DressingSceneUIManager: a home button that loads the hub at once, without a fade.
//
// At awake: currentIndex is the number of finished levels modulo stepCount (a different boutique after
// each finished level, the same one for the whole visit).
// At start: the fade in; the tutorial ("General"/"Teach", its canvas on with touches passing through,
// trigger "Teach") while the record's isteach is false; "BG"/"bgmDressup" after stopping every sound;
// `instance`; the background stepBackground[currentIndex] on and the others of the first stepCount off;
// the top bar; the next handler on nextButton.
// Every frame homeButton is re-wired to the leave handler alone.
// Next, first click: the girl moves to (0, -2.4, 0) at scale 0.54, the 1920 x 1080 snapshot (also
// ScreenShot.png) goes into the record view, nextButton moves into it at (-125, 125) and becomes the leave
// button. The wardrobe (its list and buttons) is hidden first, so the photograph shows her alone.
// Leave: the fade out to the fade object's target (the hub).
//
// The outfit is saved by each dressing as it happens, so leaving by any button keeps it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class ParticleSystem;
class ScrollList;
class SpriteRenderer;
class UiImage;
}  // namespace engine

namespace game {

class Player;

class DressingManager : public engine::Behaviour {
public:
    // The running scene's manager (set when its scene starts), or null.
    static DressingManager* instance();

    int32_t stepCount = 0;
    int32_t currentIndex = 0;
    std::vector<engine::SpriteRenderer*> stepBackground;
    engine::ScrollList* ScrollRect = nullptr;
    Player* player = nullptr;
    engine::UiImage* CaptureImage = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* homeButton = nullptr;
    engine::GameObject* recordView = nullptr;
    // Scene pieces of the feel: sparkles where an item lands, the wardrobe hidden for the photograph.
    engine::ParticleSystem* dropSparkle = nullptr;
    int32_t dropSparkleCount = 14;
    engine::GameObject* wardrobe = nullptr;

    // The dragged copy's layer, and its sprite's sorting order (hair keeps its children's orders).
    static constexpr int kDraggedLayer = 9;
    static constexpr int kDraggedOrder = 20;
    static constexpr float kPhotoY = -2.4f;
    static constexpr float kPhotoScale = 0.54f;

    DressingManager();
    const char* TypeName() const override { return "DressingManager"; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnNext();
    void OnLeave();
    // True once the first next click made the photograph.
    bool recorded() const { return recorded_; }

private:
    bool recorded_ = false;
};

class DressingSceneUIManager : public engine::Behaviour {
public:
    engine::Button* Homebutton = nullptr;

    static constexpr int kHubScene = 0;

    DressingSceneUIManager();
    const char* TypeName() const override { return "DressingSceneUIManager"; }
    void Start() override;
};

}  // namespace game
