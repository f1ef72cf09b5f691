// CareManager: the controller of the bath level. The girl arrives dirty; the player lathers her with the
// bath ball (step 0), watches the rinse (passing through step 1), dries her hair (2), lays the face mask
// (3), smooths it with the beauty device (4), sees the mask dissolve into a photograph (5) and collects
// the reward from the popup "End" (6).
//
// The level runs on the kit's StepLevel: this file is the bath's step table (each step's condition,
// the actions of a next click and of the restart button) plus the hair drying. A click runs UpdateStep
// (a "SubUI Progress" event, the scene rearranged for the next tool, M x 5 coins through the coin) and
// hides the button 0.1 s later; one showing of the button advances one step. The restart button steps
// back one step (Remake) and is hidden from step 5 on; the back button leaves for the hub. The scene's
// state is not saved: only diamond, firstBath and the count raised by the popup "End" last.
//
// The references are the scene description's (bound by name and checked when the scene is built), so
// the level relies on them.
//
// The conditions are compared exactly as the level was tuned: foam progress <= 0.1; the dirty front hair's
// alpha exactly 0 (drying may overshoot below 0 for one frame before the next hit clamps it); the
// wrinkles' progress exactly 1, once (isremove latches); the mask's isMoved; maskRemoved; more than 1 s
// after the popup. isremove and maskRemoved stay set for the rest of the scene, restarts included.
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "game/kit/step_level.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class PaintSurface;
class ParticleSystem;
class Popup;
class ScratchLayer;
class SpriteRenderer;
class UiImage;
}  // namespace engine

namespace game {

class BathBall;
class FlyToUI;
class Mask;
class ScratchItem;

class CareManager : public engine::Behaviour {
public:
    // The running bath controller (set when its scene starts), or null.
    static CareManager* instance();

    engine::Button* nextButton = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::PaintSurface* 口红 = nullptr;
    engine::TextureRef 口红Color;
    int32_t step = 0;
    BathBall* Ball = nullptr;
    ScratchItem* ballItem = nullptr;
    engine::ScratchLayer* 泡沫 = nullptr;
    engine::ScratchLayer* 面膜褶皱 = nullptr;
    engine::SpriteRenderer* 污垢 = nullptr;
    ScratchItem* 吹风机 = nullptr;
    ScratchItem* 美容仪 = nullptr;
    engine::SpriteRenderer* 脏前发 = nullptr;
    engine::SpriteRenderer* 脏后发 = nullptr;
    engine::SpriteRenderer* 前发 = nullptr;
    engine::SpriteRenderer* 后发 = nullptr;
    engine::SpriteRenderer* 头巾 = nullptr;
    float appear = 0;
    float disapper = 1;
    Mask* mask = nullptr;
    bool isblow = false;
    bool isremove = false;
    float waitTime = 0;
    bool isWait = false;
    FlyToUI* coin = nullptr;
    engine::Popup* endPopup = nullptr;
    engine::ParticleSystem* Shower = nullptr;
    engine::ParticleSystem* Shiny = nullptr;
    engine::UiImage* CaptureImage = nullptr;
    engine::GameObject* recordView = nullptr;
    bool maskRemoved = false;

    static constexpr float kFoamDone = 0.1f;        // foam progress at most this: 90 % of the body foamed
    static constexpr float kRinseSeconds = 2.f;
    static constexpr float kHideButtonDelay = 0.1f;
    static constexpr float kMaskFadeSeconds = 2.f;
    static constexpr float kFinishWait = 1.f;
    static constexpr float kHairRayDistance = 100.f;
    static constexpr int32_t kStepCoins = 5;        // x M per step

    CareManager();
    const char* TypeName() const override { return "CareManager"; }
    void Start() override;
    void Update() override;

    void InitScratchCard();
    void SetOrginalColor();
    void HideButton();
    void Remake();
    void RushOver();
    void UpdateStep();
    void clickBubble();
    engine::TextureRef CaptureScreen(engine::Camera& came, engine::Rect r);

    // The three handlers the buttons are wired to.
    void OnNext();
    void OnLeave();
    void OnFinish();

private:
    void BuildSteps();
    void ShowNext();
    void DryHair();
    void SetHairColors(float dirtyAlpha, float cleanAlpha);
    void ResetMask();
    void TrackProgress(const char* label);
    void PresentRecord();
    StepLevel level_;
};

}  // namespace game
