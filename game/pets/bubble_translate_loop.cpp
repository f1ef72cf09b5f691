/*
 * Starts an endless yoyo tween between the bubble's local position at start and a point kRise
 * above.
 */
#include "game/pets/bubble_translate_loop.h"

#include "engine/tween/tweens.h"

namespace game {

void BubbleTranslateLoop::Start() {
    engine::Vec3 up = transform().localPosition;
    up.y += kRise;
    engine::Tweens::LocalMove(gameObject(), up, kSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
