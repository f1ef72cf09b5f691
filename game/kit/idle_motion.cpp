/*
 * Builds endless motions once, when the object wakes, and then leaves them to the tween system or
 * the Animator; there is no per-frame code here. Drift makes up to two independent tweens, one for
 * position and one for scale. Breathe instead writes an animation clip for the Animator on its
 * object. Settings are read in Awake, so they must be in place before it runs.
 */
#include "game/kit/idle_motion.h"

#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace game {

namespace {

engine::Ease EaseNamed(const std::string& name, const std::string& owner) {
    // The name must match EaseName exactly, and the search ends at InOutElastic, so an ease placed
    // after it in the enum would not be found.
    for (int i = 0; i <= int(engine::Ease::InOutElastic); ++i)
        if (name == engine::EaseName(engine::Ease(i))) return engine::Ease(i);
    engine::Log::Warning("kit", "Drift on '" + owner + "': no ease named \"" + name + "\"; it moves linearly");
    return engine::Ease::Linear;
}

}  // namespace

Drift::Drift() {
    Field("by", &by);
    Field("seconds", &seconds);
    Field("delay", &delay);
    Field("rest", &rest);
    Field("ease", &ease);
    Field("loop", &loop);
    Field("beat", &beat);
    Field("beatSeconds", &beatSeconds);
}

void Drift::Awake() {
    engine::GameObject& go = gameObject();
    const engine::Vec3 p = transform().localPosition;
    const engine::Vec3 to{p.x + by.x, p.y + by.y, p.z};
    const bool restart = loop == "Restart";
    // Any other word only warns: the motion then runs as a Yoyo.
    if (loop != "Yoyo" && !restart) engine::Log::Warning("kit", "Drift on '" + go.name + "': loop is \"Yoyo\" or \"Restart\"");
    if (by.x != 0 || by.y != 0) {
        auto move = engine::Tweens::LocalMove(go, to, seconds).SetEase(EaseNamed(ease, go.name));
        // The pause has to be part of what repeats, hence a sequence. With Restart, 4 seconds of
        // travel and a rest of 3 make a 7 second cycle; the delay is set on the whole sequence,
        // not on the move inside it.
        if (rest > 0) {
            // Across, a rest out of the way, and across again from the start.
            auto seq = engine::Tweens::NewSequence();
            seq.Append(move);
            seq.AppendInterval(rest);
            seq.SetTarget(go).SetLoops(-1, restart ? engine::LoopType::Restart : engine::LoopType::Yoyo);
            if (delay > 0) seq.SetDelay(delay);
        } else {
            move.SetLoops(-1, restart ? engine::LoopType::Restart : engine::LoopType::Yoyo);
            if (delay > 0) move.SetDelay(delay);
        }
    }
    // The beat is a scale to reach, not a factor on the present one, so both axes need a value:
    // [1, 0] would flatten the object. Depth keeps its scale.
    if (beat.x != 0 || beat.y != 0)
        engine::Tweens::Scale(go, {beat.x, beat.y, transform().localScale.z}, beatSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

Breathe::Breathe() {
    Field("depth", &depth);
    Field("seconds", &seconds);
}

void Breathe::Awake() {
    auto* anim = gameObject().GetComponent<engine::Animator>();
    if (!anim) {
        engine::Log::Warning("kit", "Breathe on '" + gameObject().name + "' has no Animator to drive");
        return;
    }
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimClip clip;
    clip.length = seconds;
    clip.loop = true;
    // With the defaults the keys are 1 at 0 s, 1.06 at 0.8 s and 1 at 1.6 s; equal ends let the
    // loop close without a jump.
    for (auto prop : {engine::AnimProperty::ScaleX, engine::AnimProperty::ScaleY})
        clip.floats.push_back({"", prop, {{0, 1}, {seconds / 2, 1 + depth}, {seconds, 1}}});
    // The state takes a copy of the clip, so its keys must be complete by now.
    c->states.push_back({"Breathe", clip});
    anim->controller = c;
}

}  // namespace game
