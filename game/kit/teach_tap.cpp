/*
 * Builds a two-state animator controller in Awake and hands it to the Animator on the same object,
 * which does the rest. `trigger` and `rest` are read there, so they must be set before it runs.
 */
#include "game/kit/teach_tap.h"

#include "engine/core/log.h"
#include "engine/render/animator.h"

namespace game {

TeachTap::TeachTap() {
    Field("trigger", &trigger);
    Field("rest", &rest);
}

void TeachTap::Awake() {
    auto* anim = gameObject().GetComponent<engine::Animator>();
    if (!anim) {
        engine::Log::Warning("kit", "TeachTap on '" + gameObject().name + "' has no Animator to drive");
        return;
    }
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimClip resting;
    resting.length = 1;
    resting.floats.push_back({"", engine::AnimProperty::ScaleX, {{0, 1}}});
    engine::AnimClip tap;
    tap.length = 0.9f;
    tap.loop = true;
    // Both axes shrink to 0.82 by 0.35 s, hold until 0.5 s and return to 1, the starting value, so
    // the loop has no jump.
    for (auto prop : {engine::AnimProperty::ScaleX, engine::AnimProperty::ScaleY})
        tap.floats.push_back({"", prop, {{0, 1}, {0.35f, 0.82f}, {0.5f, 0.82f}, {0.9f, 1}}});
    c->states.push_back({rest, resting});
    c->states.push_back({trigger, tap});
    c->triggers.push_back(trigger);
    // No transition leads back, so the tapping goes on once triggered; zero duration means no
    // blend.
    engine::AnimTransition t;
    t.to = trigger;
    t.conditions.push_back({trigger, engine::ConditionKind::Trigger});
    t.duration = 0;
    c->transitions.push_back(t);
    anim->controller = c;
}

}  // namespace game
