// Pet: one of the two dogs of the yard (Pet1, Pet2). A pet waits walkInterval seconds, then walks for 3 s
// to a random walking point of the yard that neither pet holds; after bubbleInvterVal seconds counted
// while no bubble shows it asks for food, water or sleep with one of its need bubbles and stands still
// until that need is cared for. The player can pick it up (a bark; it dangles, "DogPull") and drag it
// inside the band between the heights of `top` and `buttom`. A sleeping pet does nothing until its
// countdown ends. A pet the save record does not own is switched off at scene start; one the record says
// is asleep starts asleep at sleepPosition with its countdown showing.
//
// Picking a pet up stops that pet's own walk and nothing else: the other pet's walk, the coins in flight,
// the care sequences' timers and the bubbles' bobbing all go on.
//
// Facing: orientation 0 looks towards smaller x, 180 towards larger x. The engine draws in the plane, so
// the 180-degree turn about the vertical axis mirrors the pet's rig (its art, `rig`) left to right; the
// bubbles above it are not mirrored, so their pictures and the countdown's text stay readable.
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/physics/world.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class FlyToUI;

class Pet : public engine::Behaviour {
public:
    engine::Animator* animator = nullptr;
    bool isdrag = false;
    engine::BoxCollider2D* b2d = nullptr;
    engine::RaycastHit2D hit2d;
    engine::Transform* top = nullptr;
    engine::Transform* buttom = nullptr;
    bool iswalk = true;
    int32_t currentPointIndex = 0;
    float walkInterval = 3;
    float walkTime = 0;
    bool isbubble = false;
    float bubbleInvterVal = 11;
    float bubbleTime = 0;
    bool isSleep = false;
    engine::Transform* sleepPosition = nullptr;
    int32_t index = 1;
    engine::GameObject* eatBubble = nullptr;
    engine::GameObject* drinkBubble = nullptr;
    engine::GameObject* sleepBubble = nullptr;
    engine::GameObject* countDownBubble = nullptr;
    FlyToUI* coin = nullptr;

    // The art that mirrors when the pet turns (null: the pet's own object), and the art's own facing.
    engine::Transform* rig = nullptr;
    bool rigFacesRight = false;  // the art as drawn looks towards larger x (the character dogs do)
    float rotationY = 0;         // 0 or 180 (degrees about the vertical axis)

    static constexpr float kWalkSeconds = 3.f;
    static constexpr float kFadeSeconds = 0.15f;  // the animator's cross-fades
    static constexpr const char* kWalkState = "DogWalk 0";
    static constexpr const char* kPullState = "DogPull";
    static constexpr const char* kIdleState = "DogIdle";
    static constexpr const char* kSleepState = "DogSleep";
    static constexpr const char* kEatState = "DogEat";
    static constexpr const char* kWakeState = "DogWalk";
    static constexpr const char* kPullBool = "Pull";
    static constexpr const char* kWalkBool = "Walk";

    Pet();
    const char* TypeName() const override { return "Pet"; }
    void Start() override;
    void Update() override;

    // Faces the 180-degree orientation when x >= the pet's own x, else orientation 0.
    void Rotate(float x);
    // Orientation 0 ("no rotation").
    void ResetRotation() { SetFacing(0); }
    void Walk(int32_t index);
    void GetMoney(int32_t money);
    void RandomBubble();
    void drag();

    // Cross-fades the pet's animator.
    void CrossFade(const char* state);
    void SetAnimBool(const char* name, bool value);
    // True while the pet's own wandering walk runs.
    bool walking() const;
    // Ends a wandering walk where the pet stands, as if it had arrived there (a care sequence takes over).
    void EndWalkHere();

private:
    void SetFacing(float degrees);
    void PickUp();
    void Release();
    void ChooseWalk();

    engine::Tween walk_;
};

}  // namespace game
