// The primary pointer. Front-ends (window, automation) queue pointer events; at the start of each frame the
// runtime samples them: went down / held / released this frame, and the position in screen pixels
// (origin lower left, y up). At most one press and one release are applied per frame, so a press and a
// release that arrive within one frame are seen over two frames and never lost.
#pragma once

#include <deque>

#include "engine/core/math.h"

namespace engine {

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    PointerAction action;
    Vec2 position;
};

class Input {
public:
    void Queue(PointerEvent e) { queue_.push_back(e); }
    void Sample();  // frame start

    bool GetMouseButtonDown(int button = 0) const { return button == 0 && down_; }
    bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && up_; }
    Vec2 mousePosition() const { return position_; }
    int touchCount() const { return held_ || up_ ? 1 : 0; }
    bool HasPending() const { return !queue_.empty(); }

private:
    std::deque<PointerEvent> queue_;
    bool down_ = false, held_ = false, up_ = false;
    Vec2 position_{};
};

}  // namespace engine
