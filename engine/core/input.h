// The primary pointer. Front-ends (window, automation) queue pointer events; at the start of each frame the
// runtime samples them: went down / held / released this frame, and the position in screen pixels
// (origin lower left, y up). At most one press and one release are applied per frame, so a press and a
// release that arrive within one frame are seen over two frames and never lost.
//
// Capture: a layer drawn above the game (a full-screen ad, a banner) can take the pointer away from the
// game. While captured, and for any press that started while captured or on a claimed area, the game's
// queries (GetMouseButton*, touchCount) report nothing; the layer reads the real state through Raw*.
// A press that starts hidden stays hidden to its release, so the game never sees a release whose press it
// did not see. A press the game saw start and that is still held when capture begins is taken from it
// (no more hold, no release), as when a system screen takes the display.
#pragma once

#include <deque>
#include <functional>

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

    bool GetMouseButtonDown(int button = 0) const { return button == 0 && down_ && GameSees(); }
    bool GetMouseButton(int button = 0) const { return button == 0 && held_ && GameSees(); }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && up_ && GameSees(); }
    Vec2 mousePosition() const { return position_; }
    int touchCount() const { return (held_ || up_) && GameSees() ? 1 : 0; }
    bool HasPending() const { return !queue_.empty(); }

    // ---- capture (see the file comment)
    // On: the game sees no pointer from now on; a press in progress is hidden until its release.
    // Off: presses that start from now on reach the game again (one still in progress stays hidden).
    void SetCaptured(bool on);
    bool captured() const { return captured_; }
    // Presses that start where `claim` says true are hidden from the game (a banner above the game).
    // Called at the press's sample; null claims nothing.
    void SetPointerClaim(std::function<bool(Vec2)> claim) { claim_ = std::move(claim); }
    // The real pointer, whoever it is hidden from.
    bool RawMouseButtonDown() const { return down_; }
    bool RawMouseButton() const { return held_; }
    bool RawMouseButtonUp() const { return up_; }

private:
    bool GameSees() const { return !captured_ && !pressHidden_; }

    std::deque<PointerEvent> queue_;
    bool down_ = false, held_ = false, up_ = false;
    Vec2 position_{};
    bool captured_ = false, pressHidden_ = false;
    std::function<bool(Vec2)> claim_;
};

}  // namespace engine
