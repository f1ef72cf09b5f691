// CountDownBubble: shows over a sleeping pet how long it will sleep on, as "m:s" text and a bar, with a
// video button that wakes it. The sleep is counted from the moment stored in the save record
// (pet1ticks / pet2ticks), so it goes on while the yard is closed or the game is not running: entering
// the yard after the whole sleep has passed wakes the pet on the second frame.
//
// Every frame while it shows:
//   1. a tap on the bubble (a ray at the finger, 150 deep, the default layers) wakes the pet, asks for a
//      rewarded video (neither callback: the pet is awake whatever the video does) and tracks
//      "Rv Button" BONUS "Wake pet";
//   2. recordTime comes from the record's ticks;
//   3. if last frame's span passed SleepSeconds, the pet wakes;
//   4. span = |now - recordTime| in whole seconds (a clock moved back still counts);
//   5./6. the bar and the text show the time left (held to 0..SleepSeconds, so a clock moved far never
//      shows a negative time or a bar outside 0..1).
// The video button asks for a video, wakes the pet and logs "11". While it shows, the pet snores.
//
// The date text ("date1" / "date2") is read and logged once per showing, not every frame: it only
// serves the log, and a line per frame would flood it for the whole five minutes.
#pragma once

#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace engine {
class BoxCollider2D;
class Button;
class ProgressBar;
class UiText;
}  // namespace engine

namespace game {

class Pet;

class CountDownBubble : public engine::Behaviour {
public:
    game::Pet* Pet = nullptr;
    int64_t recordTime = 0;   // local ticks
    int64_t currentTime = 0;  // local ticks
    int32_t span = 0;
    engine::UiText* timeText = nullptr;
    engine::ProgressBar* Progressor = nullptr;
    engine::Button* rvButton = nullptr;
    engine::BoxCollider2D* b2d = nullptr;

    static constexpr float kRayDistance = 150.f;
    static constexpr const char* kSnore = "dog snore";

    CountDownBubble();
    const char* TypeName() const override { return "CountDownBubble"; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void RecordTime();
    void EndSleep();

    // SleepSeconds of the last hub (300 before any hub ran).
    static int32_t SleepSeconds();

private:
    void OnVideoButton();
    // recordTime from the record, span from now, the bar and the text.
    void Refresh();
    void LogStoredDate();

    engine::SoundController snore_;
    bool dateLogged_ = false;
};

}  // namespace game
