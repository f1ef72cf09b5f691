// Moving time for the automation commands: every command that advances frames goes through here, so the
// cap of 10^6 frames per call and the "as step" reply (frame, time, scene) are the same everywhere.
#pragma once

#include <cstdint>

#include "app/automation/automation_session.h"

namespace app {

// frame (frames completed), time (seconds since the run started), scene (active build index).
void PutStepState(Json& reply, engine::Runtime& runtime);

// The fewest frames of `dt` whose total time is >= seconds (seconds >= 0).
int64_t FramesFor(double seconds, double dt);

// Fails with bad_argument unless 0 <= frames <= 10^6; `what` names the request in the message.
void CheckFrameBudget(int64_t frames, const std::string& what);

// Runs `frames` frames of the runtime's frame time.
void AdvanceFrames(engine::Runtime& runtime, int64_t frames);

}  // namespace app
