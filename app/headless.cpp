// The headless runner: no window and no sound device, a fixed frame time, N frames, exit 0. Pictures are
// rendered only when something asks for one (a level-end snapshot), never per frame.
#include "app/app.h"
#include "app/session.h"
#include "engine/core/log.h"

namespace app {

int RunHeadless(const SessionConfig& config, int64_t frames) {
    Session session(config);
    engine::Runtime& rt = session.runtime();
    for (int64_t i = 0; i < frames; ++i) rt.Frame();
    engine::Log::Info("app", "headless run done: " + std::to_string(rt.time.frameCount) + " frames, scene " +
                                 std::to_string(rt.activeScene().buildIndex()));
    return 0;
}

}  // namespace app
