// Animator: default state, bools and triggers driving transitions (as the pets use them), exit times,
// cross-fades blending tracks, sprite tracks, child paths, the enabled flag, and Inspect.
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// A pet-like controller: idle bobs, walk moves x, sleep lies down; Walk/Pull bools, Eat trigger.
std::shared_ptr<AnimatorController> PetController(SpriteRef a, SpriteRef b) {
    auto c = std::make_shared<AnimatorController>();
    AnimClip idle;
    idle.length = 1;
    idle.floats.push_back({"", AnimProperty::PositionY, {{0, 0}, {0.5f, 0.2f}, {1, 0}}});
    idle.sprites.push_back({"", {{0, a}}});
    AnimClip walk;
    walk.length = 0.4f;
    walk.floats.push_back({"", AnimProperty::PositionY, {{0, 1}, {0.4f, 1}}});
    walk.floats.push_back({"Tail", AnimProperty::Rotation, {{0, -20}, {0.2f, 20}, {0.4f, -20}}});
    walk.sprites.push_back({"", {{0, a}, {0.2f, b}}});
    AnimClip eat;
    eat.length = 0.5f;
    eat.loop = false;
    eat.floats.push_back({"", AnimProperty::ColorG, {{0, 0}, {0.5f, 0}}});
    AnimClip sleep;
    sleep.floats.push_back({"", AnimProperty::ScaleY, {{0, 0.5f}}});
    sleep.floats.push_back({"", AnimProperty::PositionY, {{0, 1}}});
    c->states = {{"DogIdle", idle}, {"DogWalk 0", walk}, {"DogEat", eat}, {"DogSleep", sleep}};
    c->bools = {"Walk", "Pull"};
    c->triggers = {"Eat"};
    c->transitions = {
        {"DogIdle", "DogWalk 0", {{"Walk", ConditionKind::IfTrue}}, false, 1, 0},
        {"DogWalk 0", "DogIdle", {{"Walk", ConditionKind::IfFalse}}, false, 1, 0},
        {"", "DogEat", {{"Eat", ConditionKind::Trigger}}, false, 1, 0},
        {"DogEat", "DogIdle", {}, true, 1.0f, 0},
    };
    return c;
}

class AnimatorTest : public RenderFixture {
protected:
    SpriteRef a = Solid(4, 4, {255, 0, 0, 255}), b = Solid(4, 4, {0, 0, 255, 255});
    GameObject& pet = rt.CreateObject("pet1");
    GameObject& tail = rt.CreateObject("Tail", &pet.transform);
    SpriteRenderer& sr = pet.AddComponent<SpriteRenderer>();
    Animator* anim = nullptr;
    void SetUp() override {
        anim = &pet.AddComponent<Animator>();
        anim->controller = PetController(a, b);
        rt.Frame();  // Start: enters the default state
    }
    void Run(float seconds) {
        for (int n = int(std::lround(seconds / 0.01f)); n > 0; --n) rt.Frame(0.01f);
    }
};

}  // namespace

TEST_F(AnimatorTest, StartsInTheFirstStateAndPlaysItsTracks) {
    EXPECT_EQ(anim->currentState(), "DogIdle");
    Run(0.24f);  // 0.25 s in after the first frame
    EXPECT_NEAR(pet.transform.localPosition.y, 0.1f, 0.01f);
    EXPECT_EQ(sr.sprite, a);
    Run(1.0f);  // loops
    EXPECT_NEAR(pet.transform.localPosition.y, 0.1f, 0.02f);
}

TEST_F(AnimatorTest, BoolsDriveTransitions) {
    anim->SetBool("Walk", true);
    rt.Frame(0.01f);
    EXPECT_EQ(anim->currentState(), "DogWalk 0");
    Run(0.1f);
    EXPECT_NEAR(tail.transform.localRotation, 0, 2.5f);  // a child track by path, half way -20 -> 20
    Run(0.15f);
    EXPECT_EQ(sr.sprite, b);  // the walk cycle's second frame
    anim->SetBool("Walk", false);
    rt.Frame(0.01f);
    EXPECT_EQ(anim->currentState(), "DogIdle");
}

TEST_F(AnimatorTest, TriggersFireOnceAndExitTimeReturns) {
    anim->SetTrigger("Eat");
    Json j;
    anim->Inspect(j);
    EXPECT_EQ(j["triggers"], Json::array({"Eat"}));
    rt.Frame(0.01f);
    EXPECT_EQ(anim->currentState(), "DogEat");
    EXPECT_NEAR(sr.color.g, 0, 1e-5);
    Run(0.2f);
    EXPECT_EQ(anim->currentState(), "DogEat");  // consumed: the any-state transition did not restart it
    Run(0.4f);
    EXPECT_EQ(anim->currentState(), "DogIdle");  // exit time 1 reached
    Run(0.1f);
    anim->Inspect(j);
    EXPECT_TRUE(j["triggers"].empty());
    // A trigger waits until a transition can use it.
    anim->ResetTrigger("Eat");
    rt.Frame(0.01f);
    EXPECT_EQ(anim->currentState(), "DogIdle");
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoTheNamedState) {
    pet.transform.localPosition.y = 0;
    anim->Play("DogIdle");
    anim->CrossFade("DogSleep", 0.2f);
    EXPECT_TRUE(anim->inTransition());
    Run(0.1f);
    // Idle at 0.1 s is y 0.04, sleep is y 1: half way through the fade.
    EXPECT_NEAR(pet.transform.localPosition.y, 0.52f, 0.06f);
    EXPECT_NEAR(pet.transform.localScale.y, 0.5f, 1e-5);  // a track only the new state has applies at once
    Run(0.15f);
    EXPECT_FALSE(anim->inTransition());
    EXPECT_NEAR(pet.transform.localPosition.y, 1, 1e-4);
    EXPECT_EQ(anim->currentState(), "DogSleep");
    // Unknown states are refused with a warning and change nothing.
    size_t since = Log::Count();
    anim->CrossFade("DogFly", 0.1f);
    EXPECT_EQ(anim->currentState(), "DogSleep");
    EXPECT_GT(Log::Count(), since);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStill) {
    anim->SetEnabled(false);
    anim->SetBool("Walk", true);
    Run(0.3f);
    EXPECT_EQ(anim->currentState(), "DogIdle");
    Json j;
    anim->Inspect(j);
    EXPECT_EQ(j["enabled"], false);
    EXPECT_EQ(j["state"], "DogIdle");
    EXPECT_EQ(j["bools"]["Walk"], true);
    anim->SetEnabled(true);
    rt.Frame(0.01f);
    EXPECT_EQ(anim->currentState(), "DogWalk 0");
}
