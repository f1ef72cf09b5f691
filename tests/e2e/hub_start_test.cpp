// The hub through the automation driver: the first start's loading view and block, the start button,
// the buildings' pulse and fade into their scenes and back, and later starts.
#include "game/shell/game_setting.h"
#include "tests/e2e/hub_util.h"

using namespace hub_e2e;

TEST(HubStart, FirstStartShowsLoadingAndBlocksTheBuildings) {
    GameDriver game;
    Step(game, 1);
    Json s = State(game);
    EXPECT_TRUE(HasView(s, "General", "Loading"));
    EXPECT_FALSE(HasView(s, "General", "General"));
    EXPECT_FALSE(HasView(s, "Custom", "Fade"));
    // The loading view covers the town, so tap where the bath house is on screen.
    const Json bath = Find(game, "BathBuilding");
    game.Ok({{"cmd", "tap"}, {"x", bath["screen"][0]}, {"y", bath["screen"][1]}});
    Wait(game, 0.5);
    EXPECT_FLOAT_EQ(Find(game, "BathBuilding")["scale"][0].get<float>(), 1.f);
    Wait(game, 1.5);
    EXPECT_EQ(State(game)["scene"], 0);
}

TEST(HubStart, StartButtonShowsTheTopBarAndTheNextTapPulses) {
    GameDriver game;
    Step(game, 1);
    Tap(game, "StartButton");  // press + release: the click calls ShowGeneralView
    Json s = State(game);
    EXPECT_TRUE(HasView(s, "General", "General"));
    EXPECT_FALSE(HasView(s, "General", "Loading"));
    Tap(game, "BathBuilding");
    Wait(game, 0.45);
    EXPECT_GT(Find(game, "BathBuilding")["scale"][0].get<float>(), 1.15f);
    EXPECT_EQ(Find(game, "BathBuilding")["components"]["SpriteRenderer"]["sortingOrder"], 3);
}

TEST(HubStart, BathBuildingFadesIntoTheBathAndBackButtonReturns) {
    GameDriver game;
    PastLoading(game);
    const double tapAt = Tap(game, "BathBuilding")["time"];
    Wait(game, 1.0);
    EXPECT_EQ(State(game)["scene"], 0);  // the old scene stays while the screen darkens
    EXPECT_TRUE(HasView(State(game), "Custom", "Fade"));
    const Json r = WaitScene(game, 2);
    EXPECT_EQ(r["scene"], 2);
    // Not before the 1 s pulse and the black fade's alpha 0.95 (out-quad: 0.776 of its second).
    EXPECT_GT(r["time"].get<double>() - tapAt, 1.0 + 0.77);
    Wait(game, 1.5);
    Tap(game, "backButton");
    WaitScene(game, 0);
    Step(game, 2);
    const Json s = State(game);
    EXPECT_FALSE(HasView(s, "General", "Loading"));  // only at the process's first start
    EXPECT_TRUE(HasView(s, "General", "General"));
    EXPECT_TRUE(HasView(s, "Custom", "Fade"));
    Wait(game, 1.2);
    EXPECT_FALSE(HasView(State(game), "Custom", "Fade"));
}

TEST(HubStart, EveryUnbuiltSceneIsEnteredAndLeftThroughItsFade) {
    GameDriver game;
    PastLoading(game);
    const std::pair<const char*, int> buildings[] = {
        {"ManicureBuilding", 1}, {"MakeUpBuilding", 4}};
    for (auto [name, scene] : buildings) {
        Tap(game, name);
        WaitScene(game, scene);
        Step(game, 2);
        EXPECT_TRUE(HasView(State(game), "Custom", "Fade")) << name;
        EXPECT_TRUE(HasView(State(game), "General", "General")) << name;
        Wait(game, 1.2);
        Tap(game, "backButton");
        Tap(game, "backButton");  // pressed twice while leaving
        WaitScene(game, 0);
        Wait(game, 1.2);
    }
    EXPECT_EQ(State(game)["scene"], 0);
}

TEST(HubStart, StoryBubbleOpensTheViewerWhichReturnsByItself) {
    GameDriver game;
    PastLoading(game);
    EXPECT_TRUE(Find(game, "StoryBubble0")["activeInHierarchy"].get<bool>());
    EXPECT_FALSE(Find(game, "StoryBubble1")["activeInHierarchy"].get<bool>());
    Tap(game, "StoryBubble0");
    WaitScene(game, 6);
    EXPECT_TRUE(Record(game)["firstStory"].get<bool>());
    WaitScene(game, 0, 30);  // the story pages itself and returns
    Step(game, 2);
    EXPECT_FALSE(Find(game, "StoryBubble0")["activeInHierarchy"].get<bool>());
    // A story was opened and the book not yet tapped: the hub teaches the book.
    EXPECT_TRUE(HasView(State(game), "General", "Teach"));
    Wait(game, 1.2);
    Tap(game, "Book");
    EXPECT_TRUE(Record(game)["isteachStory"].get<bool>());
    EXPECT_FALSE(Find(game, "TeachCanvas")["components"]["TeachView"]["canvasEnabled"].get<bool>());
}

TEST(HubStart, TapsDuringTheFadeAndOnTwoBuildingsLoadOneScene) {
    GameDriver game;
    PastLoading(game);
    Tap(game, "ManicureBuilding");
    Tap(game, "ManicureBuilding");
    Tap(game, "PetBuilding");
    Wait(game, 0.9);
    Tap(game, "PetBuilding");
    Tap(game, "addDiamond");  // the fade covers the top bar
    WaitScene(game, 1);
    Wait(game, 2);
    EXPECT_EQ(State(game)["scene"], 1);
    EXPECT_TRUE(State(game)["popups"].empty());
}

TEST(HubStart, RestartIsAFirstStartAgain) {
    GameDriver game;
    PastLoading(game);
    game.Ok({{"cmd", "restart"}});
    Step(game, 1);
    EXPECT_TRUE(HasView(State(game), "General", "Loading"));
}

TEST(HubStart, TuningValuesAreReadableAfterTheHubIsLeft) {
    GameDriver game;
    PastLoading(game);
    Tap(game, "DressingBuilding");
    WaitScene(game, 3);
    const auto* gs = game::GameSetting::instance();
    ASSERT_NE(gs, nullptr);
    EXPECT_EQ(gs->M, 1);
    EXPECT_EQ(gs->SleepSeconds, 300);
}

// On every screen, the start button's record on the very first frame is where the button is drawn and
// hit: the loading view's canvas is placed when the record is read, not only when the next frame begins.
TEST(HubStart, TheStartButtonIsTappedWhereItIsOnTheFirstFrameOfEveryScreen) {
    struct Screen {
        int w, h;
    };
    for (const Screen s : {Screen{720, 1280}, Screen{1080, 1920}, Screen{1440, 3200}, Screen{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        GameDriver game([&](app::SessionConfig& c) {
            c.screenWidth = s.w;
            c.screenHeight = s.h;
        });
        Step(game, 1);
        const Json start = Find(game, "StartButton");
        const Json at = game.Ok({{"cmd", "object_at"}, {"x", start["screen"][0]}, {"y", start["screen"][1]}});
        EXPECT_EQ(at["ui"], "LoadingCanvas/Loading/Content/StartButton");
        Tap(game, "StartButton");
        EXPECT_TRUE(HasView(State(game), "General", "General"));
    }
}
