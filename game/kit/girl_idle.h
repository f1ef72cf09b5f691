// GirlIdle: the girl's idle life on a CharacterRig of the girl: she blinks at random intervals (2 to 6 s,
// drawn from the runtime's seeded random source, so a seeded run blinks at the same frames), breathes
// (a slow rise of her upper body), and while a finger is down (a tool being dragged) her eyes and head
// turn toward it, easing back when it lets go.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class CharacterRig;

class GirlIdle : public engine::Behaviour {
public:
    float blinkMin = 2, blinkMax = 6;  // seconds between blinks
    float blinkLength = 0.13f;         // seconds the eyes stay shut
    float breathPeriod = 3.4f;         // seconds per breath
    float breathDepth = 0.008f;        // how far the upper body rises at the top of a breath (of its height)
    bool lookAtPointer = true;
    float maxGaze = 7;                 // layout units the eyes move at most
    float maxTilt = 4;                 // degrees the head turns at most

    GirlIdle();
    const char* TypeName() const override { return "GirlIdle"; }
    void Start() override;
    void Update() override;

    float nextBlinkIn() const { return nextBlink_; }
    int blinks() const { return blinks_; }

private:
    CharacterRig* rig_ = nullptr;
    float nextBlink_ = 0, shutLeft_ = 0, breath_ = 0;
    int blinks_ = 0;
    engine::Vec2 gaze_{};
    float tilt_ = 0;
    float upper_ = 0;
    bool breathRestKnown_ = false;
    void ScheduleBlink();
};

}  // namespace game
