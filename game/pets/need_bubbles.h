// The need bubbles of a pet: water (DrinkBubble), food (EatBubble) and sleep (SleepBubble). The pet
// shows one when it asks; a tap on it (a ray at the finger, 15 deep, layer 8 only) starts one care
// sequence, however often it is tapped meanwhile:
//   1. the pet turns to the bubble's spot, walks there in 1.5 s;
//   2. on arrival it is paid M x 5 coins through its own coin: at once if that coin is still flying
//      (restarting the flight with the new amount), else one second later;
//   3. food and water: it turns to its bowl and laps ("DogEat", "dog licking"); two seconds later it
//      may walk and ask again (a bark). Sleep: it lies down on its bed ("DogSleep"), its countdown
//      shows, and the moment is stored (pet1Sleep, pet1ticks, "date1"; pet 2 alike);
//   4. the bubble goes off.
// A payment still waiting for its second when the yard ends (the player left right after the dog
// arrived) is paid at once, as the kit's coin settles a flight cut short: the need was cared for.
// A bubble belongs to the Pet on its grandparent (the pet's object, two levels up). A care sequence
// that starts while the pet is still on a wander walk ends that walk where the pet is, so the walk
// cannot pull the pet away from its bowl or bed afterwards.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/behaviour.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

namespace game {

class CountDownBubble;
class Pet;

class NeedBubble : public engine::Behaviour {
public:
    engine::BoxCollider2D* b2d = nullptr;
    bool isclick = false;
    engine::Transform* toolLocation = nullptr;

    static constexpr float kWalkSeconds = 1.5f;
    static constexpr float kPayDelay = 1.f;
    static constexpr float kCareSeconds = 2.f;
    static constexpr float kRayDistance = 15.f;
    static constexpr int kBubbleMask = 1 << 8;
    static constexpr int32_t kCoins = 5;  // x M

    void Update() override;
    void OnDestroy() override;

    // The Pet this bubble belongs to (on the grandparent), or null.
    Pet* pet() const;
    // Starts the care sequence (the tap does this).
    virtual void Care() = 0;

protected:
    // Turns, walks the pet to `spot` in 1.5 s and calls `arrive` there.
    void WalkPet(engine::Transform* spot, std::function<void()> arrive);
    // M x 5 now when the pet's coin flies, else one second from now.
    void Pay();

private:
    int pendingPayments_ = 0;  // payments waiting for their second
};

// The food and water bubbles differ only in the spot they send the pet to.
class BowlBubble : public NeedBubble {
public:
    void Care() override;

protected:
    virtual engine::Transform* Spot() const = 0;

private:
    void Arrive();
};

class DrinkBubble : public BowlBubble {
public:
    engine::Transform* drinkLoaction = nullptr;

    DrinkBubble();
    const char* TypeName() const override { return "DrinkBubble"; }
    void Start() override;

protected:
    engine::Transform* Spot() const override { return drinkLoaction; }
};

class EatBubble : public BowlBubble {
public:
    engine::Transform* eatLocation = nullptr;

    EatBubble();
    const char* TypeName() const override { return "EatBubble"; }

protected:
    engine::Transform* Spot() const override { return eatLocation; }
};

class SleepBubble : public NeedBubble {
public:
    engine::Transform* sleepLocation = nullptr;
    CountDownBubble* countDownBubble = nullptr;

    SleepBubble();
    const char* TypeName() const override { return "SleepBubble"; }
    void Care() override;

private:
    void Arrive();
};

// M x 5: the coin unit of the last hub (1 before any hub ran) times five.
int32_t NeedReward();

}  // namespace game
