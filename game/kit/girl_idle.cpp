#include "game/kit/girl_idle.h"
#include "game/kit/idle_random.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/runtime.h"
#include "game/kit/character_rig.h"

namespace game {

GirlIdle::GirlIdle() {
    Field("blinkMin", &blinkMin);
    Field("blinkMax", &blinkMax);
    Field("blinkLength", &blinkLength);
    Field("breathPeriod", &breathPeriod);
    Field("breathDepth", &breathDepth);
    Field("lookAtPointer", &lookAtPointer);
    Field("maxTilt", &maxTilt);
    FieldGetter("nextBlinkIn", [this] { return engine::Json(nextBlink_); });
    FieldGetter("blinks", [this] { return engine::Json(blinks_); });
}

void GirlIdle::ScheduleBlink() {
    nextBlink_ = IdleRandom::Of(runtime()).Range(std::min(blinkMin, blinkMax), std::max(blinkMin, blinkMax));
}

void GirlIdle::Start() {
    rig_ = gameObject().GetComponent<CharacterRig>();
    ScheduleBlink();
}

void GirlIdle::Update() {
    if (!rig_ || !rig_->built()) return;
    const float dt = runtime().time.deltaTime;

    // Blinks: shut for a moment, then open; none while an expression holds her face.
    // The interval runs from one blink's start to the next.
    nextBlink_ -= dt;
    if (shutLeft_ > 0) {
        shutLeft_ -= dt;
        if (shutLeft_ <= 0 && !rig_->expressing()) rig_->SetEyesClosed(false);
    } else if (nextBlink_ <= 0) {
        ScheduleBlink();
        if (!rig_->expressing()) {
            rig_->SetEyesClosed(true);
            shutLeft_ = blinkLength;
            ++blinks_;
        }
    }

    // Breathing: the upper body (head, arms, torso) rises a little from the hips. A rise, not a stretch:
    // moved sprites still draw 1:1, where scaled ones would cost the software renderer a scaled copy each.
    if (engine::GameObject* upper = rig_->Joint("Upper")) {
        if (!breathRestKnown_) upper_ = upper->transform.localPosition.y, breathRestKnown_ = true;
        breath_ = std::fmod(breath_ + dt / std::max(0.5f, breathPeriod), 1.f);
        const float k = 0.5f - 0.5f * std::cos(breath_ * 6.2831853f);
        // breathDepth of the upper body's height (hips to crown, 750 layout units), in world units
        upper->transform.localPosition.y = upper_ + breathDepth * 750.f * rig_->scale() / 100.f * k;
    }

    // Looking toward the finger (the dragged tool is under it).
    engine::Vec2 wantGaze{};
    float wantTilt = 0;
    const auto& in = runtime().input;
    if (lookAtPointer && in.RawMouseButton()) {
        if (engine::Camera* cam = engine::Camera::main()) {
            engine::Vec3 p = cam->ScreenToWorldPoint({in.mousePosition().x, in.mousePosition().y, 0});
            engine::Vec3 eyes = rig_->LayoutToWorld({500, 342});
            engine::Vec2 d{p.x - eyes.x, p.y - eyes.y};
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            if (len > 1e-3f) {
                const float reach = std::min(1.f, len / 2.f);  // far away: the whole way
                wantGaze = {d.x / len * maxGaze * reach, -d.y / len * maxGaze * reach};
                wantTilt = -d.x / len * maxTilt * reach;
            }
        }
    }
    const float ease = std::min(1.f, dt * 10);
    gaze_ = {gaze_.x + (wantGaze.x - gaze_.x) * ease, gaze_.y + (wantGaze.y - gaze_.y) * ease};
    tilt_ += (wantTilt - tilt_) * ease;
    rig_->SetGaze(gaze_);
    if (engine::GameObject* head = rig_->Joint("Head")) head->transform.localRotation = tilt_;
}

}  // namespace game
