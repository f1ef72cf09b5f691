// DogIdle: a dog's life on a CharacterRig of a dog. Idle, it moves from one small act to the next, each
// lasting a few seconds drawn from the seeded random source: wagging (the tail swings), sitting (the body
// tilts up about the hips and the back legs fold), sniffing (the head dips to the ground and back). It
// blinks now and then. A scene may ask for a pose instead: walking (legs swing, tail wags) or sleeping
// (eyes shut, head down, lying), which the pet yard's animations use.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace game {

class CharacterRig;

enum class DogAct { Wag, Sit, Sniff, Walk, Sleep };

class DogIdle : public engine::Behaviour {
public:
    float actMin = 2.5f, actMax = 5;  // seconds per idle act
    bool roam = true;                 // pick idle acts by itself (false: stay in the act set last)

    DogIdle();
    const char* TypeName() const override { return "DogIdle"; }
    void Start() override;
    void Update() override;

    // Sets the act now; Walk and Sleep hold until another act is set (roaming stops meanwhile).
    void SetAct(DogAct act);
    DogAct act() const { return act_; }
    static const char* ActName(DogAct act);

private:
    CharacterRig* rig_ = nullptr;
    DogAct act_ = DogAct::Wag;
    float actLeft_ = 0, phase_ = 0, blend_ = 0, blinkIn_ = 3, shutLeft_ = 0;
    bool held_ = false;
    void Pose(float dt);
};

}  // namespace game
