#include "engine/core/input.h"

namespace engine {

void Input::Sample() {
    down_ = false;
    up_ = false;
    while (!queue_.empty()) {
        const PointerEvent e = queue_.front();
        if (e.action == PointerAction::Move) {
            position_ = e.position;
            queue_.pop_front();
            continue;
        }
        if (e.action == PointerAction::Down) {
            if (down_ || up_) break;  // one transition per frame
            if (held_) {              // a second press without a release: ignore it
                queue_.pop_front();
                continue;
            }
            position_ = e.position;
            down_ = held_ = true;
            pressHidden_ = captured_ || (claim_ && claim_(position_));
            queue_.pop_front();
            continue;
        }
        // Up
        if (down_ || up_) break;  // the press must be seen for a frame first
        if (!held_) {
            queue_.pop_front();
            continue;
        }
        position_ = e.position;
        held_ = false;
        up_ = true;
        queue_.pop_front();
    }
}

void Input::SetCaptured(bool on) {
    captured_ = on;
    // A press still held is taken from the game: it sees no more hold and no release of it.
    if (on && held_) pressHidden_ = true;
}

}  // namespace engine
