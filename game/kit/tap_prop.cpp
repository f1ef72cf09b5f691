/*
 * Hit-tests a press, starts a timed show and animates it, all from Update. `showLeft_` counts down
 * and doubles as the running flag, `t_` counts up to drive the curves, and `restRotation_` keeps
 * the angle to return to. Play can also be called directly, and the next Update picks the show up.
 */
#include "game/kit/tap_prop.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "game/kit/character_rig.h"
#include "game/kit/reactions.h"
#include "game/shell/building.h"

namespace game {

namespace {
constexpr float kSpinTime = 0.7f, kWiggleTime = 0.6f, kWaveTime = 1.3f;
}

TapProp::TapProp() {
    Field("action", &action);
    Field("sound", &sound);
    FieldGetter("taps", [this] { return engine::Json(taps_); });
}

void TapProp::Update() {
    auto& rt = runtime();
    if (rt.input.GetMouseButtonDown(0) && !Buliding::HubTapsBlocked()) {
        engine::Vec2 world;
        if (Buliding::PointerWorldPoint(world)) {
            // The ray has no direction, so it tests just the pressed point.
            const engine::RaycastHit2D hit = engine::Physics2D::Raycast(world, {0, 0});
            if (hit && &hit.collider->gameObject() == &gameObject()) Play();
        }
    }
    if (showLeft_ <= 0) return;
    const float dt = rt.time.deltaTime;
    showLeft_ -= dt;
    t_ += dt;
    // The last frame usually overshoots the show's time, so each curve takes its end value instead
    // of being computed from `t_`.
    const bool done = showLeft_ <= 0;
    if (action == "spin") {
        // Ease out: fast at first, settling on a whole turn.
        const float k = done ? 1.f : 1.f - std::pow(1.f - t_ / kSpinTime, 3.f);
        // Halfway, at 0.35 s, k is 1 - 0.5^3 = 0.875, so 315 of the 360 degrees are already
        // turned.
        transform().localRotation = restRotation_ - 360.f * k;
    } else if (action == "wiggle") {
        // The 9 degree swing shrinks evenly to nothing: at 0.3 s it is 4.5 degrees.
        const float fade = done ? 0.f : 1.f - t_ / kWiggleTime;
        transform().localRotation = restRotation_ + 9.f * fade * std::sin(t_ * 6.2831853f * 3.f);
    } else if (action == "wave") {
        if (auto* rig = gameObject().GetComponent<CharacterRig>())
            if (engine::GameObject* arm = rig->Joint("ArmR")) {
                // Up to the side of her head, three little waves, back down.
                const float up = done ? 0.f : std::min(1.f, std::min(t_, showLeft_) * 6.f);
                // `up` takes 1/6 s to rise and the same to fall; between, the arm swings from 112
                // to 148 degrees.
                arm->transform.localRotation = up * (130.f + 18.f * std::sin(t_ * 6.2831853f * 2.5f));
            }
    }
    if (done) {
        showLeft_ = 0;
        // A wave turns the arm joint, not this object, so there is nothing to put back.
        if (action != "wave") transform().localRotation = restRotation_;
    }
}

void TapProp::Play() {
    ++taps_;
    const bool wave = action == "wave";
    std::string s = sound;
    // A wave gets no default sound here, because the reaction below brings its own.
    if (s.empty()) s = action == "spin" ? "prop-spin" : wave ? "" : "prop-wiggle";
    if (wave) {
        if (auto* touch = gameObject().GetComponent<TouchReaction>()) touch->React(true);
        else if (auto* rig = gameObject().GetComponent<CharacterRig>()) {
            rig->Express(Mouth::Smile, true, 1.f);
            runtime().Get<engine::Audio>().Play("Effects", "giggle");
        }
    }
    if (!s.empty() && s != "none") runtime().Get<engine::Audio>().Play("Effects", s);
    // Returning before the capture matters: a tap in mid-spin would otherwise store a half-turned
    // angle as the rest.
    if (showLeft_ > 0) return;
    restRotation_ = transform().localRotation;
    t_ = 0;
    showLeft_ = action == "spin" ? kSpinTime : wave ? kWaveTime : kWiggleTime;
}

}  // namespace game
