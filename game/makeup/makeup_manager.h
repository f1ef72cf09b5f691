// MakeUpManager: the controller of the make-up salon. The girl gets a make-up in a fixed order of steps:
//
//   0 shave the messy brows (razor)          6 eyeliner
//   1 drip the serum (dropper)               7 blush (brush)
//   2 wipe the serum off (wipe)              8 lipstick
//   3 cover the problem skin (foundation)    9 lashes (mascara)
//   4 draw the eyebrows (pencil)            10 lip gloss (brush)
//   5 eye shadow and highlighter (brush)    11 the photograph; 12 the popup "End" is open
//
// Each frame the current step's condition is checked (strict comparisons of scratch progress, or
// "always") and the next button shown when it holds. A press of the next button advances one step: its
// actions rearrange the scene for the next tool, save the pictures painted in the step left, track
// "SubUI Progress" ("lv2" .. "lv11"), and a coin of M x 5 flies to the top bar. One showing of the button
// advances once: a second tap in the 0.1 s before it hides does nothing. The restart button steps back one
// step (Remake, the step-back table); the next button then comes back only if the step returned to is done.
// The back button leaves for the hub at any time; from step 11 the restart button is hidden; a second
// after the popup "End" opened the next button becomes the finish button (+50, leave).
//
// Six painted pictures survive a visit (makeup_pictures.h): "眉毛" and "野生眉" (saved leaving step 4),
// "眼影" and "高光" (leaving 5), "眼线" (leaving 6), "口红" (leaving 8). They are loaded into the face
// when the scene starts, so she wears last visit's make-up; the brows drawn last time become the wild
// brows shaved in step 0.
//
// The eyebrow teaching ("General"/"Teach", trigger "MakeUpTeach") shows on entering step 4 until the
// player has picked a colour once or left step 4 (isteachMakeUp, saved). Nothing of `step` is saved.
//
// The scene's paint surfaces take paint only in their own step: the wild brows (read) are enabled for the
// shaving and disabled once it is done, so later brushes passing over the brows leave them as shaved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "game/kit/step_level.h"
#include "game/state/singleton.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class PaintController;
class PaintSurface;
class Popup;
class ScratchLayer;
class UiImage;
}  // namespace engine

namespace game {

class FlyToUI;
class ScratchItem;

class MakeUpManager : public Misc::Singleton<MakeUpManager> {
public:
    engine::Button* nextButton = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* backButton = nullptr;
    int32_t step = 0;
    engine::ScratchLayer* 乱眉 = nullptr;
    engine::ScratchLayer* 精华 = nullptr;
    engine::ScratchLayer* 问题肌肤 = nullptr;
    engine::ScratchLayer* 眼线睫毛 = nullptr;
    engine::ScratchLayer* 腮红 = nullptr;
    engine::ScratchLayer* 睫毛 = nullptr;
    engine::ScratchLayer* 唇釉 = nullptr;
    engine::PaintSurface* 高光 = nullptr;
    engine::PaintSurface* 眉毛 = nullptr;
    engine::PaintSurface* 眼影 = nullptr;
    engine::PaintSurface* 口红 = nullptr;
    engine::PaintSurface* 野生眉读 = nullptr;
    engine::PaintSurface* 野生眉写 = nullptr;
    engine::PaintSurface* 眼线 = nullptr;
    engine::TextureRef 眉毛Texture;
    engine::TextureRef 野生眉Texture;
    engine::TextureRef 眼影Texture;
    engine::TextureRef 高光Texture;
    engine::TextureRef 口红Texture;
    engine::TextureRef 眼线Texture;
    engine::PaintController* PaintController = nullptr;
    ScratchItem* 挂眉刀 = nullptr;
    ScratchItem* 精华滴管 = nullptr;
    ScratchItem* 化妆湿巾 = nullptr;
    ScratchItem* 粉底液 = nullptr;
    ScratchItem* 睫毛笔 = nullptr;
    ScratchItem* 腮红刷 = nullptr;
    ScratchItem* 唇釉刷 = nullptr;
    engine::GameObject* 口红set = nullptr;
    engine::GameObject* 眼线set = nullptr;
    engine::GameObject* 眼影刷 = nullptr;
    engine::GameObject* 眉笔 = nullptr;
    engine::GameObject* 眼影盘 = nullptr;
    engine::GameObject* 精华瓶 = nullptr;
    engine::GameObject* 腮红盘 = nullptr;
    engine::GameObject* 粉底瓶 = nullptr;
    engine::GameObject* 方眼影盘 = nullptr;
    FlyToUI* coin = nullptr;
    engine::GameObject* recordView = nullptr;
    engine::UiImage* CaptureImage = nullptr;
    std::vector<engine::GameObject*> frameList;

    static constexpr int32_t kStepCoins = 5;  // x M per advance
    static constexpr float kHideButtonDelay = 0.1f;
    static constexpr float kFinishWait = 1.f;
    static constexpr int kStoredPictureSize = 512;  // the load size at scene start
    static constexpr int kLastWorkingStep = 10;
    static constexpr int kResultStep = 11;
    static constexpr int kFinishedStep = 12;

    MakeUpManager();
    const char* TypeName() const override { return "MakeUpManager"; }
    void Start() override;
    void Update() override;

    void UpdateStep();
    void HideButton();
    void HideFrame();
    void Remake();
    engine::TextureRef CaptureScreen(engine::Camera& came, engine::Rect r);

    // Whether the current step's condition holds (the strict comparisons of the step table).
    bool StepDone() const;

    // The three handlers the buttons are wired to.
    void OnNext();
    void OnLeave();
    void OnFinish();

    float waitTime() const { return waitTime_; }
    bool isWait() const { return isWait_; }
    engine::Popup* endPopup() const { return endPopup_; }

private:
    // The advance actions of the step being left, and the step-back actions of the step being undone.
    void Advance(int from);
    void StepBack(int from);
    void PrepareSurfaces();
    void ShowTeaching();
    void EndTeaching();

    float waitTime_ = 0;
    bool isWait_ = false;
    engine::Popup* endPopup_ = nullptr;
    // The shared skeleton: one advance per showing of the next button, the step back, the finish button.
    StepLevel level_;
};

}  // namespace game
