// PetManager: the controller of the pet yard. It opens the yard (fade in, "Level Start" and "SubUI
// Enter" with "pet", the yard's music and a bark, the top bar), keeps the home button bound to the
// leave handler (re-wired every frame), owns the yard's four walking points with the flags of the points
// a pet stands on or walks to, and orders the two pets' drawing every frame by their height on screen:
// the pet that stands higher goes to the sorting layer "PetForward", the other to "PetBack" (equal
// heights put pet 2 on "PetForward"). The project draws "PetForward" behind "PetBack", so the pet nearer
// the bottom of the screen, nearer the player, is drawn in front.
//
// The body and eye sprites (pet1, pet1eye ...) carry the layer; every other sprite below the body's
// object (the legs, tail and ears of the dog's rig) follows its body, so a dog is never drawn half in
// front of the other. The rig's sprites are gathered once, at scene start.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Button;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class PetManager : public engine::Behaviour {
public:
    // The running yard controller (set when its scene starts), or null.
    static PetManager* instance();

    std::vector<bool> isStayList;
    std::vector<engine::Transform*> PointList;
    engine::Button* homeButton = nullptr;
    engine::SpriteRenderer* pet1 = nullptr;
    engine::SpriteRenderer* pet1eye = nullptr;
    engine::SpriteRenderer* pet2 = nullptr;
    engine::SpriteRenderer* pet2eye = nullptr;

    static constexpr const char* kForward = "PetForward";
    static constexpr const char* kBack = "PetBack";

    PetManager();
    const char* TypeName() const override { return "PetManager"; }
    void Start() override;
    void Update() override;

    // The home button's handler: fade to the hub, nothing paid, the pets left as they are.
    void OnLeave();
    // The depth order of this frame (Update runs it).
    void SortPets();

private:
    void WireHome();
    static std::vector<engine::SpriteRenderer*> RigOf(engine::SpriteRenderer* body, engine::SpriteRenderer* eye);

    std::vector<engine::SpriteRenderer*> rig1_, rig2_;
};

}  // namespace game
