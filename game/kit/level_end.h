// The level end every step-based level shares, and the three ways out of a level.
//
// Record presentation (run once by a level controller when its level is done):
//   1. snapshot of the main camera over (0, 0, 1920, 1080), whatever the screen (snapshot.h);
//   2. show the view "General"/"Record";
//   3. the picture becomes the sprite of CaptureImage (pivot (0, 0)): the part of it around the girl (a
//      16:9 window of the scene's RecordFraming, else 10 units tall around (0, 0.8)), so the frame shows
//      her large; the snapshot texture and ScreenShot.png stay the whole 1920 x 1080 picture;
//   4. nextButton moves into recordView keeping its world placement, then sits at anchored position
//      (-125, 125) from its anchor.
//   5. the photograph is celebrated: confetti and twinkles over the frame, and a fanfare (PhotoCelebration).
// The level adds its own finishing touches afterwards.
//
// Leaving: the leave handler fades to the fade object's target (the hub) without reward; the finish
// handler pays 50 first; the end popup's video pays 100 first. A level pays one of its end bonuses at
// most once: once a scene change has started (IsLeaving), neither bonus is paid again, so a finish click
// during the video's fade, or a second reward report, pays nothing more.
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class UiImage;
}  // namespace engine

namespace game {

// Where the record view's frame looks: a 16:9 window of the snapshot centred on `centre` (world) and
// `height` world units tall (at most the whole picture). A scene puts one on any object to frame its girl.
class RecordFraming : public engine::Behaviour {
public:
    engine::Vec2 centre{0, 0.8f};
    float height = 10;
    RecordFraming() {
        Field("centre", &centre);
        Field("height", &height);
    }
    const char* TypeName() const override { return "RecordFraming"; }
};

}  // namespace game

namespace game::LevelEnd {

// The window of a 1920 x 1080 snapshot of `cam` that `framing` asks for, in snapshot pixels (top-left
// origin), kept inside the picture.
engine::PixelRect RecordWindow(const engine::Camera& cam, engine::Vec2 centre, float height);

constexpr int32_t kFinishBonus = 50;
constexpr int32_t kVideoBonus = 100;
constexpr float kRecordButtonX = -125.f;
constexpr float kRecordButtonY = 125.f;

// Steps 1-4 above; returns the picture (null when the scene has no main camera: the view still shows).
engine::TextureRef PresentRecord(engine::Button* nextButton, engine::UiImage* CaptureImage,
                                 engine::GameObject* recordView);

// True from the moment a scene change was asked of this scene's fade object.
bool IsLeaving();
// The leave handler: fade to the hub, no reward. False when the scene has no fade object (logged).
bool Leave();
// The finish handler: +50 coins, save, leave; nothing when the level is already leaving.
bool FinishAndLeave();
// The end popup's reward: +100 coins, save, leave; nothing when the level is already leaving.
bool VideoRewardAndLeave();

}  // namespace game::LevelEnd
