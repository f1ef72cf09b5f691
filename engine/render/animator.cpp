// Animator: state machine, cross-fades and pose application (animator.h).
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

// Keys must be sorted by time. Outside their range the nearest end value holds; between two keys
// the value is linear: with 10 at time 0 and 20 at time 2, t = 0.5 gives 12.5.
float FloatTrack::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two range checks above ensure that the key found has a predecessor, so it - 1 is valid.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
    const AnimKey& b = *it;
    const AnimKey& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0 ? mathf::Lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

// Steps from key to key without blending. Before the first key its sprite already shows; with keys
// at 0 and 0.5, t = 0.4 still gives the first. The early break needs keys sorted by time.
SpriteRef SpriteTrack::Evaluate(float t) const {
    SpriteRef out = keys.empty() ? nullptr : keys.front().sprite;
    for (const SpriteKey& k : keys) {
        if (k.time > t) break;
        out = k.sprite;
    }
    return out;
}

// The first entry with the name wins. The result points into states, so it must not be kept across
// changes to that list.
const AnimClip* AnimatorController::Find(const std::string& state) const {
    for (auto& [name, clip] : states)
        if (name == state) return &clip;
    return nullptr;
}

namespace {

float ClipTime(const AnimClip& clip, float t) {
    if (clip.length <= 0) return 0;
    // Length 0.8 and t = 2.0 give 0.4 when looping and 0.8 otherwise. At exactly the clip's length
    // a loop is back at 0, while a one-shot clip holds its last pose.
    return clip.loop ? std::fmod(std::max(t, 0.f), clip.length) : std::min(std::max(t, 0.f), clip.length);
}

const FloatTrack* Matching(const AnimClip* clip, const FloatTrack& track) {
    if (!clip) return nullptr;
    for (const FloatTrack& t : clip->floats)
        if (t.path == track.path && t.property == track.property) return &t;
    return nullptr;
}

const SpriteTrack* Matching(const AnimClip* clip, const SpriteTrack& track) {
    if (!clip) return nullptr;
    for (const SpriteTrack& t : clip->sprites)
        if (t.path == track.path) return &t;
    return nullptr;
}

void SetProperty(GameObject& obj, AnimProperty p, float v) {
    Transform& t = obj.transform;
    switch (p) {
    case AnimProperty::PositionX: t.localPosition.x = v; return;
    case AnimProperty::PositionY: t.localPosition.y = v; return;
    case AnimProperty::Rotation: t.localRotation = v; return;
    case AnimProperty::ScaleX: t.localScale.x = v; return;
    case AnimProperty::ScaleY: t.localScale.y = v; return;
    default: break;
    }
    // Transform properties have returned by now, so the component lookup is paid for colors only.
    auto* sr = obj.GetComponent<SpriteRenderer>();
    if (!sr) return;
    switch (p) {
    case AnimProperty::ColorR: sr->color.r = v; break;
    case AnimProperty::ColorG: sr->color.g = v; break;
    case AnimProperty::ColorB: sr->color.b = v; break;
    case AnimProperty::ColorA: sr->color.a = v; break;
    default: break;
    }
}

}  // namespace

Animator::Animator() {
    Field("speed", &speed);
}

void Animator::Inspect(Json& out) const {
    Component::Inspect(out);
    out["state"] = state_;
    out["normalizedTime"] = normalizedTime();
    out["inTransition"] = inTransition();
    Json bools = Json::object();
    for (auto& [k, v] : bools_) bools[k] = v;
    out["bools"] = bools;
    // Triggers set during this frame or the previous one: what automation can still observe after a step.
    Json fired = Json::array();
    const uint64_t frame = runtime().time.frameCount;
    // At frame 10, triggers set in frames 9 and 10 are listed, even if a transition has already
    // used them. Adding 1 to `when` avoids subtracting from an unsigned frame count of 0.
    for (auto& [name, when] : firedAt_)
        if (when + 1 >= frame) fired.push_back(name);
    out["triggers"] = fired;
}

// Only warns: the setters ignore the result and store the value under the unknown name anyway.
// Without a controller there is nothing to check against.
bool Animator::Undeclared(const std::string& name, const std::vector<std::string>& list) const {
    if (!controller) return false;
    if (std::find(list.begin(), list.end(), name) != list.end()) return false;
    Log::Warning("render", "Animator on \"" + gameObject().name + "\": no parameter \"" + name + "\"");
    return true;
}

void Animator::SetBool(const std::string& name, bool value) {
    Undeclared(name, controller ? controller->bools : std::vector<std::string>{});
    bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    Undeclared(name, controller ? controller->triggers : std::vector<std::string>{});
    // The trigger stays set until a transition uses it or ResetTrigger clears it; it does not
    // expire with the frame.
    triggers_[name] = true;
    firedAt_[name] = runtime().time.frameCount;
}

void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }

float Animator::normalizedTime() const {
    const AnimClip* c = controller ? controller->Find(state_) : nullptr;
    // stateTime_ is not wrapped, so a looping clip goes past 1: 1.25 seconds into a clip of length
    // 0.5 gives 2.5.
    return c && c->length > 0 ? stateTime_ / c->length : 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimClip* c = controller ? controller->Find(state) : nullptr;
    if (!c) {
        Log::Warning("render", "Animator on \"" + gameObject().name + "\": no state \"" + state + "\"");
        return;
    }
    Enter(state, 0);
    // Enter resets the time to 0, so the start offset is set after it. Apply then shows the pose
    // at once, without waiting for the next update.
    stateTime_ = normalizedTime * c->length;
    Apply();
}

