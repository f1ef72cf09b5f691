// DogRig: the dog put together from the character art, and the yard's animator states on it.
#include <algorithm>
#include <cmath>

#include "engine/render/art.h"
#include "game/pets/dog_rig.h"
#include "tests/game/pets/yard_fixture.h"

namespace {

using kittest::KitWorld;

// These point at objects made in the KitWorld passed to MakeDog, so a Dog is usable only while
// that world lives.
struct Dog {
    engine::GameObject* pet;
    game::DogRig* rig;
    engine::Animator* animator;
};

// Builds the dog as two nested objects: "Pet1" carries the Animator and its child "pet1" carries
// the DogRig. With withController false the animator's controller stays unset, which leaves it to
// the rig to supply one before this function returns.
Dog MakeDog(KitWorld& w, const char* which, bool withController = true) {
    // The art folder is set before the rig exists, because the rig's pieces are drawn from what
    // this cache finds there.
    w.rt().Get<engine::ArtCache>().Configure({std::string(GT_SOURCE_DIR) + "/content/art", ""});
    w.rt().BeginBuild();
    engine::GameObject& pet = w.rt().CreateObject("Pet1");
    auto& animator = pet.AddComponent<engine::Animator>();
    engine::GameObject& body = w.rt().CreateObject("pet1", &pet.transform);
    auto& rig = body.AddComponent<game::DogRig>();
    rig.dog = which;
    rig.eyeName = "pet1eye";
    rig.baseOrder = 20;
    // Must follow the assignment of eyeName, which is read here: the controller is made for the
    // same eye name and framing as the rig it will move.
    if (withController) animator.controller = game::DogRig::Controller("pet1", rig.framing, rig.eyeName);
    w.rt().EndBuild();
    return {&pet, &rig, &animator};
}

// The path is relative to the rig and steps down one object per slash: "head/pet1eye" is the eye
// under the head. The path is printed on failure, so a renamed piece can be recognised.
engine::Transform& Part(Dog& d, const char* path) {
    engine::Transform* t = d.rig->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t;
}

TEST(DogRig, BuildsEveryPieceFromTheCharacterArtAtItsJoint) {
    for (const char* which : {"dog1", "dog2"}) {
        SCOPED_TRACE(which);
        KitWorld w;
        Dog d = MakeDog(w, which);
        auto& art = w.rt().Get<engine::ArtCache>();
        // The message is evaluated only when the expectation fails, so front() is not reached
        // while the list is empty.
        EXPECT_TRUE(art.missing().empty()) << art.missing().front();
        const auto sprites = d.rig->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
        EXPECT_EQ(sprites.size(), 11u);
        // MakeDog sets baseOrder to 20, and it is the floor for the pieces' orders, not the order
        // of each piece.
        for (auto* s : sprites) EXPECT_GE(s->sortingOrder, 20);
        EXPECT_EQ(d.rig->eyes()->gameObject().name, "pet1eye");
        EXPECT_EQ(d.rig->eyes()->gameObject().transform.parent()->gameObject().name, "head");
        // The head turns about the neck: layout (420, 250) from the body's (280, 290), at 70 %.
        const engine::Vec3 neck = Part(d, "head").localPosition;
        // 420 - 280 = 140 layout units to the right. At 70 % and a hundredth of a unit each, that
        // gives 0.98.
        EXPECT_NEAR(neck.x, 140 * 0.007f, 1e-4f);
        // Layout y grows downward and world y upward, so the difference is taken the other way
        // round: 290 - 250 = 40, or 0.28 above the body.
        EXPECT_NEAR(neck.y, 40 * 0.007f, 1e-4f);
    }
}

TEST(DogRig, TheYardsStatesMoveTheJoints) {
    struct Case {
        const char* state;
        const char* part;
        bool eyesShut;
    };
    const Case cases[] = {
        {"DogWalk 0", "legFront", false},
        {"DogPull", "tail", false},
        {"DogEat", "head", false},
        {"DogSleep", "legBack", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        KitWorld w;
        Dog d = MakeDog(w, "dog1");
        w.Frames(2);
        EXPECT_EQ(d.animator->currentState(), "DogIdle") << "the first state is the default";
        const float before = Part(d, c.part).localRotation;
        d.animator->CrossFade(c.state, 0.1f);
        // The walk is held by its bool: the hand-back test below sees "DogWalk 0" fall to idle
        // within two frames once Walk is false. The bool is therefore set together with the
        // cross-fade, before a frame runs.
        if (std::string(c.state) == "DogWalk 0") d.animator->SetBool("Walk", true);
        if (std::string(c.state) == "DogPull") d.animator->SetBool("Pull", true);
        float moved = 0;
        // Takes the largest swing over half a second (30 frames at 60 a second). A joint that
        // swings to and fro could be close to its starting angle in the last frame, so one sample
        // at the end would prove little.
        for (int f = 0; f < 30; ++f) {
            w.Frames(1);
            moved = std::max(moved, std::fabs(Part(d, c.part).localRotation - before));
        }
        EXPECT_EQ(d.animator->currentState(), c.state);
        EXPECT_GT(moved, 8.f);
        // Open and closed eyes are two sprites that swap by alpha. Checking both catches a state
        // that shows the two at once or neither.
        const float open = Part(d, "head/pet1eye").gameObject().GetComponent<engine::SpriteRenderer>()->color.a;
        const float shut = Part(d, "head/eyesClosed").gameObject().GetComponent<engine::SpriteRenderer>()->color.a;
        EXPECT_NEAR(open, c.eyesShut ? 0 : 1, 1e-3f);
        EXPECT_NEAR(shut, c.eyesShut ? 1 : 0, 1e-3f);
    }
}

TEST(DogRig, GivesItsPetsAnimatorTheYardsControllerWhenItHasNone) {
    KitWorld w;
    Dog d = MakeDog(w, "dog1", false);
    // No frame has run yet, so the controller has to be in place by the end of the build. The
    // assertion stops the test here because the loop below reads through the pointer.
    ASSERT_NE(d.animator->controller, nullptr);
    for (const char* s : {"DogIdle", "DogWalk 0", "DogPull", "DogEat", "DogSleep", "DogWalk"})
        EXPECT_NE(d.animator->controller->Find(s), nullptr) << s;
    d.animator->CrossFade("DogSleep", 0.1f);
    // Half a second is well past the 0.1 s fade, so the closed eyes must have reached full alpha.
    w.Run(0.5f);
    EXPECT_EQ(Part(d, "head/eyesClosed").gameObject().GetComponent<engine::SpriteRenderer>()->color.a, 1)
        << "its tracks reach this rig's pieces";
}

TEST(DogRig, WalkPullMealAndStretchHandBackToIdle) {
    KitWorld w;
    Dog d = MakeDog(w, "dog2");
    w.Frames(1);
    d.animator->SetBool("Walk", true);
    d.animator->CrossFade("DogWalk 0", 0.1f);
    w.Run(1);
    EXPECT_EQ(d.animator->currentState(), "DogWalk 0");
    d.animator->SetBool("Walk", false);
    w.Frames(2);
    EXPECT_EQ(d.animator->currentState(), "DogIdle");
    d.animator->CrossFade("DogEat", 0.1f);
    // The two runs bracket the meal's end: still eating at 1.9 s, back in idle at 2.1 s.
    w.Run(1.9f);
    EXPECT_EQ(d.animator->currentState(), "DogEat");
    w.Run(0.2f);
    EXPECT_EQ(d.animator->currentState(), "DogIdle") << "the meal lasts the need's two seconds";
    // "DogWalk" is a different state from "DogWalk 0": no bool is set for it here, and it ends by
    // itself within 1.3 s.
    d.animator->CrossFade("DogWalk", 0.1f);
    w.Run(1.3f);
    EXPECT_EQ(d.animator->currentState(), "DogIdle") << "the stretch after waking";
}

}  // namespace
