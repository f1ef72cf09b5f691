/*
 * Runs an endless scale tween on the button's first child from enable to disable; a button without
 * children is left alone.
 */
#include "game/kit/button_pulse.h"

#include "engine/tween/tweens.h"

namespace game {

ButtonPulse::ButtonPulse() {
    Field("scale", &scale);
    Field("period", &period);
}

void ButtonPulse::OnEnable() {
    if (transform().childCount() == 0) return;
    engine::GameObject& art = transform().GetChild(0)->gameObject();
    // The swing starts from the current scale, so it is reset first: 1 to 1.1 and back takes 1.2 s
    // at the default values.
    art.transform.localScale = {1, 1, 1};
    engine::Tweens::Kill(art);
    engine::Tweens::Scale(art, scale, period).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void ButtonPulse::OnDisable() {
    if (transform().childCount() == 0) return;
    engine::GameObject& art = transform().GetChild(0)->gameObject();
    // Killed before the reset, or the running tween would overwrite the scale again.
    engine::Tweens::Kill(art);
    art.transform.localScale = {1, 1, 1};
}

}  // namespace game
