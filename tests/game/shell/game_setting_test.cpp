// Start-up: the loading view and the block at the first hub start of a process, the top bar and the
// fade-in at later ones, the mixer from the record, and the tuning values that outlive the hub.
#include "tests/game/shell/shell_fixture.h"

using namespace shell_test;

namespace {
// Builds a hub with a loading view, a top bar and a start-up object, then checks which views are
// shown, the block and the mixer after the first frame. ViewRoot gives a view its own canvas and
// registers it hidden, so a view seen later was shown by the code under test. Whether a start
// counts as the first is static state that the first hub start uses up, so the later-start test
// leaves the hub and comes back within one boot. The panorama test stands apart with its own
// runtime and screen size.
engine::GameObject& ViewRoot(const std::string& category, const std::string& name) {
    engine::Runtime& r = engine::Runtime::Current();
    auto& root = engine::CreateUiObject(r, name, &engine::CreateCanvas(r, name + "Canvas").transform);
    r.Get<engine::UiManager>().RegisterView(root, category, name, false);
    return root;
}

struct StartupTest : ShellWorld {
    // The value is captured by copy because the scene's builder runs again when the hub is loaded
    // a second time, long after this call has returned.
    void Start(int m = 1) {
        rt().SetSceneList({Scene("Hub", 0,
                                 [m](engine::Scene&) {
                                     ViewRoot("General", "Loading");
                                     ViewRoot("General", "General");
                                     auto& gs = engine::Runtime::Current().CreateObject("GameSetting").AddComponent<game::GameSetting>();
                                     gs.M = m;
                                 }),
                           Scene("Level", 0)});
        rt().StartWithScene(0);
        rt().Frame();
    }
};
}  // namespace

TEST_F(StartupTest, FirstStartShowsLoadingAndBlocks) {
    Boot();
    Start();
    EXPECT_TRUE(Ui().IsViewShown("General", "Loading"));
    EXPECT_FALSE(Ui().IsViewShown("General", "General"));
    EXPECT_FALSE(Ui().IsViewShown("Custom", "Fade"));
    EXPECT_TRUE(game::Buliding::isShowAddPopup());
    EXPECT_FALSE(game::GameSetting::isFitst());

    // The start button's call: the top bar now, the block lifted at the next delayed-call processing.
    auto* gs = rt().Find("GameSetting")->GetComponent<game::GameSetting>();
    gs->ShowGeneralView();
    // The views are switched inside the call but the block outlives it by a frame, so the press
    // that closes the loading view can't reach a building in the same frame.
    EXPECT_TRUE(game::Buliding::isShowAddPopup());
    rt().Frame();
    EXPECT_FALSE(game::Buliding::isShowAddPopup());
    EXPECT_FALSE(Ui().IsViewShown("General", "Loading"));
    EXPECT_TRUE(Ui().IsViewShown("General", "General"));
}

// Unlike ShowGeneralView, HideView swaps the views without scheduling the release, so even three
// frames later the block is still there.
TEST_F(StartupTest, HideViewKeepsTheBlock) {
    Boot();
    Start();
    rt().Find("GameSetting")->GetComponent<game::GameSetting>()->HideView();
    Frames(3);
    EXPECT_TRUE(Ui().IsViewShown("General", "General"));
    EXPECT_TRUE(game::Buliding::isShowAddPopup());
}

TEST_F(StartupTest, LaterStartShowsTopBarAndFadesIn) {
    Boot();
    Start(3);
    game::FadeInOut::ChangeSceneTo(1);
    Seconds(1.3f);
    ASSERT_EQ(rt().activeScene().buildIndex(), 1);
    // Other scenes read the last hub's values.
    ASSERT_NE(game::GameSetting::instance(), nullptr);
    // The level scene has no start-up object of its own, so the 3 can only come from the hub that
    // was left.
    EXPECT_EQ(game::GameSetting::instance()->M, 3);
    EXPECT_EQ(game::GameSetting::instance()->SleepSeconds, 300);
    game::FadeInOut::Leave();
    Seconds(1.3f);
    ASSERT_EQ(rt().activeScene().buildIndex(), 0);
    EXPECT_FALSE(Ui().IsViewShown("General", "Loading"));
    EXPECT_TRUE(Ui().IsViewShown("General", "General"));
    // 1.3 s is enough for the scene to change but not for the new fade-in to end, so the fade view
    // is still up.
    EXPECT_TRUE(Ui().IsViewShown("Custom", "Fade"));
    EXPECT_FALSE(game::Buliding::isShowAddPopup());
}

TEST_F(StartupTest, MixerFollowsTheRecordFromTheFirstFrame) {
    struct Case {
        bool bgm, effect;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        Boot();
        Record().BGM = c.bgm;
        Record().effect = c.effect;
        // The save has to come before the second Boot, which reads the switches back from storage;
        // without it the values set above would be lost.
        game::GameDataManager::Instance().SaveGameData();
        Boot();  // a new process reads the stored switches
        Start();
        // A switch that is on gives 0 and one that is off gives -80; the four cases show that
        // neither switch moves the other's volume.
        EXPECT_EQ(Mixer("BG Volume"), c.bgm ? 0.f : -80.f);
        EXPECT_EQ(Mixer("Effects Volume"), c.effect ? 0.f : -80.f);
    }
}

TEST_F(StartupTest, ASecondStartupObjectDestroysItself) {
    Boot();
    Start();
    auto& extra = rt().CreateObject("Extra");
    extra.AddComponent<game::GameSetting>().M = 9;
    rt().Frame();
    EXPECT_EQ(rt().Find("Extra"), nullptr);
}

TEST(LoadingViewTest, FitsThePanoramaToTheScreen) {
    engine::RuntimeConfig rc;
    rc.screen.width = 1080;
    rc.screen.height = 2340;
    engine::Runtime rt(rc);
    auto& canvas = engine::CreateCanvas(rt, "LoadingCanvas");
    auto& root = engine::CreateUiObject(rt, "Loading", &canvas.transform);
    rt.BeginBuild();
    auto& lv = root.AddComponent<game::LoadingView>();
    // The scaler is assigned before EndBuild, so the view has it by the time the first frame runs.
    lv.Scaler = canvas.GetComponent<engine::CanvasScaler>();
    rt.EndBuild();
    rt.Frame();
    // The height fills the screen and the width is 2.3 times that height: 2340 * 2.3 = 5382, far
    // wider than the 1080 of the screen.
    EXPECT_FLOAT_EQ(engine::RectOf(root)->size().x, 5382);
    EXPECT_FLOAT_EQ(engine::RectOf(root)->size().y, 2340);
    EXPECT_FLOAT_EQ(lv.Scaler->referenceResolution.x, 1080);
    EXPECT_FLOAT_EQ(lv.Scaler->referenceResolution.y, 2340);
}
