// DogRig: one of the girl's two dogs put together from the character art (character/dogs/dogN_*, a side
// view facing right, drawn on one 600 x 480 layout), and the animations the yard plays on it.
//
// The component sits on the dog's body sprite, which is the rig's root: the body's pivot is its layout
// anchor (280, 290), the point the pet stands for. At Awake it adds the other pieces as children, each at
// its anchor (its joint) so that it turns about that joint: the tail, the legs (the far pair drawn again
// 14 units back and darker), the head with the eyes and ears. Sorting orders follow the art's back to
// front order from `baseOrder` on.
//
// The animator controller (animator.h) has the yard's states: "DogIdle" (breathing, a wag, blinks),
// "DogWalk 0" (the walk cycle), "DogPull" (held up: legs dangling, tail down, looking up), "DogEat"
// (head down lapping, tail wagging), "DogSleep" (lying down, eyes shut, slow breaths) and "DogWalk" (the
// stretch on waking, then idle); bools "Pull" and "Walk". Every clip keys every joint, so a cross-fade
// always lands on a whole pose. At Awake a dog whose Pet object's animator has no controller gives it this
// one. The walk hands back to idle when "Walk" turns false, the stretch and the
// meal after they have played, the dangling when "Pull" turns false.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"

namespace engine {
struct AnimatorController;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DogRig : public engine::Behaviour {
public:
    std::string dog = "dog1";   // "dog1" (floppy ears) or "dog2" (pointed ears)
    int32_t framing = 70;       // percent of the art's authored size
    int32_t baseOrder = 0;      // sorting order of the rearmost piece
    std::string eyeName;        // the open eyes' object name ("" : "eyes")

    DogRig();
    const char* TypeName() const override { return "DogRig"; }
    void Awake() override;

    // Adds the pieces (once; Awake calls it). A scene builder may call it early to refer to the pieces.
    void Build();
    // The pieces, once built.
    engine::SpriteRenderer* eyes() const { return eyes_; }
    bool built() const { return built_; }

    // The art folder of a framing: "character/dogs@70".
    static std::string Folder(int32_t framing);
    // The yard's animator controller for a rig whose body object is reached at `bodyPath` from the
    // animator's object, at the given framing, with its open eyes named `eyeName` ("" : "eyes").
    static std::shared_ptr<const engine::AnimatorController> Controller(const std::string& bodyPath, int32_t framing,
                                                                        const std::string& eyeName = "");

private:
    engine::SpriteRenderer* eyes_ = nullptr;
    bool built_ = false;
};

}  // namespace game
