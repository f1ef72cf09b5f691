// The stories as a player meets them, through the automation driver: the bubbles due by finished levels,
// a bubble's story paging itself and bringing the hub back without that bubble, the album that then has
// that story to read again, the blocks of the diamond popup, and the viewer entered without a story.
#include "tests/e2e/hub_util.h"

using namespace hub_e2e;

namespace {

bool Active(GameDriver& g, const std::string& name) { return Find(g, name)["activeInHierarchy"].get<bool>(); }
Json Viewer(GameDriver& g) { return Find(g, "StoryManager")["components"]["StoryManager"]; }
Json WaitIndex(GameDriver& g, int index, double timeout) {
    return g.Ok({{"cmd", "wait_until"},
                 {"name", "StoryManager"},
                 {"check", {{"field", "components.StoryManager.index"}, {"op", "=="}, {"value", index}}},
                 {"timeout", timeout}});
}
std::vector<bool> Bubbles(GameDriver& g) {
    std::vector<bool> out;
    for (int i = 0; i < 5; ++i) out.push_back(Active(g, "StoryBubble" + std::to_string(i)));
    return out;
}

}  // namespace

TEST(StoryPlay, BubblesAreDueByFinishedLevels) {
    struct Case {
        int count;
        std::vector<bool> shown;
    };
    for (const Case& c : {Case{0, {true, false, false, false, false}}, Case{9, {true, true, false, false, false}},
                          Case{20, {true, true, true, true, true}}}) {
        GameDriver game;
        if (c.count) {
            game.Ok({{"cmd", "record"}, {"set", {{"count", c.count}}}});
            game.Ok({{"cmd", "restart"}});
        }
        PastLoading(game);
        EXPECT_EQ(Bubbles(game), c.shown) << "count " << c.count;
    }
}

TEST(StoryPlay, ABubbleStoryPagesItselfAndItsBubbleIsGoneForGood) {
    GameDriver game;
    PastLoading(game);
    const Json opened = Tap(game, "StoryBubble0");
    const double tappedAt = opened["time"].get<double>();
    WaitScene(game, 6);
    const Json v = Viewer(game);
    EXPECT_EQ(v["story"], "Story0");
    EXPECT_EQ(v["index"], 0);
    const double needTime = v["needTime"].get<double>();
    EXPECT_GT(needTime, 1.0);  // the scene gives a reading pace
    EXPECT_TRUE(Record(game)["isbubbleShowedList"][0].get<bool>());
    EXPECT_TRUE(Record(game)["firstStory"].get<bool>());
    EXPECT_EQ(State(game)["popups"], Json::array());

    // Each page stays a little over needTime; the last one a second.
    double last = tappedAt;
    for (int page = 1; page < 5; ++page) {
        const Json r = WaitIndex(game, page, needTime + 1);
        const double t = r["time"].get<double>();
        EXPECT_NEAR(t - last, needTime, 0.1) << "page " << page;
        last = t;
    }
    const Json back = WaitScene(game, 0, 3);
    EXPECT_NEAR(back["time"].get<double>() - last, 1.0, 0.1);
    bool turned = false, music = false;
    for (const auto& s : game.Ok({{"cmd", "sounds"}})["played"]) {
        turned |= s["name"] == "page-turn";
        music |= s["name"] == "bgmStory";
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(music);

    Step(game, 2);
    EXPECT_FALSE(Active(game, "StoryBubble0"));
    game.Ok({{"cmd", "restart"}});
    PastLoading(game);
    EXPECT_FALSE(Active(game, "StoryBubble0"));
}

TEST(StoryPlay, TheAlbumOffersTheReadStoryAgain) {
    GameDriver game;
    PastLoading(game);
    // Before any story: every entry covered and inert, Load does nothing.
    Tap(game, "Book");
    Wait(game, 0.4);
    EXPECT_EQ(State(game)["popups"], Json::array({"Photo album"}));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Find(game, "PhotoButton" + std::to_string(i))["components"]["PhotoButton"]["isAvailable"].get<bool>());
    Tap(game, "PhotoButton0");
    Tap(game, "Photo album/Load");
    Step(game, 3);
    EXPECT_EQ(State(game)["scene"], 0);
    Tap(game, "Photo album/back");
    Wait(game, 0.4);
    EXPECT_EQ(State(game)["popups"], Json::array());

    // Read story 0 from its bubble.
    Tap(game, "StoryBubble0");
    WaitScene(game, 6);
    WaitScene(game, 0, 30);
    Wait(game, 0.5);

    Tap(game, "Book");
    Wait(game, 0.4);
    EXPECT_TRUE(Record(game)["isteachStory"].get<bool>());
    const Json entry0 = Find(game, "PhotoButton0")["components"]["PhotoButton"];
    EXPECT_TRUE(entry0["isAvailable"].get<bool>());
    EXPECT_FALSE(Active(game, "PhotoButton0/Cover"));
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(Find(game, "PhotoButton" + std::to_string(i))["components"]["PhotoButton"]["isAvailable"].get<bool>());
        EXPECT_TRUE(Active(game, "PhotoButton" + std::to_string(i) + "/Cover"));
    }
    // Load before a selection does nothing; the selection turns cyan; Load plays it.
    Tap(game, "Photo album/Load");
    Step(game, 3);
    EXPECT_EQ(State(game)["scene"], 0);
    Tap(game, "PhotoButton0");
    EXPECT_EQ(Find(game, "PhotoButton0")["components"]["Image"]["color"], Json::array({0.0, 1.0, 1.0, 1.0}));
    Tap(game, "PhotoButton3");  // covered: nothing changes
    EXPECT_EQ(Find(game, "PhotoButton3")["components"]["Image"]["color"], Json::array({1.0, 1.0, 1.0, 1.0}));
    Tap(game, "Photo album/Load");
    WaitScene(game, 6);
    EXPECT_EQ(Viewer(game)["story"], "Story0");
    WaitIndex(game, 1, 10);
    WaitScene(game, 0, 30);
    Step(game, 2);
    // The album changed nothing: bubble 0 stays gone, the others as they were.
    EXPECT_EQ(Bubbles(game), (std::vector<bool>{false, false, false, false, false}));
}

