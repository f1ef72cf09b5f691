/*
 * Builds in code the controller the tutorial's hand plays: a still state, a looping drag, and one
 * triggered transition into the drag. Awake copies `from` and `to` into the clip's keys, so both
 * must be set before it runs; changing them afterwards does not move the hand.
 */
#include "game/dressing/teach_drag.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/render/animator.h"

namespace game {

TeachDrag::TeachDrag() {
    Field("from", &from);
    Field("to", &to);
}

void TeachDrag::Awake() {
    auto* anim = gameObject().GetComponent<engine::Animator>();
    if (!anim) {
        engine::Log::Warning("dressing", "TeachDrag on '" + gameObject().name + "' has no Animator to drive");
        return;
    }
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimClip idle;
    idle.floats.push_back({"", engine::AnimProperty::ScaleX, {{0, 1}}});
    engine::AnimClip drag;
    drag.length = 2.4f;
    drag.loop = true;
    // With from.x 0 and to.x 110, x stays 0 until 0.7 s, reaches 110 at 1.8 s and waits there
    // until 2.4 s, when the loop starts again at 0.
    drag.floats.push_back({"", engine::AnimProperty::PositionX, {{0, from.x}, {0.7f, from.x}, {1.8f, to.x}, {2.4f, to.x}}});
    drag.floats.push_back({"", engine::AnimProperty::PositionY, {{0, from.y}, {0.7f, from.y}, {1.8f, to.y}, {2.4f, to.y}}});
    // Pressed down while it holds and carries, up again once it let go.
    for (auto prop : {engine::AnimProperty::ScaleX, engine::AnimProperty::ScaleY})
        drag.floats.push_back({"", prop, {{0, 1}, {0.3f, 0.85f}, {1.8f, 0.85f}, {2.1f, 1}, {2.4f, 1}}});
    c->states.push_back({"Idle", idle});
    c->states.push_back({"Teach", drag});
    c->triggers.push_back("Teach");
    engine::AnimTransition t;
    t.to = "Teach";
    t.conditions.push_back({"Teach", engine::ConditionKind::Trigger});
    // No blending: the hand goes straight into the drag when the trigger fires.
    t.duration = 0;
    c->transitions.push_back(t);
    anim->controller = c;
}

}  // namespace game
