// The tween service: slots, the per-frame step, kills and the scene-end sweep.
//
// Nodes live in generational slots (handles check the generation), are listed as roots in creation
// order, and are only freed in Compact(), after the step: a callback that kills tweens, even the one
// that is running it, only sets flags, so no node is freed while its code is on the stack.
#include "engine/tween/tween_service.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_node.h"

namespace engine {

using tween_detail::Node;
using tween_detail::SequenceNode;
using tween_detail::TimerNode;
using tween_detail::ValueNode;

namespace {
// Each service takes its own serial and stamps it into its refs, so a handle from one service
// resolves to nothing in another even if slot and generation match.
std::atomic<uint32_t> g_nextSerial{1};

// NaN fails the first comparison, so it is replaced by 0 just like negative and infinite values. A
// tween of length 0 jumps to its end on the first step past its delay.
float SafeDuration(float d, const char* what) {
    if (d >= 0 && std::isfinite(d)) return d;
    Log::Warning("tween", std::string(what) + ": bad duration " + std::to_string(d) + ", using 0");
    return 0;
}
}  // namespace

TweenService::TweenService(Runtime& runtime) : runtime_(runtime), serial_(g_nextSerial++) {
    slots_.push_back({});  // slot 0 unused: a zero ref stays null
}

TweenService::~TweenService() = default;

// ---- creation -----------------------------------------------------------------------------------------

TweenRef TweenService::Register(std::unique_ptr<Node> node, const GameObject* target) {
    // A reused slot had its generation raised in Free, so handles to its former node do not match
    // the new one.
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    node->runtime = &runtime_;
    node->target = target ? target->id() : ObjectId{};
    // Without a target the tween belongs to the scene active right now and dies with it; with one,
    // the target decides.
    node->scene = target ? nullptr : &runtime_.activeScene();
    node->ref = {index, slot.generation, serial_};
    // The lists hold plain pointers while the slot owns the node, so a node must leave both lists
    // before it is freed. The pointer is taken here because the move below empties the local one.
    pending_.push_back(node.get());
    slot.node = std::move(node);
    return slot.node->ref;
}

template <class T>
Tween TweenService::MakeValue(GameObject& target, std::function<T()> get, std::function<void(T)> set, T end,
                              float duration, bool blendable, bool angle,
                              TransformProperty property) {
    // The current value is not read here: the node captures it in Begin, once its delay has
    // passed. With a property set, the node works on the transform directly and get and set may be
    // empty.
    auto node = std::make_unique<ValueNode<T>>();
    node->prop = property;
    node->transform = &target.transform;
    node->get = std::move(get);
    node->set = std::move(set);
    node->endValue = end;
    node->duration = SafeDuration(duration, "tween");
    node->blendable = blendable;
    node->shortestAngle = angle;
    return Tween(Register(std::move(node), &target));
}

Tween TweenService::To(GameObject& target, std::function<float()> get, std::function<void(float)> set,
                       float end, float duration) {
    return MakeValue<float>(target, std::move(get), std::move(set), end, duration, false, false);
}
Tween TweenService::To(GameObject& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                       float duration) {
    return MakeValue<Vec2>(target, std::move(get), std::move(set), end, duration, false, false);
}
Tween TweenService::To(GameObject& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                       float duration) {
    return MakeValue<Vec3>(target, std::move(get), std::move(set), end, duration, false, false);
}
Tween TweenService::To(GameObject& target, std::function<Color()> get, std::function<void(Color)> set,
                       Color end, float duration) {
    return MakeValue<Color>(target, std::move(get), std::move(set), end, duration, false, false);
}
// Fast goes the shortest way round: from 350 to 10 degrees the node ends at 370, a turn of 20
// instead of -340. Other modes turn by the full difference.
Tween TweenService::ToAngle(GameObject& target, std::function<float()> get, std::function<void(float)> set,
                            float endDegrees, float duration, RotateMode mode) {
    return MakeValue<float>(target, std::move(get), std::move(set), endDegrees, duration, false,
                            mode == RotateMode::Fast);
}
// The end value here is an offset. A blendable node starts from zero and adds only its change
// since the last render, so several can act on one value together.
Tween TweenService::BlendableBy(GameObject& target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                                Vec3 by, float duration) {
    return MakeValue<Vec3>(target, std::move(get), std::move(set), by, duration, true, false);
}

Tween TweenService::ToTransform(GameObject& target, TransformProperty property, Vec3 end, float duration,
                                bool blendable) {
    // A property of another type would fall through to the getter, which is left empty here.
    assert((property == TransformProperty::Position || property == TransformProperty::LocalPosition ||
            property == TransformProperty::LocalScale) &&
           "ToTransform takes a Vec3 property");
    return MakeValue<Vec3>(target, {}, {}, end, duration, blendable, false, property);
}

Tween TweenService::ToTransformAngle(GameObject& target, TransformProperty property, float endDegrees,
                                     float duration, RotateMode mode) {
    assert((property == TransformProperty::Rotation || property == TransformProperty::LocalRotation) &&
           "ToTransformAngle takes an angle property");
    return MakeValue<float>(target, {}, {}, endDegrees, duration, false, mode == RotateMode::Fast, property);
}

// A null target is allowed; the timer then lives as long as the active scene.
Tween TweenService::Timer(GameObject* target, float seconds) {
    auto node = std::make_unique<TimerNode>();
    node->duration = SafeDuration(seconds, "timer");
    node->ease = Ease::Linear;
    return Tween(Register(std::move(node), target));
}

Sequence TweenService::NewSequence() { return Sequence(Register(std::make_unique<SequenceNode>(), nullptr)); }

// ---- the step -----------------------------------------------------------------------------------------

void TweenService::Step(float dt) {
    if (stepping_) return;  // a callback that steps the service again would re-enter the loop
    stepping_ = true;
    // Tweens made since the last step join behind the older ones, keeping creation order, and
    // already advance by this dt.
    roots_.insert(roots_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    const size_t n = roots_.size();  // tweens made by callbacks wait in pending_ for the next step
    bool sweep = false;
    for (size_t i = 0; i < n; ++i) {
        Node* node = roots_[i];
        // An adopted child can stay listed until the next Compact; its sequence moves it, so
        // stepping it here would advance it twice.
        if (node->killed || node->parent) {
            sweep = true;
            continue;
        }
        if (node->paused) continue;
        if (!node->TargetsAlive()) {
            node->killed = sweep = true;  // died with its target: silently
            continue;
        }
        // From now on Adopt refuses this node, both as a sequence taking children and as a child.
        node->locked = true;
        node->elapsed += double(dt);
        // The clamp lands the last step exactly on the end: with a total of 1, an elapsed time of
        // 1.3 still renders 1. An endless tween has an infinite total and is not clamped.
        node->Goto(std::min(node->elapsed, node->TotalDuration()));
        if (node->completed) node->killed = true;
        // Also notices a node that was killed by one of its own callbacks.
        sweep |= node->killed;
    }
    stepping_ = false;
    // Kills made by later callbacks on earlier roots are swept at the next step.
    if (sweep) Compact();
}

// Works in two phases: dead nodes are first taken out of both lists, then freed, so neither list
// is left with a dangling pointer.
void TweenService::Compact() {
    std::vector<Node*> dead;
    auto sweep = [&dead](std::vector<Node*>& list) {
        std::erase_if(list, [&dead](Node* node) {
            // Tested before killed: an adopted node only leaves the list and is freed together
            // with its sequence.
            if (node->parent) return true;  // adopted: its sequence runs it now
            if (!node->killed) return false;
            dead.push_back(node);
            return true;
        });
    };
    sweep(roots_);
    sweep(pending_);
    for (Node* node : dead) Free(*node);
}

void TweenService::Free(Node& node) {
    // Children have slots of their own, and the sequence only points at them, so they are freed
    // first, nested sequences included.
    if (auto* seq = dynamic_cast<SequenceNode*>(&node))
        for (auto& c : seq->children)
            if (c.node) Free(*c.node);
    // A copy, because reset() destroys the node that holds the ref.
    const TweenRef ref = node.ref;
    Slot& slot = slots_[ref.index];
    slot.node.reset();
    // The new generation makes every handle to the old node stale. Zero is skipped when the
    // counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(ref.index);
}

// Ends roots that belong to the scene themselves or have a node anywhere below them bound to one
// of its objects. They are only flagged, so no completion callback runs.
void TweenService::OnSceneEnding(Scene& scene) {
    for (auto* list : {&roots_, &pending_})
        for (Node* node : *list)
            if (!node->killed && !node->parent && (node->scene == &scene || node->TouchesScene(scene)))
                node->killed = true;
    // During a step the loop still walks roots_, so removal is left to the step.
    if (!stepping_) Compact();
}

// ---- control ------------------------------------------------------------------------------------------

Node* TweenService::Resolve(const TweenRef& ref) const {
    // A killed node still resolves until Compact frees its slot, so callers have to look at the
    // killed flag too.
    if (ref.IsNull() || ref.service != serial_ || ref.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[ref.index];
    return slot.generation == ref.generation ? slot.node.get() : nullptr;
}

void TweenService::Complete(Node& node) {
    // With a dead target there is nothing to jump to the end, and the completion callback does not
    // run.
    if (!node.TargetsAlive()) return;
    if (node.loops < 0) {  // an endless loop completes at the end of the loop it is in
        const double p = std::max(0.0, node.elapsed - node.delay);
        // With duration 2, no delay and 5 seconds elapsed, floor(2.5) + 1 gives 3 loops, so the
        // jump goes to second 6, the end of the current loop.
        node.loops = node.duration > 0 ? int(std::floor(p / node.duration)) + 1 : 1;
    }
    node.locked = true;
    node.Goto(node.TotalDuration());
}

void TweenService::KillNode(Node& node, bool complete) {
    if (node.parent) {
        Log::Warning("tween", "a tween inside a sequence cannot be killed on its own; kill the sequence");
        return;
    }
    if (node.killed) return;
    // Must come before the flag is set: Goto stops at the first check that finds the root killed,
    // which would cut off the final value and the callbacks.
    if (complete && !node.completed) Complete(node);
    node.killed = true;
}

template <class Pred>
int TweenService::KillWhere(Pred pred, bool complete) {
    std::vector<TweenRef> hit;  // refs, not pointers: completion callbacks may kill more tweens
    for (auto* list : {&roots_, &pending_})
        for (Node* node : *list)
            if (!node->killed && !node->parent && pred(*node)) hit.push_back(node->ref);
    int count = 0;
    // A callback may have killed or freed a later hit by now; such a ref is passed over and not
    // counted.
    for (const TweenRef& ref : hit)
        if (Node* node = Resolve(ref); node && !node->killed) {
            KillNode(*node, complete);
            ++count;
        }
    if (!stepping_) Compact();
    return count;
}

int TweenService::Kill(const TweenKey& id, bool complete) {
    if (id.IsNone()) return 0;
    return KillWhere([&id](const Node& n) { return n.id == id; }, complete);
}

// Compares the root's own target only. A sequence whose children move this object is not matched
// unless it was bound to the object itself.
int TweenService::KillTarget(const GameObject& target, bool complete) {
    const ObjectId t = target.id();
    return KillWhere([t](const Node& n) { return n.target == t; }, complete);
}

int TweenService::KillAll(bool complete) {
    return KillWhere([](const Node&) { return true; }, complete);
}

// Counts only tweens whose state changes. The step does not add to the elapsed time of a paused
// root, so Play continues from the same point.
int TweenService::Pause(const TweenKey& id) {
    int count = 0;
    for (auto* list : {&roots_, &pending_})
        for (Node* node : *list)
            if (!node->killed && !node->parent && node->id == id && !node->paused) {
                node->paused = true;
                ++count;
            }
    return count;
}

int TweenService::Play(const TweenKey& id) {
    int count = 0;
    for (auto* list : {&roots_, &pending_})
        for (Node* node : *list)
            if (!node->killed && !node->parent && node->id == id && node->paused) {
                node->paused = false;
                ++count;
            }
    return count;
}

// Paused tweens count as tweening; those whose target has died do not, even if they have not been
// swept yet.
bool TweenService::IsTweening(const TweenKey& id) const {
    if (id.IsNone()) return false;
    for (auto* list : {&roots_, &pending_})
        for (Node* node : *list)
            if (!node->killed && !node->parent && node->id == id && node->TargetsAlive()) return true;
    return false;
}

bool TweenService::IsTweening(const GameObject& target) const {
    const ObjectId t = target.id();
    for (auto* list : {&roots_, &pending_})
        for (Node* node : *list)
            if (!node->killed && !node->parent && node->target == t && node->TargetsAlive()) return true;
    return false;
}

// A sequence counts as one, whatever it contains, since nodes with a parent are skipped.
int TweenService::ActiveCount() const {
    int count = 0;
    for (auto* list : {&roots_, &pending_})
        for (Node* node : *list)
            if (!node->killed && !node->parent && node->TargetsAlive()) ++count;
    return count;
}

// ---- sequences ----------------------------------------------------------------------------------------

bool TweenService::Adopt(Node& sequence, Node& child, double at, bool join) {
    auto* seq = dynamic_cast<SequenceNode*>(&sequence);
    if (!seq) return false;
    if (seq->locked) {
        Log::Warning("tween", "a sequence takes children only before it starts playing");
        return false;
    }
    // The last test prevents a cycle: if the child were the root above this sequence, each would
    // end up below the other and Root() would never return.
    if (child.parent || child.killed || &child == seq || &seq->Root() == &child) {
        Log::Warning("tween", "this tween cannot go into the sequence (already placed, killed, or its parent)");
        return false;
    }
    if (child.locked) {
        Log::Warning("tween", "a tween that has already played cannot go into a sequence");
        return false;
    }
    // An endless child would make the sequence's own duration infinite.
    if (child.loops < 0) {
        Log::Warning("tween", "a tween inside a sequence cannot loop forever; it plays once");
        child.loops = 1;
    }
    // From here on the parent pointer makes the step, the kills and the counts pass over the
    // child, though it may still be listed.
    child.parent = seq;
    child.paused = false;
    SequenceNode::Child c;
    c.node = &child;
    // A negative time means the current end, which is how appending works; a join ignores the time
    // and uses the last child's start.
    c.start = join ? seq->lastStart : (at < 0 ? seq->duration : at);
    // Read after the loop count is settled, so it is finite. A delay of 0.5 with 2 loops of 1
    // second takes up 2.5 seconds.
    c.total = child.TotalDuration();
    seq->Add(std::move(c));
    return true;
}

void TweenService::AddCallback(Node& sequence, std::function<void()> fn, double at) {
    auto* seq = dynamic_cast<SequenceNode*>(&sequence);
    if (!seq) return;
    if (seq->locked) {
        Log::Warning("tween", "a sequence takes callbacks only before it starts playing");
        return;
    }
    SequenceNode::Child c;
    // RenderTo tells callbacks from nodes by testing this function, so an empty one would be taken
    // for a node and its null pointer followed.
    c.callback = fn ? std::move(fn) : [] {};
    // A callback has no length but can still extend the sequence: placed at 3 in a sequence of 2
    // seconds, it makes the duration 3.
    c.start = at < 0 ? seq->duration : at;
    seq->Add(std::move(c));
}

}  // namespace engine
