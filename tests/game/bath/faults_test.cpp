// Ways a child once got stuck, charged or cheated in the bath, each played through the automation
// driver as a player would: a restart during the mask's fade, two quick taps on the next button, the
// next button after a step back, sounds of a tool put away while the finger was down (the video
// watched after the level was left is played from the hub in tests/e2e/bath_play_test.cpp).
#include "tests/game/bath/bath_fixture.h"

namespace bathtest {
namespace {

TEST_F(BathTest, RestartCannotTrapTheLevelWhileTheMaskFades) {
    ToStep5();  // the mask fades for 2 s
    EXPECT_FALSE(Active("restartButton"));
    game->Fails({{"cmd", "tap_object"}, {"name", "restartButton"}}, "not_actionable");
    Ok({{"cmd", "wait_until"}, {"name", "nextButton"}, {"check", {{"active", true}}}, {"timeout", 3}});
    EXPECT_EQ(care().step, 5);
    // The photograph's backdrop lies over the scene's own UI: the back button stays above it.
    const Json back = Find("backButton");
    const Json at = Ok({{"cmd", "object_at"}, {"x", back["screen"][0]}, {"y", back["screen"][1]}});
    ASSERT_TRUE(at["ui"].is_string()) << at.dump();
    EXPECT_NE(at["ui"].get<std::string>().find("backButton"), std::string::npos) << at.dump();
    Tap("backButton");
    Ok({{"cmd", "wait_scene"}, {"scene", 0}, {"timeout", 10}});
}

TEST_F(BathTest, OneShowingOfTheNextButtonAdvancesOneStep) {
    FoamAll();
    Ok({{"cmd", "wait_until"}, {"name", "nextButton"}, {"check", {{"active", true}}}, {"timeout", 3}});
    Tap("nextButton");
    Tap("nextButton");  // inside the 0.1 s before the button hides
    EXPECT_EQ(care().step, 2);
    EXPECT_EQ(Progress(), (std::vector<std::string>{"lv2", "lv3"}));
    Wait(1.2);
    EXPECT_EQ(record().diamond, 100 + 5) << "one coin for one step";
    EXPECT_FALSE(Active("mask"));
    // The next showing advances again.
    care().脏前发->color.a = 0;
    Step(1);
    ClickNext();
    EXPECT_EQ(care().step, 3);
}

struct StepBackCase {
    const char* name;
    int from;
    int to;
};

class StepBackTest : public BathTest, public ::testing::WithParamInterface<StepBackCase> {
protected:
    // Rests at `step` with its condition holding, the next button showing.
    void ShowingAt(int step) {
        switch (step) {
            case 2:
                ToStep2();
                care().脏前发->color.a = 0;
                break;
            case 3:
                ToStep3();
                Wait(1.0);
                Tap("mask");
                Wait(1.05);
                break;
            case 4:
                ToStep4();
                care().面膜褶皱->Fill();
                break;
        }
        Step(1);
        ASSERT_EQ(care().step, step);
        ASSERT_TRUE(Active("nextButton"));
    }
};

TEST_P(StepBackTest, TheNextButtonStaysOnlyForADoneStep) {
    const StepBackCase& c = GetParam();
    ShowingAt(c.from);
    Tap("restartButton");
    EXPECT_EQ(care().step, c.to);
    EXPECT_FALSE(Active("nextButton")) << "the step returned to is not done";
    Step(3);
    EXPECT_FALSE(Active("nextButton"));
}

INSTANTIATE_TEST_SUITE_P(Steps, StepBackTest,
                         ::testing::Values(StepBackCase{"From2", 2, 0}, StepBackCase{"From3", 3, 2},
                                           StepBackCase{"From4", 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BathTest, APressedSoundStopsWhenItsToolIsPutAway) {
    FoamAll();
    ClickNext();  // the press starts the ball's scrub; the click puts the ball away before the release
    ASSERT_EQ(care().step, 2);
    EXPECT_TRUE(Played("scrub"));
    EXPECT_FALSE(Playing("scrub"));
    Wait(2.0);  // the dryer arrives
    care().脏前发->color.a = 0;
    Step(1);
    ClickNext();
    ASSERT_EQ(care().step, 3);
    EXPECT_TRUE(Played("hair-dryer"));
    EXPECT_FALSE(Playing("hair-dryer"));
}

}  // namespace
}  // namespace bathtest
