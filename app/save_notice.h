// The window's notice that progress cannot be saved: when a save of this run first misses a copy (a full
// disk, a read-only store or folder), a small panel at the top of the screen says so for a few seconds.
// The game goes on under it; it takes no input and never shows twice in a run.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/drawable.h"

namespace app {

inline constexpr const char* kSaveNoticeText =
    "Progress cannot be saved\nThe disk is full or read-only";

class SaveNotice : public engine::Component, public engine::Drawable {
public:
    float secondsShown = 6;  // how long the panel stays, in seconds of the window's own time
    float textSize = 34;     // screen pixels

    SaveNotice();
    const char* TypeName() const override { return "SaveNotice"; }
    engine::DrawSpace space() const override { return engine::DrawSpace::ScreenOverlay; }
    void Draw(engine::DrawContext& ctx) override;

    // Called once per window frame with the run's count of failed saves and the frame's time.
    void Watch(int failedSaves, float dt);
    bool showing() const { return left_ > 0; }
    bool shown() const { return shown_; }

private:
    float left_ = 0;
    bool shown_ = false;
};

// Adds the notice to the process-wide objects of `runtime` (it survives scene loads).
SaveNotice& AddSaveNotice(engine::Runtime& runtime);

}  // namespace app
