// Handles to running tweens: `Tween` (one value, or a timer) and `Sequence` (tweens on one timeline).
//
// A handle is a generational reference, cheap to copy and safe to keep: once its tween has completed,
// been killed or died with its target, every setter does nothing and IsActive() is false. Setters are
// fluent and meant for the moment of creation:
//
//   Tweens::Move(go, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... }).SetId("coin");
//
// Configuration set after a tween has started (SetDelay after its first step, SetLoops on a nested
// tween) is still taken, but the already elapsed part of the timeline is not replayed.
#pragma once

#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class GameObject;
class TweenService;
namespace tween_detail {
class Node;
}

template <class Self>
class TweenOps {
public:
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // loops: 1 plays once, n plays n times, -1 forever. A tween in a sequence cannot loop forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetDelay(float seconds);
    Self& SetId(TweenKey id);
    // Binds the tween's life to `target` (a sequence has none of its own until this is called).
    Self& SetTarget(const GameObject& target);
    Self& OnStart(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    Self& OnStepComplete(std::function<void()> fn);  // after every loop
    Self& OnComplete(std::function<void()> fn);      // once, when the last loop ends
    Self& Pause();
    Self& Play();

    // Ends the tween now. With `complete`, first jumps to its end (an endless loop: the end of the
    // current loop) and runs the completion callback, unless it already ran.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const;   // alive: not completed, killed, or dropped with its target
    bool IsPlaying() const;  // active and not paused
    // Seconds of one loop (or with every loop and the delay; infinity for endless loops).
    float Duration(bool includeLoops = false) const;
    float Elapsed() const;   // seconds advanced so far, delay included (top-level tweens)
    const TweenRef& ref() const { return ref_; }

protected:
    TweenOps() = default;
    explicit TweenOps(TweenRef r) : ref_(r) {}
    tween_detail::Node* node() const;
    Self& self() { return static_cast<Self&>(*this); }
    TweenRef ref_;
};

class Tween : public TweenOps<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenRef r) : TweenOps(r) {}
    // The end value is an offset from the start value (a blendable tween always is).
    Tween& SetRelative(bool relative = true);
    // Plays from the given end value back to the value the property has when the tween starts.
    Tween& From();
};

class Sequence : public TweenOps<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenRef r) : TweenOps(r) {}

    // Children are taken out of the top-level list and play on this sequence's timeline. Add them
    // before the sequence's first step (the frame it was made in); later additions are refused.
    Sequence& Append(const Tween& t);              // after everything so far
    Sequence& Append(const Sequence& s);
    Sequence& Join(const Tween& t);                // at the start of the last appended or joined one
    Sequence& Join(const Sequence& s);
    Sequence& Insert(float atSeconds, const Tween& t);
    Sequence& Insert(float atSeconds, const Sequence& s);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    // A sequence nested as a plain Tween handle (kill, ids) keeps working through either.
    Tween AsTween() const { return Tween(ref_); }

private:
    Sequence& Place(TweenRef child, double at, bool join);
};

extern template class TweenOps<Tween>;
extern template class TweenOps<Sequence>;

}  // namespace engine
