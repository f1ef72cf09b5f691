// The fluent handles: every call resolves the handle first, so a stale one does nothing.
#include "engine/tween/tween_handle.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/tween/tween_node.h"
#include "engine/tween/tween_service.h"

namespace engine {

using tween_detail::Node;
using tween_detail::SequenceNode;

// An integer key becomes its decimal digits and a text key is returned unchanged. A key holding
// neither gives an empty string.
std::string TweenKey::ToString() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return "";
}

namespace {
// Returns the current runtime's tween service only if its serial matches the one in the handle. A
// handle made by an earlier service therefore counts as stale, even when a new service is running.
TweenService* ServiceFor(const TweenRef& ref) {
    if (ref.IsNull()) return nullptr;
    Runtime* rt = Runtime::CurrentOrNull();
    TweenService* s = rt ? rt->TryGet<TweenService>() : nullptr;
    return s && s->serial() == ref.service ? s : nullptr;
}
}  // namespace

// The gate for the calls below. A node is returned only while it resolves and its root has not
// been killed, so a child of a killed sequence is as dead as the sequence. Callers must handle
// null.
template <class Self>
Node* TweenOps<Self>::node() const {
    TweenService* s = ServiceFor(ref_);
    Node* n = s ? s->Resolve(ref_) : nullptr;
    return n && !n->RootKilled() ? n : nullptr;
}

template <class Self>
Self& TweenOps<Self>::SetEase(Ease ease, float overshoot) {
    if (Node* n = node()) {
        n->ease = ease;
        n->overshoot = overshoot;
    }
    return self();
}

// Only -1 means endless. The checks run in order and each replaces a refused count with 1, so
// SetLoops(-3) warns and plays once instead of looping forever. The parent and the duration are
// looked at when this is called, not later.
template <class Self>
Self& TweenOps<Self>::SetLoops(int loops, LoopType type) {
    if (Node* n = node()) {
        if (loops == 0 || loops < -1) {
            Log::Warning("tween", "SetLoops(" + std::to_string(loops) + "): using 1 (play once)");
            loops = 1;
        }
        if (loops < 0 && n->parent) {
            Log::Warning("tween", "a tween inside a sequence cannot loop forever; it plays once");
            loops = 1;
        }
        // Sequences are exempt from this check; their duration can still grow after the call, for
        // example through AppendInterval.
        if (loops < 0 && n->duration <= 0 && !n->IsSequence()) {
            Log::Warning("tween", "an endless loop of a zero-length tween would never end a frame; plays once");
            loops = 1;
        }
        n->loops = loops;
        n->loopType = type;
    }
    return self();
}

// A negative, NaN or infinite delay becomes 0 without a warning; NaN already fails the >= 0
// comparison.
template <class Self>
Self& TweenOps<Self>::SetDelay(float seconds) {
    if (Node* n = node()) n->delay = seconds >= 0 && std::isfinite(seconds) ? seconds : 0;
    return self();
}

template <class Self>
Self& TweenOps<Self>::SetId(TweenKey id) {
    if (Node* n = node()) n->id = std::move(id);
    return self();
}

// Keeps the object's id, not a reference to it, and clears the scene, so the node is no longer
// tied to both.
template <class Self>
Self& TweenOps<Self>::SetTarget(const GameObject& target) {
    if (Node* n = node()) {
        n->target = target.id();
        n->scene = nullptr;
    }
    return self();
}

// Each of these setters replaces the callback set before; callbacks do not add up.
template <class Self>
Self& TweenOps<Self>::OnStart(std::function<void()> fn) {
    if (Node* n = node()) n->onStart = std::move(fn);
    return self();
}
template <class Self>
Self& TweenOps<Self>::OnUpdate(std::function<void()> fn) {
    if (Node* n = node()) n->onUpdate = std::move(fn);
    return self();
}
template <class Self>
Self& TweenOps<Self>::OnStepComplete(std::function<void()> fn) {
    if (Node* n = node()) n->onStepComplete = std::move(fn);
    return self();
}
template <class Self>
Self& TweenOps<Self>::OnComplete(std::function<void()> fn) {
    if (Node* n = node()) n->onComplete = std::move(fn);
    return self();
}

// Sets the flag on this handle's own node, while IsPlaying reads the root's flag.
template <class Self>
Self& TweenOps<Self>::Pause() {
    if (Node* n = node()) n->paused = true;
    return self();
}
template <class Self>
Self& TweenOps<Self>::Play() {
    if (Node* n = node()) n->paused = false;
    return self();
}

