// The level end every step-based level shares, and the three ways out of a level.
//
// Record presentation (run once by a level controller when its level is done):
//   1. snapshot of the main camera over (0, 0, 1920, 1080), whatever the screen (snapshot.h);
//   2. show the view "General"/"Record";
//   3. the picture becomes the sprite of CaptureImage (pivot (0, 0));
//   4. nextButton moves into recordView keeping its world placement, then sits at anchored position
//      (-125, 125) from its anchor.
// The level adds its own finishing touches afterwards.
//
// Leaving: the leave handler fades to the fade object's target (the hub) without reward; the finish
// handler pays 50 first; the end popup's video pays 100 first. A level pays one of its end bonuses at
// most once: once a scene change has started (IsLeaving), neither bonus is paid again, so a finish click
// during the video's fade, or a second reward report, pays nothing more.
#pragma once

#include <cstdint>

#include "engine/render/texture.h"

namespace engine {
class Button;
class GameObject;
class UiImage;
}  // namespace engine

namespace game::LevelEnd {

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
