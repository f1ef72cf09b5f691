/*
 * Both overloads give Tweens::ToColor a getter and a setter for the target's color field, with the
 * target's game object as owner. The lambdas capture a pointer, so each step writes the live
 * component, not a copy.
 */
#include "game/kit/color_tweens.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace game {

engine::Tween TweenColor(engine::SpriteRenderer& renderer, engine::Color to, float duration) {
    engine::SpriteRenderer* r = &renderer;
    return engine::Tweens::ToColor(
        renderer.gameObject(), [r] { return r->color; }, [r](engine::Color c) { r->color = c; }, to, duration);
}

engine::Tween TweenColor(engine::UiImage& image, engine::Color to, float duration) {
    engine::UiImage* i = &image;
    return engine::Tweens::ToColor(
        image.gameObject(), [i] { return i->color; }, [i](engine::Color c) { i->color = c; }, to, duration);
}

}  // namespace game
