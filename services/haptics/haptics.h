// Public face of services/haptics: the selection haptic (one light tick). Every tick is counted, for
// automation's `haptics`; it reaches a device only when the front-end attached one. Desktop machines
// usually have none, and then a tick is just counted. Lives for the process, outside the engine runtime.
#pragma once

#include <functional>

namespace services {

class Haptics {
  public:
    using Device = std::function<void()>;

    // The front-end's way to play a real tick (empty: no device).
    void SetDevice(Device play) { device_ = std::move(play); }
    bool hasDevice() const { return static_cast<bool>(device_); }

    // Plays the selection haptic once.
    void Selection();
    int selectionCount() const { return selectionCount_; }

  private:
    Device device_;
    int selectionCount_ = 0;
};

}  // namespace services