void Animator::CrossFade(const std::string& state, float seconds) {
    if (!controller || !controller->Find(state)) {
        Log::Warning("render", "Animator on \"" + gameObject().name + "\": no state \"" + state + "\"");
        return;
    }
    if (state == state_ && !inTransition()) return;  // already there: a cross-fade to itself changes nothing
    // Unlike Play, this leaves the pose as it is until the next Step.
    Enter(state, seconds);
}

// One source state is kept per fade. If a fade is still running, the state it was heading for
// becomes the new source and the older one is dropped. With no current state there is nothing to
// fade from, so the switch is immediate.
void Animator::Enter(const std::string& state, float fade) {
    if (fade > 0 && !state_.empty()) {
        previous_ = state_;
        previousTime_ = stateTime_;
        fadeLength_ = fade;
        fadeTime_ = 0;
    } else {
        previous_.clear();
        fadeLength_ = fadeTime_ = 0;
    }
    state_ = state;
    stateTime_ = 0;
}

void Animator::Start() {
    // A state chosen before Start, for example by Play, is kept.
    if (state_.empty() && controller && !controller->states.empty()) {
        Enter(controller->states.front().first, 0);
        Apply();
    }
}

void Animator::Update() { Step(runtime().time.deltaTime); }

void Animator::Step(float dt) {
    if (!controller || controller->states.empty()) return;
    if (state_.empty()) Enter(controller->states.front().first, 0);
    stateTime_ += dt * speed;
    if (fadeLength_ > 0) {
        previousTime_ += dt * speed;
        // The fade runs on unscaled dt, so speed changes the clips but not the length of the
        // blend; at speed 0 a fade still finishes.
        fadeTime_ += dt;
        if (fadeTime_ >= fadeLength_) {
            fadeLength_ = fadeTime_ = 0;
            previous_.clear();
        }
    }
    // Transitions are checked after the clock advances and before the pose is applied, so a newly
    // entered state shows in the same step.
    CheckTransitions();
    Apply();
}

// Transitions are tried in list order and at most one is taken per step, so earlier entries have
// priority. An empty `from` matches whatever state is current.
void Animator::CheckTransitions() {
    for (const AnimTransition& tr : controller->transitions) {
        if (!tr.from.empty() && tr.from != state_) continue;
        if (tr.conditions.empty() && !tr.hasExitTime) continue;  // would fire forever
        bool ok = true, usesTrigger = false;
        for (const AnimCondition& c : tr.conditions) {
            if (c.kind == ConditionKind::Trigger) {
                usesTrigger = true;
                auto it = triggers_.find(c.parameter);
                ok = ok && it != triggers_.end() && it->second;
            } else {
                ok = ok && GetBool(c.parameter) == (c.kind == ConditionKind::IfTrue);
            }
        }
        if (tr.from.empty() && tr.to == state_ && !usesTrigger) continue;  // any-state loops on bools would restart forever
        if (ok && tr.hasExitTime) ok = normalizedTime() >= tr.exitTime;
        if (!ok) continue;
        // Triggers are used up only once the whole transition passes, so one set early waits for
        // the exit time. Clearing them before the state lookup also keeps an unknown target from
        // warning again at each step for the same trigger.
        for (const AnimCondition& c : tr.conditions)
            if (c.kind == ConditionKind::Trigger) triggers_[c.parameter] = false;
        if (!controller->Find(tr.to)) {
            Log::Warning("render", "Animator: transition to unknown state \"" + tr.to + "\"");
            return;
        }
        Enter(tr.to, tr.duration);
        return;
    }
}

void Animator::Apply() {
    const AnimClip* cur = controller ? controller->Find(state_) : nullptr;
    if (!cur) return;
    const AnimClip* prev = fadeLength_ > 0 ? controller->Find(previous_) : nullptr;
    // 0.05 seconds into a fade of 0.2 gives a weight of 0.25 for the new state. Without a previous
    // clip the weight is 1, and the division by a zero fade length is never reached.
    const float w = prev ? std::clamp(fadeTime_ / fadeLength_, 0.f, 1.f) : 1.f;
    const float tc = ClipTime(*cur, stateTime_);
    const float tp = prev ? ClipTime(*prev, previousTime_) : 0;
    auto target = [&](const std::string& path) -> GameObject* {
        if (path.empty()) return &gameObject();
        Transform* t = transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    // Only the current clip's tracks are written; a property that just the previous clip animates
    // keeps its last value.
    for (const FloatTrack& track : cur->floats) {
        GameObject* obj = target(track.path);
        if (!obj) continue;
        float v = track.Evaluate(tc);
        // With 0 from the old clip, 8 from the new one and w = 0.25, the result is 2. A track with
        // no counterpart in the old clip takes its own value at once.
        if (const FloatTrack* from = Matching(prev, track)) v = mathf::Lerp(from->Evaluate(tp), v, w);
        SetProperty(*obj, track.property, v);
    }
    for (const SpriteTrack& track : cur->sprites) {
        GameObject* obj = target(track.path);
        auto* sr = obj ? obj->GetComponent<SpriteRenderer>() : nullptr;
        if (!sr) continue;
        const SpriteTrack* from = Matching(prev, track);
        // Pictures cannot blend: the old state's frame shows for the first half of the fade.
        SpriteRef s = (from && w < 0.5f) ? from->Evaluate(tp) : track.Evaluate(tc);
        // A null sprite leaves the current picture in place.
        if (s) sr->sprite = std::move(s);
    }
}

}  // namespace engine
