/*
 * Turns the dog's current act into joint angles, piece visibility and body height on the
 * CharacterRig beside it. Each Update first lets roaming pick a new act, then runs the blink
 * timers, and last calls Pose, so a new act already shapes the same frame. SetAct is the one way
 * in for roaming and for scenes alike: it restarts the blend that Pose uses to ease out of the old
 * pose. Until the rig is built, Update does nothing and the timers stand still.
 */
#include "game/kit/dog_idle.h"
#include "game/kit/idle_random.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "game/kit/character_rig.h"

namespace game {

namespace {
constexpr float kTau = 6.2831853f;
}

DogIdle::DogIdle() {
    Field("actMin", &actMin);
    Field("actMax", &actMax);
    Field("roam", &roam);
    FieldGetter("act", [this] { return engine::Json(ActName(act_)); });
}

const char* DogIdle::ActName(DogAct a) {
    switch (a) {
        case DogAct::Wag: return "wag";
        case DogAct::Sit: return "sit";
        case DogAct::Sniff: return "sniff";
        case DogAct::Walk: return "walk";
        case DogAct::Sleep: return "sleep";
    }
    return "wag";
}

void DogIdle::Start() {
    rig_ = gameObject().GetComponent<CharacterRig>();
    actLeft_ = IdleRandom::Of(runtime()).Range(actMin, actMax);
    blinkIn_ = IdleRandom::Of(runtime()).Range(2.f, 6.f);
}

void DogIdle::SetAct(DogAct a) {
    // Setting the act already showing keeps its blend, so the pose does not loosen; only the time
    // left is drawn anew.
    if (a != act_) blend_ = 0;
    act_ = a;
    held_ = a == DogAct::Walk || a == DogAct::Sleep;
    actLeft_ = IdleRandom::Of(runtime()).Range(actMin, actMax);
}

void DogIdle::Update() {
    if (!rig_ || !rig_->built()) return;
    const float dt = runtime().time.deltaTime;
    // The countdown sits last in the condition, so a held act or roam switched off also freezes
    // the time left.
    if (roam && !held_ && (actLeft_ -= dt) <= 0) {
        // The next idle act: never the same twice in a row.
        const DogAct acts[] = {DogAct::Wag, DogAct::Sit, DogAct::Sniff};
        DogAct next = acts[IdleRandom::Of(runtime()).Range(0, 3)];
        // The array follows the enum's first three values, so an act doubles as its index. With
        // Sit (1) showing and Sit drawn, (1 + 1) % 3 = 2 gives Sniff.
        if (next == act_) next = acts[(int(next) + 1) % 3];
        SetAct(next);
    }
    // Blinks (sleep keeps the eyes shut).
    if (act_ != DogAct::Sleep) {
        // The wait for the next blink does not run while the eyes are shut, so the 2 to 6 seconds
        // count from their opening.
        if (shutLeft_ > 0) {
            if ((shutLeft_ -= dt) <= 0) rig_->SetEyesClosed(false);
        } else if ((blinkIn_ -= dt) <= 0) {
            blinkIn_ = IdleRandom::Of(runtime()).Range(2.f, 6.f);
            shutLeft_ = 0.14f;
            rig_->SetEyesClosed(true);
        }
    } else if (!rig_->eyesClosed()) {
        rig_->SetEyesClosed(true);
    }
    Pose(dt);
}

// Every act is a pose blended in over a quarter second from wherever the dog was.
void DogIdle::Pose(float dt) {
    phase_ += dt;
    // Grows by 4 a second and is full after 0.25 s. Until then each frame covers that share of the
    // distance left; at 1 the joint sits exactly on its target and follows the sines directly.
    blend_ = std::min(1.f, blend_ + dt * 4);
    auto rot = [&](const char* joint, float target) {
        // Joints are tried before pieces, so one call serves both the named joints and the
        // separate leg pieces; a name found in neither is skipped.
        if (engine::GameObject* j = rig_->Joint(joint)) {
            float& r = j->transform.localRotation;
            r += (target - r) * blend_;
        } else if (engine::GameObject* p = rig_->Piece(joint)) {
            float& r = p->transform.localRotation;
            r += (target - r) * blend_;
        }
    };
    const float wag = std::sin(phase_ * kTau * 3.f) * 22;
    float tail = 0, body = 0, head = 0, legSwing = 0;
    bool sitting = false;
    float drop = 0;  // how far the body lies down (world units)
    switch (act_) {
        case DogAct::Wag: tail = wag; head = std::sin(phase_ * kTau * 0.5f) * 4; break;
        case DogAct::Sit:
            sitting = true;
            body = 22;
            head = -14;
            tail = wag * 0.4f;
            break;
        case DogAct::Sniff: head = -22 + std::sin(phase_ * kTau * 2.5f) * 4; tail = wag * 0.3f; break;
        case DogAct::Walk: legSwing = std::sin(phase_ * kTau * 2.f) * 20; tail = wag * 0.7f; break;
        case DogAct::Sleep:
            head = -10;
            drop = 0.9f * rig_->scale();
            sitting = true;
            break;
    }
    rot("Tail", tail);
    rot("Body", body);
    rot("Head", head);
    // Diagonal pairs swing together, near front with far back, against the other pair. Outside
    // Walk the swing is 0, which eases the legs straight again.
    rot("leg_front", legSwing);
    rot("leg_back", -legSwing);
    rot("leg_front_far", -legSwing);
    rot("leg_back_far", legSwing);
    // Shapes that cannot be reached by turning are swapped at once, not blended: the haunch stands
    // in for the back legs, and sleep hides the front ones too.
    if (engine::GameObject* h = rig_->Piece("haunch")) h->SetActive(sitting);
    for (const char* leg : {"leg_back", "leg_back_far"})
        if (engine::GameObject* l = rig_->Piece(leg)) l->SetActive(!sitting);
    for (const char* leg : {"leg_front", "leg_front_far"})
        if (engine::GameObject* l = rig_->Piece(leg)) l->SetActive(act_ != DogAct::Sleep);
    if (engine::GameObject* b = rig_->Joint("Body")) {
        float& y = b->transform.localPosition.y;
        // At framing 40 the scale is 0.4, so the hips rest at 140 * 0.4 / 100 = 0.56 world units;
        // sleep's drop of 0.36 leaves them at 0.20.
        const float rest = (460 - 320) * rig_->scale() / 100.f;  // the hips' height above the ground
        y += (rest - drop - y) * blend_;
    }
}

}  // namespace game
