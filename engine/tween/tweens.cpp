// The named tweens: thin getter/setter pairs over the generic service calls. The lambdas hold raw
// pointers; the service checks the owner is alive before calling them.
#include "engine/tween/tweens.h"

namespace engine::Tweens {

TweenService& Service() { return Runtime::Current().Get<TweenService>(); }

Tween Move(GameObject& go, Vec3 to, float duration) {
    Transform* t = &go.transform;
    return Service().To(
        go, std::function<Vec3()>([t] { return t->position(); }), [t](Vec3 v) { t->SetPosition(v); }, to,
        duration);
}

Tween LocalMove(GameObject& go, Vec3 to, float duration) {
    Transform* t = &go.transform;
    return Service().To(
        go, std::function<Vec3()>([t] { return t->localPosition; }), [t](Vec3 v) { t->localPosition = v; }, to,
        duration);
}

Tween Scale(GameObject& go, Vec3 to, float duration) {
    Transform* t = &go.transform;
    return Service().To(
        go, std::function<Vec3()>([t] { return t->localScale; }), [t](Vec3 v) { t->localScale = v; }, to,
        duration);
}

Tween Scale(GameObject& go, float uniform, float duration) { return Scale(go, {uniform, uniform, uniform}, duration); }

Tween Rotate(GameObject& go, float zDegrees, float duration, RotateMode mode) {
    Transform* t = &go.transform;
    return Service().ToAngle(
        go, [t] { return t->rotation(); }, [t](float v) { t->SetRotation(v); }, zDegrees, duration, mode);
}

Tween LocalRotate(GameObject& go, float zDegrees, float duration, RotateMode mode) {
    Transform* t = &go.transform;
    return Service().ToAngle(
        go, [t] { return t->localRotation; }, [t](float v) { t->localRotation = v; }, zDegrees, duration, mode);
}

Tween BlendableMoveBy(GameObject& go, Vec3 by, float duration) {
    Transform* t = &go.transform;
    return Service().BlendableBy(
        go, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, by, duration);
}

Tween BlendableLocalMoveBy(GameObject& go, Vec3 by, float duration) {
    Transform* t = &go.transform;
    return Service().BlendableBy(
        go, [t] { return t->localPosition; }, [t](Vec3 v) { t->localPosition = v; }, by, duration);
}

Tween BlendableScaleBy(GameObject& go, Vec3 by, float duration) {
    Transform* t = &go.transform;
    return Service().BlendableBy(
        go, [t] { return t->localScale; }, [t](Vec3 v) { t->localScale = v; }, by, duration);
}

Tween To(GameObject& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Service().To(owner, std::move(get), std::move(set), to, duration);
}
Tween To(GameObject& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
    return Service().To(owner, std::move(get), std::move(set), to, duration);
}
Tween To(GameObject& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    return Service().To(owner, std::move(get), std::move(set), to, duration);
}

Tween ToColor(GameObject& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
              float duration) {
    return Service().To(owner, std::move(get), std::move(set), to, duration);
}

Tween ToAlpha(GameObject& owner, std::function<Color()> get, std::function<void(Color)> set, float alpha,
              float duration) {
    auto getAlpha = [get] { return get().a; };
    auto setAlpha = [get, set](float a) {
        Color c = get();
        c.a = a;
        set(c);
    };
    return Service().To(owner, std::function<float()>(getAlpha), std::function<void(float)>(setAlpha), alpha,
                        duration);
}

Tween Delay(GameObject& owner, float seconds) { return Service().Timer(&owner, seconds); }
Sequence NewSequence() { return Service().NewSequence(); }

int Kill(const TweenKey& id, bool complete) { return Service().Kill(id, complete); }
int Kill(const GameObject& target, bool complete) { return Service().KillTarget(target, complete); }
int KillAll(bool complete) { return Service().KillAll(complete); }
bool IsTweening(const TweenKey& id) { return Service().IsTweening(id); }
bool IsTweening(const GameObject& target) { return Service().IsTweening(target); }

}  // namespace engine::Tweens
