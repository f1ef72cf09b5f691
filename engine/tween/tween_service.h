// The tween service: every running tween of a runtime, advanced once per frame at step 5 (after the
// scheduled calls, before LateUpdate). Reach it as `runtime.Get<TweenService>()`, or through the free
// helpers of tweens.h.
//
// Rules:
// - A tween made during a frame's steps 1-4 advances by that frame's whole delta at step 5 of the same
//   frame; one made at step 5 (in a callback) or later starts with the next frame.
// - A tween bound to an object dies silently when the object dies: no callback runs, nothing touches the
//   object. A targetless one (a sequence without SetTarget) belongs to the active scene of its creation.
//   Either way, tweens end with their scene.
// - Kill by id, by target or all looks at top-level tweens (a sequence's children go with it).
//   Killing without completing runs no callback; with completing, the tween jumps to its end first.
// - Completion callbacks run once. Duration 0 completes at the first step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class TweenService : public Service {
public:
    explicit TweenService(Runtime& runtime);
    ~TweenService() override;

    void AfterScheduler(float dt) override { Step(dt); }
    void OnSceneEnding(Scene& scene) override;

    // Advances every running tween by dt (what step 5 calls; tests and benchmarks may call it too).
    void Step(float dt);

    // ---- value tweens bound to `target`: get/set reach the property; the start value is read when the
    // tween starts (after its delay).
    Tween To(GameObject& target, std::function<float()> get, std::function<void(float)> set, float end,
             float duration);
    Tween To(GameObject& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
             float duration);
    Tween To(GameObject& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
             float duration);
    Tween To(GameObject& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
             float duration);
    // An angle in degrees; RotateMode::Fast turns the shortest way.
    Tween ToAngle(GameObject& target, std::function<float()> get, std::function<void(float)> set,
                  float endDegrees, float duration, RotateMode mode);
    // Adds `by` over the duration as a change to whatever the value is meanwhile, so several blendable
    // tweens on one property add up (and other writers are not overwritten).
    Tween BlendableBy(GameObject& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 by,
                      float duration);
    // The named transform tweens (tweens.h): the same as To / ToAngle / BlendableBy with the transform's
    // getter and setter, but driven directly. Vec3: Position, LocalPosition, LocalScale; angles:
    // Rotation, LocalRotation.
    Tween ToTransform(GameObject& target, TransformProperty property, Vec3 end, float duration, bool blendable);
    Tween ToTransformAngle(GameObject& target, TransformProperty property, float endDegrees, float duration,
                           RotateMode mode);
    // Changes nothing; completes after `seconds`. A null target makes it belong to the active scene.
    Tween Timer(GameObject* target, float seconds);
    Sequence NewSequence();

    // ---- control; each returns how many top-level tweens it ended
    int Kill(const TweenKey& id, bool complete = false);
    int KillTarget(const GameObject& target, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const TweenKey& id);
    int Play(const TweenKey& id);
    bool IsTweening(const TweenKey& id) const;
    bool IsTweening(const GameObject& target) const;
    int ActiveCount() const;  // top-level tweens alive (running or paused)

    // ---- for the handles
    tween_detail::Node* Resolve(const TweenRef& ref) const;
    uint32_t serial() const { return serial_; }
    Runtime& runtime() const { return runtime_; }
    void KillNode(tween_detail::Node& node, bool complete);
    // Moves `child` under `sequence` at `at` seconds; false (with a warning) when that is not allowed.
    bool Adopt(tween_detail::Node& sequence, tween_detail::Node& child, double at, bool join);
    void AddCallback(tween_detail::Node& sequence, std::function<void()> fn, double at);

private:
    struct Slot {
        std::unique_ptr<tween_detail::Node> node;
        uint32_t generation = 1;
    };
    template <class T>
    Tween MakeValue(GameObject& target, std::function<T()> get, std::function<void(T)> set, T end,
                    float duration, bool blendable, bool angle,
                    TransformProperty property = TransformProperty::None);
    TweenRef Register(std::unique_ptr<tween_detail::Node> node, const GameObject* target);
    void Complete(tween_detail::Node& node);
    void Free(tween_detail::Node& node);
    void Compact();
    template <class Pred>
    int KillWhere(Pred pred, bool complete);

    Runtime& runtime_;
    uint32_t serial_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<tween_detail::Node*> roots_;    // creation order
    std::vector<tween_detail::Node*> pending_;  // made since the last step started
    bool stepping_ = false;
};

}  // namespace engine
