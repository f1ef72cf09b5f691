/*
 * Plays the feedback for touches, finished steps and photographs, joining a face on the rig,
 * particles or UI pieces, and a sound. TouchReaction and StepCelebration poll in Update and act on
 * changes from the previous frame, while PhotoCelebration runs only when called. World effects
 * come from emitters built by MakeBurst and kept for reuse; the UI version builds short-lived
 * objects instead. Both photo paths pass through FreshPhoto, whose state is shared by every
 * instance.
 */
#include "game/kit/reactions.h"
#include "game/kit/idle_random.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/runtime.h"
#include "engine/render/art.h"
#include "engine/render/particles.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/kit/character_rig.h"

namespace game {

namespace {

void PlayEffect(engine::Runtime& rt, const char* name) { rt.Get<engine::Audio>().Play("Effects", name); }

// The emitter starts silent: no play on awake and a zero rate, so nothing shows until a caller
// uses Emit or sets a rate and calls Play. World simulation space lets particles already in flight
// stay put when the emitter is moved for the next burst.
engine::ParticleSystem& MakeBurst(engine::GameObject& parent, const char* name, const char* art) {
    engine::GameObject& go = parent.runtime().CreateObject(name, &parent.transform);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.sprite = parent.runtime().Get<engine::ArtCache>().Sprite(art);
    ps.sortingLayerName = "Effects";
    ps.sortingOrder = 5;
    ps.playOnAwake = false;
    ps.looping = false;
    ps.emissionRate = 0;
    ps.simulationSpace = engine::SimulationSpace::World;
    return ps;
}

}  // namespace

// ---- TouchReaction ----------------------------------------------------------------------------------

TouchReaction::TouchReaction() {
    Field("cooldown", &cooldown);
    Field("hold", &hold);
    Field("watchPointer", &watchPointer);
    FieldGetter("reactions", [this] { return engine::Json(reactions_); });
}

void TouchReaction::Start() { rig_ = gameObject().GetComponent<CharacterRig>(); }

// Projects two opposite corners of a layout box to the screen and tests the point against them, so
// the area follows the camera and the rig. The box reaches to 900 with a body and to 484 without
// one. Taking min and max means it does not matter which corner lands lower or further left.
bool TouchReaction::Touches(engine::Vec2 screen) const {
    engine::Camera* cam = engine::Camera::main();
    if (!rig_ || !cam) return false;
    // Her head and body in layout units; the part of them a scene shows is what a tool can touch.
    const engine::Vec3 lo = cam->WorldToScreenPoint(rig_->LayoutToWorld({360, rig_->withBody ? 900.f : 484.f}));
    const engine::Vec3 hi = cam->WorldToScreenPoint(rig_->LayoutToWorld({640, 176}));
    return screen.x >= std::min(lo.x, hi.x) && screen.x <= std::max(lo.x, hi.x) && screen.y >= std::min(lo.y, hi.y) &&
           screen.y <= std::max(lo.y, hi.y);
}

// Looks the rig up again in case this is called before Start. Without a rig nothing is counted or
// played, and the timer is left alone; otherwise the timer restarts, so a direct call also holds
// back the pointer's next reaction.
void TouchReaction::React(bool giggle) {
    if (!rig_) rig_ = gameObject().GetComponent<CharacterRig>();
    if (!rig_) return;
    since_ = 0;
    ++reactions_;
    rig_->Express(giggle ? Mouth::Smile : Mouth::Ooh, giggle, hold);
    PlayEffect(runtime(), giggle ? "giggle" : "ooh");
}

// A reaction needs a new touch or an expired cooldown, and in both cases at least 0.4 s since the
// last one. With a cooldown of 2.5, lifting and touching again after 0.5 s reacts at once;
// touching again after 0.3 s does not, and if held it then waits until 2.5 s. The large initial
// `since_` lets the first touch through.
void TouchReaction::Update() {
    since_ += runtime().time.deltaTime;
    if (!watchPointer) return;
    const auto& in = runtime().input;
    const bool now = in.RawMouseButton() && Touches(in.mousePosition());
    // A new touch reacts at once; a touch that stays reacts again only after the cooldown.
    if (now && (!touching_ || since_ >= cooldown) && since_ >= 0.4f) {
        React(nextGiggle_);
        // Only pointer touches advance the alternation; direct calls to React leave it as it was.
        nextGiggle_ = !nextGiggle_;
    }
    touching_ = now;
}

// ---- StepCelebration --------------------------------------------------------------------------------

StepCelebration::StepCelebration() {
    Field("watch", &watch);
    Field("girl", &girl);
    Field("sparkles", &sparkles);
    FieldGetter("celebrations", [this] { return engine::Json(celebrations_); });
}

// Records the starting state so that an object already active when the scene starts is not
// celebrated.
void StepCelebration::Start() { wasActive_ = watch && watch->activeInHierarchy(); }

void StepCelebration::Update() {
    const bool active = watch && watch->activeInHierarchy();
    if (active && !wasActive_) {
        // At her, where the step was done; without her, at the watched object (a world object).
        CharacterRig* rig = girl ? girl->GetComponent<CharacterRig>() : nullptr;
        Celebrate(rig ? rig->LayoutToWorld({500, 520}) : watch->transform.position());
    }
    // Stored every frame, so hiding the watched object arms the celebration for its next
    // appearance.
    wasActive_ = active;
}

void StepCelebration::Celebrate(engine::Vec3 at) {
    ++celebrations_;
    if (girl)
        if (auto* rig = girl->GetComponent<CharacterRig>()) rig->Express(Mouth::Smile, false, 1.6f);
    // Built and tuned once, then moved and fired again for later steps.
    if (!burst_) {
        burst_ = &MakeBurst(gameObject(), "StepSparkles", "kit/twinkle");
        burst_->startLifetime = {0.5f, 0.9f};
        burst_->startSpeed = {2.5f, 5.f};
        burst_->startSize = {0.25f, 0.55f};
        burst_->spread = 180;
        burst_->gravity = {0, -3};
        burst_->angularVelocity = {-180, 180};
        burst_->endSizeScale = 0.2f;
        burst_->startColor = {1, 1, 1, 1};
        burst_->endColor = {1, 0.95f, 0.7f, 0};
    }
    burst_->transform().SetPosition({at.x, at.y, 0});
    burst_->Emit(sparkles);
    PlayEffect(runtime(), "step-chime");
}

// ---- PhotoCelebration -------------------------------------------------------------------------------

PhotoCelebration::PhotoCelebration() {
    Field("width", &width);
    Field("height", &height);
    FieldGetter("plays", [this] { return engine::Json(plays_); });
}

namespace {
// The time of the last photograph celebrated, across instances: one fanfare per photograph.
double gLastPhoto = 0;
const engine::Runtime* gLastPhotoRuntime = nullptr;
// Accepts a photograph and records its time, or refuses it within a second of the last accepted
// one. After one at 12.0, a call at 12.6 is refused and one at 13.0 passes; a refusal does not
// extend the wait. A different runtime, or a clock that reads earlier than the stored time, counts
// as fresh. The runtime pointer is only compared, never dereferenced.
bool FreshPhoto(engine::Runtime& rt) {
    const double now = rt.time.time;
    if (gLastPhotoRuntime == &rt && now >= gLastPhoto && now - gLastPhoto < 1.0) return false;
    gLastPhoto = now;
    gLastPhotoRuntime = &rt;
    return true;
}
}  // namespace

void PhotoCelebration::PlayOver(engine::GameObject& element) {
    auto& rt = runtime();
    if (!FreshPhoto(rt)) return;
    ++plays_;
    auto* rect = engine::RectOf(element);
    const engine::Vec2 size = rect ? rect->size() : engine::Vec2{800, 450};
    auto& art = rt.Get<engine::ArtCache>();
    const engine::Color colours[3] = {{1.f, 0.48f, 0.66f, 1}, {1.f, 0.85f, 0.29f, 1}, {0.78f, 0.64f, 1.f, 1}};
    // Each piece owns its movement, fade and removal. With delay 0.6 and time 1.9 it moves from
    // 0.6 to 2.5 s, fades from 1.55 to 2.5 s and is destroyed at 2.55 s. That last margin matters
    // because the tween callbacks hold the piece's rect and image.
    auto piece = [&](const char* name, const char* sprite, engine::Color c, engine::Vec2 from, engine::Vec2 to,
                     engine::Vec2 sz, float delay, float time) {
        engine::GameObject& go = engine::CreateUiObject(rt, name, &element.transform);
        auto* r = engine::RectOf(go);
        r->SetSize(sz);
        r->SetAnchoredPosition(from);
        auto& img = go.AddComponent<engine::UiImage>();
        img.sprite = art.Sprite(sprite);
        img.color = c;
        img.raycastTarget = false;  // never takes a tap from the buttons under it
        engine::Tweens::To(go, [r] { return r->anchoredPosition(); }, [r](engine::Vec2 p) { r->SetAnchoredPosition(p); },
                           to, time)
            .SetDelay(delay)
            .SetEase(engine::Ease::InQuad);
        engine::Tweens::ToAlpha(go, [&img] { return img.color; }, [&img](engine::Color k) { img.color = k; }, 0, time * 0.5f)
            .SetDelay(delay + time * 0.5f);
        rt.Destroy(go, delay + time + 0.05f);
    };
    // Twelve pieces of each colour start at or up to 120 above the top edge and end 40 below the
    // bottom one. For a height of 450 they start between 225 and 345 and finish at -265.
    for (int i = 0; i < 36; ++i) {
        const float x = IdleRandom::Of(rt).Range(-0.5f, 0.5f) * size.x;
        const float drift = IdleRandom::Of(rt).Range(-90.f, 90.f);
        const float s = IdleRandom::Of(rt).Range(0.8f, 1.3f);
        piece("Confetti", "kit/confetti", colours[i % 3], {x, size.y * 0.5f + IdleRandom::Of(rt).Range(0.f, 120.f)},
              {x + drift, -size.y * 0.5f - 40}, {28 * s, 16 * s}, IdleRandom::Of(rt).Range(0.f, 0.6f), IdleRandom::Of(rt).Range(1.4f, 1.9f));
    }
    for (int i = 0; i < 10; ++i) {
        const engine::Vec2 p{IdleRandom::Of(rt).Range(-0.45f, 0.45f) * size.x, IdleRandom::Of(rt).Range(-0.4f, 0.4f) * size.y};
        const float s = IdleRandom::Of(rt).Range(40.f, 80.f);
        piece("Twinkle", "kit/twinkle", {1, 1, 1, 1}, p, {p.x, p.y + 20}, {s, s}, IdleRandom::Of(rt).Range(0.f, 1.f), 1.f);
    }
    rt.Get<engine::Audio>().Play("Effects", "photo-fanfare");
}

void PhotoCelebration::Play(engine::Vec3 at) {
    if (!FreshPhoto(runtime())) return;
    ++plays_;
    // Pink, yellow and lilac confetti from the hub's palette, fluttering down over the picture.
    const engine::Color colours[3] = {{1.f, 0.48f, 0.66f, 1}, {1.f, 0.85f, 0.29f, 1}, {0.78f, 0.64f, 1.f, 1}};
    // One emitter per colour, since each has a single start colour. `width` is read only when an
    // emitter is made, so changing it later has no effect on that emitter, while `height` is read
    // on every call.
    for (int i = 0; i < 3; ++i) {
        if (!confetti_[i]) {
            auto& c = MakeBurst(gameObject(), "Confetti", "kit/confetti");
            c.looping = false;
            c.duration = 1.2f;
            c.startLifetime = {1.6f, 2.4f};
            c.startSpeed = {0.5f, 2.f};
            c.startSize = {0.16f, 0.26f};
            c.startRotation = {0, 360};
            c.angularVelocity = {-300, 300};
            c.direction = 270;
            c.spread = 35;
            c.gravity = {0, -2.5f};
            c.shapeRadius = width / 2;
            c.startColor = colours[i];
            c.endColor = {colours[i].r, colours[i].g, colours[i].b, 0};
            c.emissionRate = 30;
            confetti_[i] = &c;
        }
        confetti_[i]->transform().SetPosition({at.x, at.y + height / 2, 0});
        // Emit gives an immediate puff of 14; Play then adds the steady 30 a second.
        confetti_[i]->Emit(14);
        confetti_[i]->Play();
    }
    if (!stars_) {
        stars_ = &MakeBurst(gameObject(), "Twinkles", "kit/twinkle");
        stars_->startLifetime = {0.6f, 1.2f};
        stars_->startSpeed = {0.05f, 0.3f};
        stars_->startSize = {0.3f, 0.7f};
        stars_->spread = 180;
        stars_->shapeRadius = width / 2;
        stars_->endSizeScale = 0.1f;
        stars_->duration = 1.5f;
        stars_->emissionRate = 14;
    }
    stars_->transform().SetPosition(at);
    stars_->Play();
    PlayEffect(runtime(), "photo-fanfare");
}

}  // namespace game
