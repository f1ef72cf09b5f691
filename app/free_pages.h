// Gives the allocator's free pages back to the system after each scene change. The scene that ended
// leaves its small blocks freed all over the allocator's pools (the loading workers' pool too), and those
// pages stay resident until reused: over ten hub -> bath -> hub trips the resident size drifted up by
// three megabytes. Trimming once the next scene is up keeps a long session at the size of the scene it
// shows. The trim (half a millisecond or so) runs on a short-lived thread of its own, so no frame waits
// for it. glibc only; elsewhere nothing is done.
#pragma once

#include <thread>

#include "engine/core/runtime.h"

namespace app {

class FreePagesAfterSceneChange : public engine::Service {
public:
    explicit FreePagesAfterSceneChange(engine::Runtime&) {}
    ~FreePagesAfterSceneChange() override;
    void OnSceneActivated(engine::Scene&) override;

private:
    std::thread trim_;
};

}  // namespace app