// The service does the killing, so it is looked up again besides the node. Killing an already
// killed tween does nothing.
template <class Self>
void TweenOps<Self>::Kill(bool complete) {
    TweenService* s = ServiceFor(ref_);
    if (Node* n = node(); n && s) s->KillNode(*n, complete);
}

// Judged on the root: a tween inside a sequence stays active until the whole sequence has
// completed or been killed, or its targets are gone. A paused tween is still active.
template <class Self>
bool TweenOps<Self>::IsActive() const {
    Node* n = node();
    return n && !n->Root().completed && n->Root().TargetsAlive();
}

template <class Self>
bool TweenOps<Self>::IsPlaying() const {
    Node* n = node();
    // IsActive must come first: it is true only if the handle resolves to a node, which makes
    // reading n afterwards valid.
    return IsActive() && !n->Root().paused;
}

// Gives one pass, or the node's TotalDuration with loops included. A stale handle reports 0, the
// same as a zero-length tween.
template <class Self>
float TweenOps<Self>::Duration(bool includeLoops) const {
    Node* n = node();
    if (!n) return 0;
    return float(includeLoops ? n->TotalDuration() : n->duration);
}

template <class Self>
float TweenOps<Self>::Elapsed() const {
    Node* n = node();
    return n ? float(n->elapsed) : 0;
}

// The template bodies exist only in this .cpp, so these two lines supply the code other files link
// against. A further handle type needs its own line here.
template class TweenOps<Tween>;
template class TweenOps<Sequence>;

// ---- Tween --------------------------------------------------------------------------------------------

Tween& Tween::SetRelative(bool relative) {
    // A node that refuses the call returns false and gets the warning; a stale handle is skipped
    // silently.
    if (Node* n = node(); n && !n->SetRelative(relative))
        Log::Warning("tween", "SetRelative applies to value tweens (a blendable one is relative already)");
    return *this;
}

Tween& Tween::From() {
    if (Node* n = node(); n && !n->SetFrom()) Log::Warning("tween", "From applies to value tweens only");
    return *this;
}

// ---- Sequence -----------------------------------------------------------------------------------------

Sequence& Sequence::Place(TweenRef childRef, double at, bool join) {
    // One service lookup serves both the sequence and the child. A stale sequence returns
    // silently, and only a dead child is reported.
    TweenService* s = ServiceFor(ref_);
    Node* seq = node();
    Node* child = s ? s->Resolve(childRef) : nullptr;
    if (!s || !seq) return *this;
    if (!child || child->killed) {
        Log::Warning("tween", "a dead tween cannot go into a sequence");
        return *this;
    }
    s->Adopt(*seq, *child, at, join);
    return *this;
}

// A position of -1 means that no time was given; Append and Join differ only in the join flag.
// Insert clamps to 0 so that a caller's negative time cannot be taken for that marker: Insert(-1,
// t) places t at 0.
Sequence& Sequence::Append(const Tween& t) { return Place(t.ref(), -1, false); }
Sequence& Sequence::Append(const Sequence& q) { return Place(q.ref(), -1, false); }
Sequence& Sequence::Join(const Tween& t) { return Place(t.ref(), -1, true); }
Sequence& Sequence::Join(const Sequence& q) { return Place(q.ref(), -1, true); }
Sequence& Sequence::Insert(float at, const Tween& t) { return Place(t.ref(), std::max(0.f, at), false); }
Sequence& Sequence::Insert(float at, const Sequence& q) { return Place(q.ref(), std::max(0.f, at), false); }

// The interval is only added length, with no node behind it: a duration of 2 becomes 2.5 after
// AppendInterval(0.5). Zero, negative and non-finite lengths are ignored. The cast of a stale
// handle's null node gives null, so that case is skipped too.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* seq = dynamic_cast<SequenceNode*>(node())) {
        if (seq->locked)
            Log::Warning("tween", "a sequence takes intervals only before it starts playing");
        else if (seconds > 0 && std::isfinite(seconds))
            seq->duration += seconds;
    }
    return *this;
}

// Passes the same -1 marker as Append.
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    TweenService* s = ServiceFor(ref_);
    if (Node* seq = node(); s && seq) s->AddCallback(*seq, std::move(fn), -1);
    return *this;
}

// Clamped like Insert, so a negative time puts the callback at 0 and not at the marker position.
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    TweenService* s = ServiceFor(ref_);
    if (Node* seq = node(); s && seq) s->AddCallback(*seq, std::move(fn), std::max(0.f, at));
    return *this;
}

}  // namespace engine
