// Colour tweens of sprite renderers and UI images, the fades the level flows ask for ("fade the foam to
// (1, 1, 1, 0) over 2 seconds"). Each is bound to the renderer's object and dies with it. A duration of 0
// completes at the next tween step, as any tween of 0 seconds does.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class SpriteRenderer;
class UiImage;
}  // namespace engine

namespace game {

engine::Tween TweenColor(engine::SpriteRenderer& renderer, engine::Color to, float duration);
engine::Tween TweenColor(engine::UiImage& image, engine::Color to, float duration);

}  // namespace game
