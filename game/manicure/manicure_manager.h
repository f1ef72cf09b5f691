// ManicureManager: the controller of the manicure level. The player wets the girl's five nails with the
// water brush (step 0), files them (1), clips them (2), wipes them (3), puts on gel (4), taps the five
// nail pieces into place (5), paints them with polish (6) and chooses nail designs (7); step 8 shows the
// photograph on the record view and step 9 is the popup "End".
//
// Each frame the current step's condition decides whether the next button shows:
//   0-4  every nail meter has progress >= 0.5 (OrganNailCardManager::instance()->isdone());
//   5    all five nail pieces have isMoved;
//   6, 7 always;  8 always, and the restart button is hidden from then on;
//   9    more than 1 s after the popup "End" opened: the next button becomes the finish button (+50).
// A press of the next button runs UpdateStep: a "SubUI Progress" event ("lv2" ... "lv9" on the first
// eight advances), the step's actions, step + 1, the five meters cleared (every one of steps 0 to 4 needs
// each nail rubbed again) and M x 5 coins flying to the top bar. The button hides 0.1 s later.
//
// One showing of the next button advances one step: a second press before it hides does nothing, and
// so does a press of the next handler after step 8 (it would pay a coin for a step that does not exist
// and push the level past its finish, which could then never be reached).
//
// The restart button steps back one step (Remake, by its own table); it never touches the meters, and the
// next button then stays only if the step returned to is done (back from the pieces to the gel, the gel's
// meters were cleared when the pieces began). The level runs on the kit's StepLevel: this controller is
// the manicure's step table.
//
// What lasts: the picture "美甲" (the painted nails), saved when the result is shown and put into the
// polish surface when the painting step begins (a missing picture leaves the surface's scene picture; so
// does one that cannot be read, whose file is left as it is); firstManicure; the coins; the designs the
// hand stores; the count the popup "End" raises.
#pragma once

#include <array>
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
class Popup;
class ScratchLayer;
class UiImage;
}  // namespace engine

namespace game {

class FlyToUI;
class Hand;
class MoveNail;
class ScratchItem;

class ManicureManager : public engine::Behaviour {
public:
    engine::PaintSurface* nail1 = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* backButton = nullptr;
    int32_t step = 0;
    engine::ScratchLayer* 污渍1 = nullptr;
    engine::ScratchLayer* 污渍2 = nullptr;
    engine::ScratchLayer* 污渍3 = nullptr;
    engine::ScratchLayer* 水 = nullptr;
    engine::ScratchLayer* 擦亮 = nullptr;
    engine::ScratchLayer* 胶 = nullptr;
    MoveNail* 移动甲片1 = nullptr;
    MoveNail* 移动甲片2 = nullptr;
    MoveNail* 移动甲片3 = nullptr;
    MoveNail* 移动甲片4 = nullptr;
    MoveNail* 移动甲片5 = nullptr;
    engine::GameObject* 甲片set = nullptr;
    engine::PaintSurface* 美甲 = nullptr;
    engine::PaintSurface* paintNail1 = nullptr;
    engine::PaintSurface* paintNail2 = nullptr;
    engine::PaintSurface* paintNail3 = nullptr;
    engine::PaintSurface* paintNail4 = nullptr;
    engine::PaintSurface* paintNail5 = nullptr;
    engine::GameObject* paintSet = nullptr;
    engine::TextureRef 美甲texture;
    std::array<engine::TextureRef, 5> Texture{};  // Texture1 ... Texture5
    ScratchItem* 水刷 = nullptr;
    ScratchItem* 锉刀 = nullptr;
    ScratchItem* 指甲剪 = nullptr;
    ScratchItem* 湿巾 = nullptr;
    ScratchItem* 凝胶 = nullptr;
    engine::GameObject* 指甲油 = nullptr;
    engine::UiImage* CaptureImage = nullptr;
    engine::GameObject* recordView = nullptr;
    Hand* hand = nullptr;  // the level itself uses Hand::Instance()
    FlyToUI* coin = nullptr;
    engine::GameObject* nailChoice = nullptr;

    static constexpr const char* kPicture = "美甲";
    static constexpr int kPictureSize = 512;
    static constexpr float kHideButtonDelay = 0.1f;
    static constexpr float kFinishWait = 1.f;
    static constexpr int32_t kStepCoins = 5;  // x M per advance
    static constexpr int32_t kFinishStep = 9;        // the popup "End": the next button becomes the finish
    static constexpr int32_t kHideRestartFrom = 8;   // the photograph

    ManicureManager();
    const char* TypeName() const override { return "ManicureManager"; }
    void Start() override;
    void Update() override;

    void UpdateStep();
    void Remake();
    void HideButton();
    engine::TextureRef CaptureScreen(engine::Camera& came, engine::Rect r);

    // The handlers the buttons are wired to.
    void OnNext();
    void OnLeave();
    void OnFinish();

    float waitTime() const { return waitTime_; }
    bool isWait() const { return isWait_; }
    engine::Popup* endPopup() const { return endPopup_; }

private:
    void BuildSteps();
    bool PiecesMoved() const;
    void Advanced();  // the end of every advance: the meters cleared for the next step
    void LoadPicture();
    void SavePicture();
    void SetHandEnabled(bool on);
    MoveNail* piece(int i) const;

    float waitTime_ = 0;
    bool isWait_ = false;
    engine::Popup* endPopup_ = nullptr;
    StepLevel level_{*this, {&nextButton, &restartButton, &backButton, &step, &coin, &waitTime_, &isWait_}};
};

}  // namespace game
