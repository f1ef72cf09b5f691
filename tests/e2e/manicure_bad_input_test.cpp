// The manicure played the way a child plays it: four nails rubbed, a piece tapped twice, next tapped
// twice, restart and back at every step, designs bought with too few or exactly enough coins, and a saved
// picture "美甲" that is damaged. Never a crash, never a coin paid twice, nothing stored lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/manicure_util.h"

namespace {

using namespace manicure_e2e;

int Played(GameDriver& g, const std::string& name, size_t since) {
    int n = 0;
    for (const Json& s : g.Ok({{"cmd", "sounds"}, {"since", since}})["played"]) n += s["name"] == name;
    return n;
}
size_t SoundsNext(GameDriver& g) { return g.Ok({{"cmd", "sounds"}, {"since", 1 << 30}})["next"].get<size_t>(); }

class ManicureBadInput : public ::testing::Test {
protected:
    ManicureBadInput() {
        PastLoading(g);
        EnterSalon(g);
    }
    GameDriver g;
};

TEST_F(ManicureBadInput, FourNailsRubbedAreNotEnoughAndTheFifthFinishesTheStep) {
    RubNails(g, {1, 2, 3, 4});
    Step(g, 2);
    EXPECT_FALSE(Active(g, "nextButton"));
    EXPECT_LT(Progress(g, "OrganNail5"), 0.5);
    RubNail(g, 5);
    Step(g, 1);
    EXPECT_TRUE(Active(g, "nextButton"));
}

TEST_F(ManicureBadInput, NextTappedTwiceAdvancesOnceAndPaysOnce) {
    RubNails(g);
    const int before = Diamond(g);
    Tap(g, "nextButton");
    Tap(g, "nextButton");  // inside the 0.1 s before it hides
    Wait(g, 1.2);
    EXPECT_EQ(ManicureStep(g), 1);
    EXPECT_EQ(Diamond(g), before + 5);
    EXPECT_FALSE(Active(g, "nextButton")) << "the filing step is not done";
}

TEST_F(ManicureBadInput, APieceTappedTwiceFliesOnceAndRestartFromPaintingGivesThePiecesBack) {
    CareSteps(g);
    WaitActive(g, "甲片set", 2);
    const Json home = Find(g, "移动甲片2")["position"];
    const size_t s0 = SoundsNext(g);
    Tap(g, "移动甲片2");
    Tap(g, "移动甲片2");
    Wait(g, 0.6);
    EXPECT_EQ(Played(g, "nails Click", s0), 1);
    for (int i : {1, 3, 4, 5}) Tap(g, "移动甲片" + std::to_string(i));
    Wait(g, 0.6);
    ClickNext(g);
    ASSERT_EQ(ManicureStep(g), 6);
    Tap(g, "restartButton");
    EXPECT_EQ(ManicureStep(g), 5);
    Step(g, 2);
    EXPECT_EQ(Find(g, "移动甲片2")["position"], home);
    EXPECT_FALSE(Find(g, "移动甲片2")["components"]["MoveNail"]["isMoved"].get<bool>());
    EXPECT_FALSE(Active(g, "nextButton"));
    for (int i = 1; i <= 4; ++i) Tap(g, "移动甲片" + std::to_string(i));
    Wait(g, 0.6);
    EXPECT_FALSE(Active(g, "nextButton")) << "all five again";
    Tap(g, "移动甲片5");
    Wait(g, 0.6);
    EXPECT_TRUE(Active(g, "nextButton"));
}

TEST_F(ManicureBadInput, RestartAtEveryCareStepGoesBackOneAndTheLevelCanStillBeFinished) {
    // In each care step: finish it, restart (back one step), then play on again.
    const char* tools[] = {"水刷", "锉刀", "指甲剪", "湿巾", "凝胶"};
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        while (ManicureStep(g) < s) {
            RubNails(g);
            ClickNext(g);
        }
        WaitActive(g, tools[s], 2);
        Tap(g, "restartButton");
        EXPECT_EQ(ManicureStep(g), s - 1);
        EXPECT_TRUE(Active(g, tools[s - 1]));
        EXPECT_FALSE(Active(g, tools[s]));
    }
    Wait(g, 1.1);  // the last coin lands
    const int before = Diamond(g);
    const int from = ManicureStep(g);
    while (ManicureStep(g) < 5) {
        RubNails(g);
        ClickNext(g);
    }
    Wait(g, 1.1);
    EXPECT_EQ(Diamond(g), before + 5 * (5 - from)) << "one coin per advance, none taken back";
    EXPECT_TRUE(Active(g, "甲片set"));
}

