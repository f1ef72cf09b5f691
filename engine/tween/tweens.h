// Free helpers over the runtime's TweenService (Runtime::Current()): the tweens the game asks for by
// name. Each is bound to its object: when the object dies the tween is dropped silently.
//
//   Tweens::Move(coin, target.transform.position(), 1).OnComplete(pay);
//   Tweens::Rotate(tool, tool.transform.rotation() + 10, 1).SetLoops(-1, LoopType::Yoyo).SetId(tool.name);
//   auto s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(building, 1.2f, 0.25f)).Append(Tweens::Scale(building, 1.f, 0.25f));
//
// Colour and alpha of sprites and UI images: their modules wrap ToColor / ToAlpha with their own
// getter and setter (see README.md).
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_service.h"

namespace engine::Tweens {

TweenService& Service();

// Transform tweens. Positions and rotations are world ones unless named Local; rotations are degrees
// about z. Scale(go, s) scales all three axes to s.
Tween Move(GameObject& go, Vec3 to, float duration);
Tween LocalMove(GameObject& go, Vec3 to, float duration);
Tween Scale(GameObject& go, Vec3 to, float duration);
Tween Scale(GameObject& go, float uniform, float duration);
Tween Rotate(GameObject& go, float zDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(GameObject& go, float zDegrees, float duration, RotateMode mode = RotateMode::Fast);

// Blendable: a change by `by`, added to what the value is meanwhile; several on one object add up.
Tween BlendableMoveBy(GameObject& go, Vec3 by, float duration);
Tween BlendableLocalMoveBy(GameObject& go, Vec3 by, float duration);
Tween BlendableScaleBy(GameObject& go, Vec3 by, float duration);

// Generic tweens of any property reached through a getter and a setter, bound to `owner`'s life.
Tween To(GameObject& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween To(GameObject& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
Tween To(GameObject& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
Tween ToColor(GameObject& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
              float duration);
// Only the alpha channel changes; the colour's other channels stay what they are meanwhile.
Tween ToAlpha(GameObject& owner, std::function<Color()> get, std::function<void(Color)> set, float alpha,
              float duration);

// A tween that changes nothing and completes after `seconds` (a timer that dies with `owner`).
Tween Delay(GameObject& owner, float seconds);
Sequence NewSequence();

int Kill(const TweenKey& id, bool complete = false);
int Kill(const GameObject& target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const TweenKey& id);
bool IsTweening(const GameObject& target);

}  // namespace engine::Tweens
