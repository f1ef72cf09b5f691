// Timeline maths of the tween nodes (see tween_node.h for the model).
#include "engine/tween/tween_node.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine::tween_detail {

namespace {
// A step that jumps over many loops (a long hitch, a tiny duration) fires at most this many step
// completions: the callbacks are for pacing, not for counting lost time.
constexpr int kMaxStepCallbacksPerGoto = 64;
// A sequence replays at most this many whole passes in one step; the ones skipped would leave the
// same values behind anyway.
constexpr int kMaxSequencePassesPerGoto = 4;
}  // namespace

// ---- Node ---------------------------------------------------------------------------------------------

bool Node::TargetsAlive() const { return TargetAlive(); }

// A target that no longer resolves counts as touching any scene, so a node bound to a destroyed
// object goes with the first scene that ends. An unbound node answers false; its scene pointer is
// compared by the service.
bool Node::TouchesScene(const Scene& s) const {
    if (target.IsNull()) return false;
    GameObject* g = runtime ? runtime->Resolve(target) : nullptr;
    return !g || g->scene() == &s;
}

// Splits the time after the delay into a loop index and a fraction. With duration 2 and 3 loops, p
// = 5 gives loop 2 at u = 0.5, while p = 6 gives loop 2 at u = 1, not a fourth loop at 0.
Node::LoopPos Node::Locate(double p) const {
    const int n = loops < 0 ? -1 : std::max(loops, 1);
    // Without a length there is nothing to divide: the node stands at its end at once, and even an
    // endless one reports atEnd and completes.
    if (duration <= 0) return {1.0, n < 0 ? 0 : n - 1, true};
    if (n > 0 && p >= duration * n) return {1.0, n - 1, true};
    if (invFor_ != duration) {
        invFor_ = duration;
        inv_ = 1.0 / duration;
    }
    const double q = std::max(p, 0.0) * inv_;
    const double whole = q < 2e9 ? double(int64_t(q)) : std::floor(q);  // q >= 0: truncation is floor
    return {std::min(q - whole, 1.0), int(std::min(whole, 2e9)), false};
}

// Each callback may kill the root, hence the check after each one before the node is touched
// further.
void Node::Goto(double t) {
    if (t < delay) {
        if (began) Render(0, 0.f, false);  // rewound into the delay: sit at the start value
        return;
    }
    // began outlives ResetPass, so the start value is captured and onStart runs once, even when a
    // sequence replays this node.
    if (!began) {
        began = true;
        Begin();
        if (RootKilled()) return;
        if (onStart) {
            onStart();
            if (RootKilled()) return;
        }
    }
    const LoopPos lp = Locate(t - delay);
    const bool backward = loopType == LoopType::Yoyo && (lp.loop % 2) == 1;
    Render(lp.loop, float(lp.u), backward);
    if (RootKilled()) return;
    if (onUpdate) {
        onUpdate();
        if (RootKilled()) return;
    }
    // Inside loop 2 two loops are finished; at the end the last one counts as well.
    const int done = lp.atEnd ? std::max(loops, 1) : lp.loop;
    if (stepsFired < done) {
        int budget = kMaxStepCallbacksPerGoto;
        while (stepsFired < done && budget-- > 0) {
            ++stepsFired;
            if (onStepComplete) {
                onStepComplete();
                if (RootKilled()) return;
            }
        }
        // Drops what the budget left over: a jump over 100 loops fires 64 times, and the other 36
        // do not turn up in the next step.
        stepsFired = done;
    }
    // Set before the callback, so a Kill(true) made from inside it does not complete the node a
    // second time.
    if (lp.atEnd && !completed) {
        completed = true;
        if (onComplete) onComplete();
    }
}

void Node::Rewind() {
    if (began) Render(0, 0.f, false);
    ResetPass();
}

// ---- SequenceNode -------------------------------------------------------------------------------------

void SequenceNode::Add(Child c) {
    // Join reads this. After appending A (2 s), joining B (3 s) starts B at 0 and stretches the
    // duration to 3, where the next Append lands. Callbacks move it too.
    lastStart = c.start;
    duration = std::max(duration, c.start + c.total);
    children.push_back(std::move(c));
}

bool SequenceNode::TargetsAlive() const {
    if (!TargetAlive()) return false;
    for (const Child& c : children)
        if (c.node && !c.node->TargetsAlive()) return false;
    return true;
}

bool SequenceNode::TouchesScene(const Scene& s) const {
    if (Node::TouchesScene(s)) return true;
    for (const Child& c : children)
        if (c.node && c.node->TouchesScene(s)) return true;
    return false;
}

void SequenceNode::Rewind() {
    // Last to first, so that where children share a property, the one placed first writes last and
    // its start value stays.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (it->node) {
            it->node->Rewind();
            if (RootKilled()) return;
            // A child never reached keeps -1, which leaves its start value uncaptured until the
            // timeline gets there.
            if (it->lastT >= 0) it->lastT = 0;
        }
        it->fired = false;
    }
    lastPos_ = 0;
    ResetPass();
}

// After a yoyo's backward pass the children already sit at their start, so only the flags are
// cleared, letting callbacks and completions fire again.
void SequenceNode::StartForwardPass() {
    for (Child& c : children) {
        c.fired = false;
        if (c.node) c.node->ResetPass();
    }
}

void SequenceNode::Render(int loop, float u, bool backward) {
    const double span = duration;
    if (loop != curLoop_) {
        if (loop > curLoop_) {
            // Finish the pass we were in, then turn round (yoyo) or start over (restart).
            int passes = std::min(loop - curLoop_, kMaxSequencePassesPerGoto);
            // A jump from loop 0 to loop 10 moves to loop 6 and plays passes 6 to 9 before
            // rendering loop 10.
            if (loop - curLoop_ > passes) curLoop_ = loop - passes;
            while (passes-- > 0) {
                const bool wasBackward = loopType == LoopType::Yoyo && (curLoop_ % 2) == 1;
                // Runs the old pass to its edge first, so children reach their final values and
                // remaining forward callbacks fire.
                RenderTo(wasBackward ? 0 : span);
                if (RootKilled()) return;
                ++curLoop_;
                if (loopType == LoopType::Yoyo) {
                    if (wasBackward) StartForwardPass();
                } else {
                    Rewind();
                    if (RootKilled()) return;
                }
            }
        }
        curLoop_ = loop;
    }
    const double pos = span * EaseValue(ease, backward ? 1 - u : u, overshoot);
    RenderTo(pos);
}

void SequenceNode::RenderTo(double pos) {
    const bool forward = pos >= lastPos_;
    auto one = [&](Child& c) {
        if (c.callback) {
            if (forward && pos >= c.start && !c.fired) {
                c.fired = true;
                c.callback();
            }
            return !RootKilled();
        }
        double ct = pos - c.start;
        if (ct < 0) {
            if (!c.node->began && c.lastT < 0) return true;  // not reached yet: leave its start uncaptured
            ct = 0;
        }
        ct = std::min(ct, c.total);
        // A finished child stays clamped at its total and is skipped here, so it does not
        // overwrite a later child that drives the same property.
        if (ct == c.lastT) return true;
        c.lastT = ct;
        c.node->Goto(ct);
        return !RootKilled();
    };
    if (forward) {
        for (size_t i = 0; i < children.size(); ++i)
            if (!one(children[i])) return;
    } else {
        for (size_t i = children.size(); i-- > 0;)
            if (!one(children[i])) return;
    }
    lastPos_ = pos;
}

}  // namespace engine::tween_detail