TEST(StoryPlay, BubbleAndBookDoNothingUnderTheDiamondPopup) {
    GameDriver game;
    PastLoading(game);
    Tap(game, "addDiamond");
    Wait(game, 0.4);
    ASSERT_EQ(State(game)["popups"], Json::array({"AddDia"}));
    const Json bubble = Find(game, "StoryBubble0");
    const Json book = Find(game, "Book");
    // Taps where the bubble and the book lie, under the popup.
    game.Ok({{"cmd", "tap"}, {"x", bubble["screen"][0]}, {"y", bubble["screen"][1]}});
    game.Ok({{"cmd", "tap"}, {"x", book["screen"][0]}, {"y", book["screen"][1]}});
    Wait(game, 0.5);
    const Json state = State(game);
    EXPECT_EQ(state["scene"], 0);
    EXPECT_EQ(state["popups"], Json::array({"AddDia"}));
    const Json rec = Record(game);
    EXPECT_FALSE(rec["isbubbleShowedList"][0].get<bool>());
    EXPECT_FALSE(rec["firstStory"].get<bool>());
    EXPECT_FALSE(rec["isteachStory"].get<bool>());
    // Closed, the bubble works again.
    Tap(game, "AddDia/CloseButton");
    Wait(game, 0.4);
    Tap(game, "StoryBubble0");
    WaitScene(game, 6);
}

TEST(StoryPlay, TheViewerWithoutAStoryGoesBackToTheHub) {
    GameDriver game;
    PastLoading(game);
    const size_t since = LogNext(game);
    game.runtime().LoadScene(6);  // what no button does: a direct load with no story chosen
    Step(game, 3);
    EXPECT_EQ(State(game)["scene"], 0);
    EXPECT_EQ(Warnings(game, since, "no current story").size(), 1u);
    // A double tap on a bubble opens its story once (the second tap lands on the first page).
    const Json at = Find(game, "StoryBubble0")["screen"];
    game.Ok({{"cmd", "tap"}, {"x", at[0]}, {"y", at[1]}});
    game.Ok({{"cmd", "tap"}, {"x", at[0]}, {"y", at[1]}});
    WaitScene(game, 6);
    EXPECT_EQ(Viewer(game)["index"], 0);
    EXPECT_EQ(Viewer(game)["story"], "Story0");
    game.Ok({{"cmd", "restart"}});  // an app kill mid-story
    Step(game, 2);
    EXPECT_EQ(State(game)["scene"], 0);
}
