// Inside the tween module: the timeline nodes the service runs. Not for other modules.
//
// A node is one timed thing: a value tween (get/set of float, Vec2, Vec3 or Color), a timer, or a
// sequence of nodes placed on its own timeline. A node's local time t runs from 0 to
// delay + duration * loops; Goto(t) puts it there: it captures the start value the first time it passes
// its delay, renders the value of its loop and eased progress, and fires onStart / onUpdate /
// onStepComplete / onComplete (each completion once). Time only moves forward for the service's roots; a
// sequence may move its children backwards (yoyo, restart) and then renders them in reverse order, so the
// child placed first wins at the sequence's start, as it should.
//
// Every callback can kill tweens, make new ones or destroy objects at once, so after each callback the
// node checks that its root is still alive, and a value node checks its target before every get/set:
// a dead target kills the whole root silently (no callback runs for it).
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine::tween_detail {

class Node {
public:
    virtual ~Node() = default;

    // ---- configuration (set through the handles before the node starts)
    double duration = 0;   // one loop, seconds (a sequence's is its children's extent)
    double delay = 0;
    int loops = 1;         // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    TweenKey id;
    ObjectId target;       // null: not bound to an object
    Scene* scene = nullptr;  // the scene a targetless root belongs to (it dies with it)
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

    // ---- state
    Runtime* runtime = nullptr;
    Node* parent = nullptr;  // the sequence this node plays in
    TweenRef ref;
    double elapsed = 0;      // roots only: time advanced so far
    bool killed = false;
    bool paused = false;
    bool began = false;      // passed its delay once: start value captured
    bool completed = false;  // reached its end in this pass: onComplete ran
    bool locked = false;     // has been stepped: sequences no longer take children
    int stepsFired = 0;

    virtual bool IsSequence() const { return false; }
    double TotalDuration() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return delay + duration * double(loops < 1 ? 1 : loops);
    }
    Node& Root() { return parent ? parent->Root() : *this; }
    bool RootKilled() { return Root().killed; }

    // Puts the node at local time t (0 <= t <= TotalDuration()).
    void Goto(double t);
    // Back to the start of its timeline without callbacks (a restarting or rewinding sequence).
    virtual void Rewind();
    void ResetPass() { completed = false; stepsFired = 0; }

    // Whether this node's target (and its children's) are alive; a dead one ends the root.
    virtual bool TargetsAlive() const;
    // Whether this node or a child is bound to an object of `scene` (or to a dead object).
    virtual bool TouchesScene(const Scene& scene) const;
    // Inline: asked at every step of every tween, and again before each get/set.
    bool TargetAlive() const { return target.IsNull() || (runtime && runtime->Alive(target)); }

    // Value tweens only; others ignore them (the handle warns).
    virtual bool SetRelative(bool) { return false; }
    virtual bool SetFrom() { return false; }

protected:
    virtual void Begin() {}
    // Renders loop `loop` at linear progress u; `backward` for the reversed loops of a yoyo.
    virtual void Render(int loop, float u, bool backward) = 0;

    // u first and as a double: the struct then comes back in registers (xmm0 + rax), not through a
    // stack slot that stalls the load after it.
    struct LoopPos {
        double u;
        int loop;
        bool atEnd;
    };
    LoopPos Locate(double p) const;

private:
    // 1 / duration, cached: a multiply per step instead of a divide (the step's hottest line).
    mutable double invFor_ = 0, inv_ = 0;
};

// ---- value tweens -------------------------------------------------------------------------------------

inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Mul(float a, double k) { return float(a * k); }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec2 Mul(Vec2 a, double k) { return a * float(k); }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Vec3 Mul(Vec3 a, double k) { return a * float(k); }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Mul(Color a, double k) {
    const float f = float(k);
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}

using TransformProp = TransformProperty;  // driven directly: no getter/setter calls on the hot path

