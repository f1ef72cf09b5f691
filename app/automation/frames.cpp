/*
 * Converts seconds to whole frames, checks the count against the cap and runs them; AdvanceFrames
 * checks nothing itself, so the budget check has to come first.
 */
#include "app/automation/frames.h"

#include <cmath>

namespace app {

void PutStepState(Json& reply, engine::Runtime& runtime) {
    reply["frame"] = runtime.time.frameCount;
    reply["time"] = runtime.time.time;
    reply["scene"] = runtime.activeScene().buildIndex();
}

// With dt 0.25, 0.6 s gives ceil(2.4) = 3: two frames reach 0.5, three reach 0.75.
int64_t FramesFor(double seconds, double dt) {
    if (seconds <= 0) return 0;
    const double estimate = std::ceil(seconds / dt);
    // Returns before the correcting loops; CheckFrameBudget refuses the count anyway.
    if (estimate > 2.0 * double(kMaxFramesPerCall)) return int64_t(estimate);  // over budget either way
    int64_t n = int64_t(estimate);
    // The division may land one off either way; settle on the exact fewest frames.
    while (n > 0 && double(n - 1) * dt >= seconds) --n;
    while (double(n) * dt < seconds) ++n;
    return n;
}

void CheckFrameBudget(int64_t frames, const std::string& what) {
    if (frames < 0) Fail(code::kBadArgument, what + " asks for a negative number of frames");
    if (frames > kMaxFramesPerCall)
        Fail(code::kBadArgument, what + " needs " + std::to_string(frames) + " frames; at most " +
                                     std::to_string(kMaxFramesPerCall) + " frames per command");
}

void AdvanceFrames(engine::Runtime& runtime, int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) runtime.Frame();
}

}  // namespace app
