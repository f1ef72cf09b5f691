// The headless runner: no window and no sound device, a fixed frame time, N frames, exit 0. Pictures are
// rendered only when something asks for one (a level-end snapshot), never per frame.
#include <chrono>

#include "app/app.h"
#include "app/frame_stats.h"
#include "app/session.h"
#include "engine/core/log.h"

namespace app {

int RunHeadless(const SessionConfig& config, int64_t frames, const std::string& frameStatsFile) {
    Session session(config);
    engine::Runtime& rt = session.runtime();
    if (frameStatsFile.empty()) {
        for (int64_t i = 0; i < frames; ++i) rt.Frame();
    } else {
        // Frames are not paced here: a frame's time is its work, and a line covers a second of game time.
        FrameStats stats(frameStatsFile);
        for (int64_t i = 0; i < frames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            rt.Frame();
            const engine::FrameCost& c = rt.lastFrameCost();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            stats.Add({ms, c.updateMs, c.renderMs, 0, c.endMs, c.sceneActivated}, rt.time.time + rt.time.deltaTime);
        }
    }
    engine::Log::Info("app", "headless run done: " + std::to_string(rt.time.frameCount) + " frames, scene " +
                                 std::to_string(rt.activeScene().buildIndex()));
    return 0;
}

}  // namespace app
