// Frame time. The runtime fills it in; everyone reads it.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 1.f / 60.f;     // this frame's duration
    double time = 0;                  // seconds since the runtime started, at the start of this frame
    uint64_t frameCount = 0;          // frames completed before this one
    float fixedDeltaTime = 0.02f;     // the physics step
    double fixedTime = 0;             // time of the last fixed step
    bool inFixedStep = false;
};

}  // namespace engine