TEST_F(ManicureBadInput, BackAtAnyMomentLeavesAndKeepsTheCoinsEarned) {
    RubNails(g);
    Tap(g, "nextButton");
    Tap(g, "backButton");  // while the coin flies
    Tap(g, "backButton");
    WaitScene(g, 0);
    EXPECT_EQ(Diamond(g), 105);
    EXPECT_EQ(Record(g)["firstManicure"], true);
    EXPECT_EQ(Record(g)["count"], 0);
}

TEST_F(ManicureBadInput, ADesignCostsStrictlyMoreCoinsThanItsPriceAndPaysOnce) {
    CareSteps(g);
    TapPieces(g);
    ClickNext(g);
    ClickNext(g);
    WaitActive(g, "nailChoice", 2);
    Wait(g, 1.2);  // the coins of the last steps land first
    const int cost = Find(g, "星星甲")["components"]["NailButton"]["cost"].get<int>();
    ASSERT_GT(cost, 0);
    g.Ok({{"cmd", "record"}, {"set", {{"diamond", cost}}}});
    Tap(g, "星星甲");
    ASSERT_EQ(State(g)["popups"], Json::array({"Cost"}));
    Tap(g, "Cost/BuyButton");
    Step(g, 2);
    EXPECT_EQ(Diamond(g), cost) << "exactly the price is not enough";
    EXPECT_EQ(State(g)["popups"], Json::array({"Cost"})) << "the refusal keeps the offer open";
    g.Ok({{"cmd", "record"}, {"set", {{"diamond", cost + 1}}}});
    Tap(g, "Cost/BuyButton");
    Step(g, 2);
    EXPECT_EQ(Diamond(g), 1) << "paid";
    EXPECT_EQ(State(g)["popups"], Json::array()) << "the offer is over";
    int owned = 0;
    const Json record = Record(g);
    for (const Json& n : record["unlockList"]) owned += n == "星星甲";
    EXPECT_EQ(owned, 1);
    Wait(g, 0.5);
    Tap(g, "星星甲");  // owned now: a press wears it
    Wait(g, 0.3);
    EXPECT_EQ(Record(g)["美甲all"], "星星甲");
    EXPECT_TRUE(Active(g, "美甲allTransForm/星星甲"));
    Tap(g, "NailDelelteButton美甲all");
    EXPECT_EQ(Record(g)["美甲all"], "");
    EXPECT_EQ(Diamond(g), 1);
}

// A damaged picture from an earlier visit: the level paints on the bare pieces and the next result
// replaces the file with a good picture.
TEST(ManicureDamagedPicture, TheNailsStartBareAndTheResultSavesAGoodPicture) {
    e2e::GameDriver g;
    {
        std::ofstream out(g.root().str() + "/files美甲", std::ios::binary);
        out << "\x89PNG\r\n\x1a\n garbage";
    }
    PastLoading(g);
    EnterSalon(g);
    CareSteps(g);
    TapPieces(g);
    ClickNext(g);
    ASSERT_EQ(ManicureStep(g), 6);
    EXPECT_TRUE(Active(g, "美甲"));
    const Json damaged = g.Ok({{"cmd", "file"}, {"name", "files美甲"}});
    EXPECT_TRUE(damaged["exists"].get<bool>());
    EXPECT_FALSE(damaged.contains("png")) << "left as it was";
    Paint(g, "bottle_mint");
    ClickNext(g);
    ClickNext(g);
    WaitActive(g, "Record", 3);
    const Json picture = g.Ok({{"cmd", "file"}, {"name", "files美甲"}});
    EXPECT_EQ(picture["png"]["width"], 512);
}

}  // namespace
