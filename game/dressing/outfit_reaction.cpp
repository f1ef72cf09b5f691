/*
 * Answers the Player's onDressed event with a twirl and a smile. React saves the resting pose,
 * clears resting_ and starts one sequence under a fixed id; Rest uses that id to stop it and the
 * saved pose to undo it.
 */
#include "game/dressing/outfit_reaction.h"

#include <string>

#include "engine/core/handle.h"
#include "engine/tween/tweens.h"
#include "game/dressing/player.h"
#include "game/kit/character_rig.h"

namespace game {

namespace {
constexpr const char* kTwirlId = "OutfitTwirl";
}  // namespace

OutfitReaction::OutfitReaction() {
    Field("player", &player);
    Field("rig", &rig);
    Field("twirlSeconds", &twirlSeconds);
    Field("hopHeight", &hopHeight);
    Field("pleasedSeconds", &pleasedSeconds);
    FieldGetter("reactions", [this] { return engine::Json(reactions_); });
}

void OutfitReaction::Start() {
    player->onDressed.AddListener(*this, [this](const std::string&, Part) { React(); });
}

bool OutfitReaction::twirling() const { return engine::Tweens::IsTweening(engine::TweenKey(kTwirlId)); }

// The pose is restored only if a twirl was cut short. After a finished one the saved pose may be
// stale, because the girl can have been moved since, so it is left alone.
void OutfitReaction::Rest() {
    engine::Tweens::Kill(engine::TweenKey(kTwirlId));
    if (!resting_) {
        transform().localPosition = restPosition_;
        transform().localScale = restScale_;
    }
    resting_ = true;
}

void OutfitReaction::React() {
    Rest();
    // Read after Rest(): taken in mid-twirl, the squeezed width would become the new resting
    // scale.
    restPosition_ = transform().localPosition;
    restScale_ = transform().localScale;
    resting_ = false;
    ++reactions_;
    engine::GameObject& me = gameObject();
    // Four scale steps fill the twirl: 0.5 s gives 0.125 s each, while the hop inserted below
    // rises for 0.25 s and falls for 0.25 s.
    const float q = twirlSeconds / 4;
    const engine::Vec3 squeezed{restScale_.x * 0.08f, restScale_.y, restScale_.z};
    auto turn = engine::Tweens::NewSequence();
    for (int i = 0; i < 2; ++i) {
        turn.Append(engine::Tweens::Scale(me, squeezed, q).SetEase(engine::Ease::InSine));
        turn.Append(engine::Tweens::Scale(me, restScale_, q).SetEase(engine::Ease::OutSine));
    }
    const float half = twirlSeconds / 2;
    turn.Insert(0, engine::Tweens::LocalMove(me, restPosition_ + engine::Vec3{0, hopHeight, 0}, half).SetEase(engine::Ease::OutQuad));
    turn.Insert(half, engine::Tweens::LocalMove(me, restPosition_, half).SetEase(engine::Ease::InQuad));
    turn.SetId(kTwirlId);
    // A Ref, not `this`, so a completion after the behaviour is destroyed does nothing.
    engine::Ref<OutfitReaction> self(this);
    turn.OnComplete([self] {
        if (self) self->resting_ = true;
    });
    rig->Express(Mouth::Smile, true, pleasedSeconds);
}

}  // namespace game