template <class T>
class ValueNode final : public Node {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    TransformProp prop = TransformProp::None;  // set: drive this property of `transform` instead
    Transform* transform = nullptr;
    T endValue{};
    bool relative = false;
    bool from = false;
    bool blendable = false;      // adds its change to the value instead of setting it
    bool shortestAngle = false;  // float angles in degrees, the shortest way round

    bool SetRelative(bool on) override {
        relative = on;
        return !blendable;
    }
    bool SetFrom() override {
        from = true;
        return !blendable;
    }

protected:
    void Begin() override {
        if (!TargetAlive()) {
            Root().killed = true;
            return;
        }
        if (blendable) {
            start_ = T{};
            end_ = endValue;
            applied_ = T{};
            return;
        }
        const T current = Get();
        const T given = relative ? Add(current, endValue) : endValue;
        if (from) {
            start_ = given;
            end_ = current;
        } else {
            start_ = current;
            end_ = given;
        }
        if constexpr (std::is_same_v<T, float>) {
            if (shortestAngle) {
                float delta = std::fmod(end_ - start_, 360.f);
                if (delta > 180.f) delta -= 360.f;
                if (delta <= -180.f) delta += 360.f;
                end_ = start_ + delta;
            }
        }
        if (from) Set(start_);
    }

    void Render(int loop, float u, bool backward) override {
        const double e = EaseValue(ease, backward ? 1 - u : u, overshoot);
        const double k = e + (loopType == LoopType::Incremental ? double(loop) : 0.0);
        const T v = Add(start_, Mul(Sub(end_, start_), k));
        if (!TargetAlive()) {
            Root().killed = true;
            return;
        }
        if (blendable) {
            Set(Add(Get(), Sub(v, applied_)));
            applied_ = v;
        } else {
            Set(v);
        }
    }

private:
    T Get() const {
        if constexpr (std::is_same_v<T, Vec3>) {
            switch (prop) {
                case TransformProp::Position: return transform->position();
                case TransformProp::LocalPosition: return transform->localPosition;
                case TransformProp::LocalScale: return transform->localScale;
                default: break;
            }
        } else if constexpr (std::is_same_v<T, float>) {
            switch (prop) {
                case TransformProp::Rotation: return transform->rotation();
                case TransformProp::LocalRotation: return transform->localRotation;
                default: break;
            }
        }
        return get();
    }
    void Set(const T& v) const {
        if constexpr (std::is_same_v<T, Vec3>) {
            switch (prop) {
                case TransformProp::Position:
                    if (transform->parent())
                        transform->SetPosition(v);
                    else
                        transform->localPosition = v;
                    return;
                case TransformProp::LocalPosition: transform->localPosition = v; return;
                case TransformProp::LocalScale: transform->localScale = v; return;
                default: break;
            }
        } else if constexpr (std::is_same_v<T, float>) {
            switch (prop) {
                case TransformProp::Rotation: transform->SetRotation(v); return;
                case TransformProp::LocalRotation: transform->localRotation = v; return;
                default: break;
            }
        }
        set(v);
    }

    T start_{}, end_{}, applied_{};
};

// A tween that changes nothing: a delay with a completion, bound to an object's lifetime.
class TimerNode final : public Node {
protected:
    void Render(int, float, bool) override {}
};

// ---- sequences ----------------------------------------------------------------------------------------

class SequenceNode final : public Node {
public:
    struct Child {
        Node* node = nullptr;            // or a callback:
        std::function<void()> callback;
        double start = 0;
        double total = 0;
        double lastT = -1;
        bool fired = false;
    };
    std::vector<Child> children;
    double lastStart = 0;  // where Join places the next child

    SequenceNode() { ease = Ease::Linear; }
    bool IsSequence() const override { return true; }
    void Add(Child c);
    void Rewind() override;
    bool TargetsAlive() const override;
    bool TouchesScene(const Scene& scene) const override;

protected:
    void Render(int loop, float u, bool backward) override;

private:
    void RenderTo(double pos);
    void StartForwardPass();
    double lastPos_ = 0;
    int curLoop_ = 0;
};

}  // namespace engine::tween_detail
