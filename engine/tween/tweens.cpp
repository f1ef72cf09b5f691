// The named tweens: transform tweens the service drives directly, and thin getter/setter pairs over
// the generic calls (the lambdas may hold raw pointers: the service calls them only while the owner lives).
#include "engine/tween/tweens.h"

namespace engine::Tweens {

// The service is looked up on each call through Runtime::Current(), so no reference is kept that
// could outlast its runtime.
TweenService& Service() { return Runtime::Current().Get<TweenService>(); }

// The closing false makes `to` an absolute end value; BlendableMoveBy passes the same property
// with true, and its vector is then an amount to add.
Tween Move(GameObject& go, Vec3 to, float duration) { return Service().ToTransform(go, TransformProperty::Position, to, duration, false); }
Tween LocalMove(GameObject& go, Vec3 to, float duration) { return Service().ToTransform(go, TransformProperty::LocalPosition, to, duration, false); }
Tween Scale(GameObject& go, Vec3 to, float duration) { return Service().ToTransform(go, TransformProperty::LocalScale, to, duration, false); }
// Goes through the Vec3 overload, so z is scaled too: 1.2 becomes {1.2, 1.2, 1.2}.
Tween Scale(GameObject& go, float uniform, float duration) { return Scale(go, {uniform, uniform, uniform}, duration); }

// The mode decides the way round: from 350 to 10 degrees, Fast turns 20 forward, while
// FastBeyond360 takes the numbers as given and turns 340 back.
Tween Rotate(GameObject& go, float zDegrees, float duration, RotateMode mode) {
    return Service().ToTransformAngle(go, TransformProperty::Rotation, zDegrees, duration, mode);
}
Tween LocalRotate(GameObject& go, float zDegrees, float duration, RotateMode mode) {
    return Service().ToTransformAngle(go, TransformProperty::LocalRotation, zDegrees, duration, mode);
}

Tween BlendableMoveBy(GameObject& go, Vec3 by, float duration) { return Service().ToTransform(go, TransformProperty::Position, by, duration, true); }
Tween BlendableLocalMoveBy(GameObject& go, Vec3 by, float duration) {
    return Service().ToTransform(go, TransformProperty::LocalPosition, by, duration, true);
}
Tween BlendableScaleBy(GameObject& go, Vec3 by, float duration) { return Service().ToTransform(go, TransformProperty::LocalScale, by, duration, true); }

Tween To(GameObject& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Service().To(owner, std::move(get), std::move(set), to, duration);
}
Tween To(GameObject& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
    return Service().To(owner, std::move(get), std::move(set), to, duration);
}
Tween To(GameObject& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    return Service().To(owner, std::move(get), std::move(set), to, duration);
}

// The setter receives a whole Color, alpha included, so this tween and a ToAlpha on the same
// property write over each other's alpha.
Tween ToColor(GameObject& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
              float duration) {
    return Service().To(owner, std::move(get), std::move(set), to, duration);
}

Tween ToAlpha(GameObject& owner, std::function<Color()> get, std::function<void(Color)> set, float alpha,
              float duration) {
    // Captures a copy of `get`, because setAlpha needs the getter as well; moving it here would
    // leave that one empty.
    auto getAlpha = [get] { return get().a; };
    // Reads the colour again at each write instead of keeping the one from creation. If other code
    // turns red {1, 0, 0, 1} into green meanwhile, writing alpha 0.5 gives {0, 1, 0, 0.5} and the
    // green stays.
    auto setAlpha = [get, set](float a) {
        Color c = get();
        c.a = a;
        set(c);
    };
    // Wrapped as float functions to match the service's float overload of To exactly.
    return Service().To(owner, std::function<float()>(getAlpha), std::function<void(float)>(setAlpha), alpha,
                        duration);
}

// The owner's address is passed, so the timer is bound to that object and not to the active scene,
// as it would be with a null target.
Tween Delay(GameObject& owner, float seconds) { return Service().Timer(&owner, seconds); }
Sequence NewSequence() { return Service().NewSequence(); }

int Kill(const TweenKey& id, bool complete) { return Service().Kill(id, complete); }
// Matches by bound object, whereas the overload above matches by id: Kill(tool.name) and
// Kill(tool) can end different tweens.
int Kill(const GameObject& target, bool complete) { return Service().KillTarget(target, complete); }
int KillAll(bool complete) { return Service().KillAll(complete); }
bool IsTweening(const TweenKey& id) { return Service().IsTweening(id); }
bool IsTweening(const GameObject& target) { return Service().IsTweening(target); }

}  // namespace engine::Tweens
