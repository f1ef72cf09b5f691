// Animator: a state machine of keyframed clips for pets and other animated objects.
//
// An AnimatorController (shared, immutable once built) has named states, each playing one clip; bool
// parameters and triggers; and transitions (from a state or from any state) that fire when all their
// conditions hold (and, with exit time, once the clip has played that far). A transition or a
// CrossFade(name, seconds) blends from the old state's values to the new one's over the fade time.
// Clips have tracks: floats on a property of the object itself or of a child by path (position x/y,
// rotation, scale x/y, colour r/g/b/a of its SpriteRenderer) with linear keys, and sprite tracks that
// switch sprites at key times (walk cycles). Triggers stay set until a transition uses them; Inspect shows
// the triggers that were set since the previous frame.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/sprite.h"

namespace engine {

enum class AnimProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, ColorR, ColorG, ColorB, ColorA };

struct AnimKey {
    float time = 0;
    float value = 0;
};

struct FloatTrack {
    std::string path;  // "" = the animator's own object, else a child path ("Tail", "Body/Head")
    AnimProperty property = AnimProperty::PositionY;
    std::vector<AnimKey> keys;  // sorted by time
    float Evaluate(float t) const;
};

struct SpriteKey {
    float time = 0;
    SpriteRef sprite;
};

struct SpriteTrack {
    std::string path;
    std::vector<SpriteKey> keys;  // sorted by time; the last key at or before t wins
    SpriteRef Evaluate(float t) const;
};

struct AnimClip {
    float length = 1;  // seconds
    bool loop = true;
    std::vector<FloatTrack> floats;
    std::vector<SpriteTrack> sprites;
};

enum class ConditionKind { IfTrue, IfFalse, Trigger };

struct AnimCondition {
    std::string parameter;
    ConditionKind kind = ConditionKind::IfTrue;
};

struct AnimTransition {
    std::string from;  // "" = any state
    std::string to;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;      // normalized time of the source state
    float duration = 0.1f;   // cross-fade seconds
};

struct AnimatorController {
    std::vector<std::pair<std::string, AnimClip>> states;  // the first is the default state
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
    std::vector<AnimTransition> transitions;

    const AnimClip* Find(const std::string& state) const;
};

class Animator : public Behaviour {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    Animator();
    const char* TypeName() const override { return "Animator"; }
    void Inspect(Json& out) const override;

    // Jumps to a state (no blend) / blends into it over `seconds`. Unknown names log a warning.
    void Play(const std::string& state, float normalizedTime = 0);
    void CrossFade(const std::string& state, float seconds);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    const std::string& currentState() const { return state_; }
    bool IsInState(const std::string& s) const { return state_ == s; }
    float normalizedTime() const;
    bool inTransition() const { return fadeLength_ > 0; }

    // Advances by dt (Update calls it with deltaTime) and applies the pose.
    void Step(float dt);

    void Start() override;
    void Update() override;

private:
    void Enter(const std::string& state, float fade);
    void Apply();
    void CheckTransitions();
    bool Undeclared(const std::string& name, const std::vector<std::string>& list) const;

    std::string state_, previous_;
    float stateTime_ = 0, previousTime_ = 0;
    float fadeLength_ = 0, fadeTime_ = 0;
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, bool> triggers_;
    std::unordered_map<std::string, uint64_t> firedAt_;  // trigger -> frame it was last set
};

}  // namespace engine
