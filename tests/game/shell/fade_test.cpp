// Scene changes through the fade: the old scene stays until the black fade passes 0.95, the load runs in
// the background with its activation held, a fade-in hides its view, and bad requests are survived.
#include <fstream>
#include <thread>

#include "tests/game/shell/shell_fixture.h"

using namespace shell_test;
using engine::Vec2;

namespace {
struct FadeTest : ShellWorld {
    void SetUpScenes() {
        Boot();
        rt().SetSceneList({Scene("A", 1), Scene("B", 0)});
        rt().StartWithScene(0);
        rt().Frame();
    }
    float Alpha() { return game::FadeInOut::Instance()->image()->color.a; }
};
}  // namespace

TEST_F(FadeTest, FadeInEndsClearAndHidden) {
    SetUpScenes();
    Ui().ShowView("Custom", "Fade");
    rt().Frame();
    EXPECT_GT(Alpha(), 0.9f);
    Seconds(1.1f);
    EXPECT_FALSE(Ui().IsViewShown("Custom", "Fade"));
    EXPECT_NEAR(game::FadeInOut::Instance()->image()->color.a, 0.f, 1e-4f);
}

TEST_F(FadeTest, SceneChangesOnlyOnceNearlyBlack) {
    SetUpScenes();
    ASSERT_TRUE(game::FadeInOut::ChangeSceneTo(1));
    bool sawActivation = false;
    float alphaBefore = 0;
    for (int i = 0; i < 120 && !sawActivation; ++i) {
        alphaBefore = game::FadeInOut::Instance() ? Alpha() : alphaBefore;
        rt().Frame();
        sawActivation = rt().activeScene().buildIndex() == 1;
    }
    ASSERT_TRUE(sawActivation);
    EXPECT_GE(alphaBefore, 0.95f);  // the frame that allowed it saw the image this dark
    EXPECT_LT(alphaBefore, 1.0f);   // and the black fade had not run to its end
    // The new scene has its own fade object, fading in.
    ASSERT_NE(game::FadeInOut::Instance(), nullptr);
    EXPECT_TRUE(game::FadeInOut::Instance()->isin);
}

// A fade to clear waits at black while art the scene prepared in the background is still to be uploaded
// (the art cache does it while the black covers the screen): it starts once none is left, and after half a
// second at the most whatever is left.
TEST_F(FadeTest, FadeInWaitsAtBlackForTheScenesArt) {
    SetUpScenes();
    TempDir dir;
    for (const char* folder : {"room", "hall"}) {
        fs::create_directories(dir / "art/" + folder);
        std::ofstream(dir / "art/" + folder + "/door.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="60"><rect width="40" height="60"/></svg>)";
    }
    auto& cache = rt().Get<engine::ArtCache>();
    cache.Configure({dir / "art", "", 1});
    rt().Get<engine::Renderer>();  // coming art waits for it (without one nothing is ever uploaded)
    auto prepareInBackground = [&](const char* folder) {
        std::shared_ptr<engine::ArtSet> set;
        std::thread([&] { set = cache.Prepare(folder, 1); }).join();
        return set;
    };

    std::shared_ptr<engine::ArtSet> coming = prepareInBackground("room");
    ASSERT_TRUE(cache.HasComingArt());
    Ui().ShowView("Custom", "Fade");
    Seconds(0.3f);
    EXPECT_EQ(Alpha(), 1.f) << "black while its art is still to come";
    cache.Adopt(coming, rt().activeScene().buildIndex());  // uncovered here: its first draws upload it
    Frames(3);
    EXPECT_FALSE(cache.HasComingArt());
    EXPECT_LT(Alpha(), 1.f);
    Seconds(1.2f);
    EXPECT_FALSE(Ui().IsViewShown("Custom", "Fade"));

    std::shared_ptr<engine::ArtSet> neverUp = prepareInBackground("hall");
    Ui().ShowView("Custom", "Fade");
    Seconds(0.4f);
    EXPECT_EQ(Alpha(), 1.f);
    Seconds(0.2f);
    EXPECT_LT(Alpha(), 1.f) << "half a second at the most";
    EXPECT_TRUE(cache.HasComingArt());
}

TEST_F(FadeTest, LeaveGoesToTheConfiguredTarget) {
    Boot();
    rt().SetSceneList({Scene("Hub", 0), Scene("Level", 0)});
    rt().StartWithScene(1);
    rt().Frame();
    game::FadeInOut::Leave();
    Seconds(1.2f);
    EXPECT_EQ(rt().activeScene().buildIndex(), 0);
}

TEST_F(FadeTest, ChangeAskedDuringFadeInIsNotLost) {
    SetUpScenes();
    Ui().ShowView("Custom", "Fade");  // the scene's own fade-in
    Seconds(0.3f);
    game::FadeInOut::ChangeSceneTo(1);  // the view is still shown: showing it again changes nothing
    Seconds(1.5f);
    EXPECT_EQ(rt().activeScene().buildIndex(), 1);
}

TEST_F(FadeTest, RepeatedRequestsLoadOnce) {
    SetUpScenes();
    game::FadeInOut::ChangeSceneTo(1);
    rt().Frame();
    auto first = game::FadeInOut::Instance()->async;
    for (int i = 0; i < 5; ++i) {
        game::FadeInOut::ChangeSceneTo(0);  // taps during the fade
        rt().Frame();
    }
    EXPECT_EQ(game::FadeInOut::Instance()->async, first);
    Seconds(1.2f);
    EXPECT_EQ(rt().activeScene().buildIndex(), 1);
}

TEST_F(FadeTest, TargetOutsideTheBuildListStays) {
    SetUpScenes();
    game::FadeInOut::ChangeSceneTo(42);
    Seconds(1.5f);
    EXPECT_EQ(rt().activeScene().buildIndex(), 0);
    EXPECT_FALSE(Ui().IsViewShown("Custom", "Fade"));  // faded back in, nothing left dark
}

TEST_F(FadeTest, WithoutFadeObjectTheRequestIsDropped) {
    Boot();
    rt().SetSceneList({{"Bare", nullptr, [](engine::Scene&, std::shared_ptr<void>) { Camera(); }}});
    rt().StartWithScene(0);
    EXPECT_FALSE(game::FadeInOut::ChangeSceneTo(0));
}
