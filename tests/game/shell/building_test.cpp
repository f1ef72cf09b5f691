// Hub buildings: the pulse, the delayed fade, the input block, the layer filter, and taps that must not
// start a second scene change.
#include "tests/game/shell/shell_fixture.h"

using namespace shell_test;
using engine::Vec2;

namespace {
// Boots a hub with two further scenes, taps points in the world and steps simulated time to watch
// the building, the fade object and the active scene. Start must run before anything is tapped,
// and it takes a function that places the buildings. A building carries the build index it leads
// to, so 1 means the scene "One". A tap starts the pulse at once, while the fade and its load
// follow about a second later.
struct BuildingTest : ShellWorld {
    void Start(std::function<void(engine::Scene&)> extra) {
        Boot();
        rt().SetSceneList({Scene("Hub", 0, std::move(extra)), Scene("One", 0), Scene("Two", 0)});
        rt().StartWithScene(0);
        // The block is static, not part of a building, so it is cleared here; a test that wants it
        // set must do so after Start.
        game::Buliding::SetShowAddPopup(false);
        rt().Frame();
    }
    engine::GameObject& Obj(const char* n) { return *rt().Find(n); }
};
}  // namespace

TEST_F(BuildingTest, PulseThenFade) {
    Start([](engine::Scene&) { Building("House", {0, 0}, 1); });
    TapWorld({0.2f, 0.1f});  // press frame + release frame
    EXPECT_EQ(Obj("House").GetComponent<engine::SpriteRenderer>()->sortingOrder, 3);
    // The tap has already used two frames, so subtracting them puts this check 0.5 s after the
    // press, near the peak of the pulse.
    Seconds(0.5f - 2.f / 60.f);
    EXPECT_NEAR(Obj("House").transform.localScale.x, 1.2f, 0.02f);
    Seconds(0.45f);
    EXPECT_FALSE(game::FadeInOut::Instance()->isLeaving());
    // This step goes from about 0.95 s to 1.05 s, so the two checks around it pin the start of the
    // fade to one second.
    Seconds(0.1f);
    EXPECT_TRUE(game::FadeInOut::Instance()->isLeaving());
    EXPECT_NEAR(Obj("House").transform.localScale.x, 1.f, 0.02f);
    EXPECT_EQ(game::FadeInOut::Instance()->sceneIndex, 1);
    Seconds(1.2f);
    EXPECT_EQ(rt().activeScene().buildIndex(), 1);
}

TEST_F(BuildingTest, IgnoredTaps) {
    struct Case {
        const char* what;
        Vec2 at;
        int layer;
        bool blocked;
    };
    const Case cases[] = {
        {"while blocked", {0, 0}, 0, true},
        {"beside it", {3, 3}, 0, false},
        {"on another layer", {0, 0}, 8, false},
    };
    for (const Case& c : cases) {
        const int layer = c.layer;
        Start([layer](engine::Scene&) { Building("House", {0, 0}, 1, layer); });
        game::Buliding::SetShowAddPopup(c.blocked);
        TapWorld(c.at);
        EXPECT_FALSE(Obj("House").GetComponent<game::Buliding>()->isPulsing()) << c.what;
        Seconds(1.5f);
        EXPECT_EQ(rt().activeScene().buildIndex(), 0) << c.what;
    }
}

TEST_F(BuildingTest, FrontBuildingTakesTheTap) {
    Start([](engine::Scene&) {
        Building("Back", {0, 0}, 1).gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder = 0;
        Building("Front", {0.5f, 0}, 2).gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder = 1;
    });
    // The point is 0.2 from the centre of "Back" and 0.3 from "Front", so the higher sorting order
    // has to win over the nearer centre.
    TapWorld({0.2f, 0});
    EXPECT_TRUE(Obj("Front").GetComponent<game::Buliding>()->isPulsing());
    EXPECT_FALSE(Obj("Back").GetComponent<game::Buliding>()->isPulsing());
}

TEST_F(BuildingTest, DoubleTapsAndSecondBuildingStartNothingMore) {
    Start([](engine::Scene&) {
        Building("One", {-2, 0}, 1);
        Building("Two", {2, 0}, 2);
    });
    TapWorld({-2, 0});
    Seconds(0.2f);
    TapWorld({-2, 0});  // the same building again
    TapWorld({2, 0});   // another one during the pulse
    EXPECT_FALSE(Obj("Two").GetComponent<game::Buliding>()->isPulsing());
    Seconds(1.0f);
    ASSERT_TRUE(game::FadeInOut::Instance()->isLeaving());
    // Kept to compare identity: a second load would put another operation in its place.
    auto load = game::FadeInOut::Instance()->async;
    TapWorld({2, 0});  // during the fade-out
    EXPECT_FALSE(Obj("Two").GetComponent<game::Buliding>()->isPulsing());
    EXPECT_EQ(game::FadeInOut::Instance()->async, load);
    Seconds(1.2f);
    EXPECT_EQ(rt().activeScene().buildIndex(), 1);
}

TEST_F(BuildingTest, PopupHoldersStackOnTheBlock) {
    Start({});
    game::Buliding::HoldBlock();
    game::Buliding::HoldBlock();
    game::Buliding::ReleaseBlock();
    EXPECT_TRUE(game::Buliding::isShowAddPopup());  // one popup still open
    game::Buliding::ReleaseBlock();
    EXPECT_FALSE(game::Buliding::isShowAddPopup());
    game::Buliding::ReleaseBlock();  // closed twice: stays lifted, no underflow
    // The holds went 2, 1, 0 and stayed at 0. Had the extra release gone to -1, this hold would
    // only reach 0 and the block would stay off.
    game::Buliding::HoldBlock();
    EXPECT_TRUE(game::Buliding::isShowAddPopup());
}
