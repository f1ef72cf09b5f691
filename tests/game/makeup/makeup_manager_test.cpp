// The make-up level's flow: what the scene start prepares, the strict conditions of each step, a whole
// level's events, coins and saved flags, one advance per showing of the next button, the eyebrow teaching
// and the interstitial from the second finished make-up on.
#include <gtest/gtest.h>

#include "game/monetize/ad_manager.h"
#include "game/state/tracking.h"
#include "tests/game/makeup/makeup_fixture.h"

namespace makeuptest {
namespace {

// Plays game::MakeUpManager in the fixture's MakeUpWorld. A test brings a scratch layer to an
// exact progress, a frame lets the manager check the current step and show the next button, and a
// click on it moves step on, pays a coin and may log progress. Results are read from the event
// log, the saved record, the played sounds and the view state; the two helpers flatten the log
// into lists that keep its order. Coins land after a flight, so tests that compare diamonds run
// about a second first.
std::vector<std::string> EventNames(MakeUpWorld& w) {
    std::vector<std::string> out;
    for (const auto& e : w.events().events()) out.push_back(e.name);
    return out;
}

std::vector<std::string> ProgressLabels(MakeUpWorld& w) {
    std::vector<std::string> out;
    for (const auto& e : w.events().events())
        if (e.name == "SubUI Progress") {
            const std::string v = e.values.at("SubUI Progress");
            // Only the text after the last colon is kept, so a value ending in ":lv2" gives "lv2".
            // With no colon, rfind gives npos, adding 1 wraps to 0 and the whole value is kept.
            out.push_back(v.substr(v.rfind(':') + 1));
        }
    return out;
}

TEST(MakeUpStart, PreparesTheFaceAndOnlyTheRazor) {
    MakeUpWorld w;
    game::MakeUpManager& m = w.m();
    EXPECT_EQ(game::MakeUpManager::Instance(), &m);
    const std::vector<std::string> names = EventNames(w);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "Level Start");
    EXPECT_EQ(names[1], "SubUI Enter");
    EXPECT_NE(w.events().events()[1].values.at("SubUI Enter").find("MakeUp"), std::string::npos);
    EXPECT_TRUE(w.Played("bgmMakeup"));
    EXPECT_TRUE(w.Played("pluck-my-eyebrows"));
    // These covers start fully erased because their steps, 1, 9 and 10, are met by restoring them:
    // progress has to fall from 1, not rise.
    for (engine::ScratchLayer* l : {m.精华, m.眼线睫毛, m.唇釉}) {
        SCOPED_TRACE(l->gameObject().name);
        EXPECT_FLOAT_EQ(l->progress(), 1.f);
        EXPECT_EQ(l->mode(), engine::ScratchMode::Restore);
        EXPECT_FALSE(l->input);
    }
    EXPECT_EQ(m.PaintController->tool, engine::PaintTool::Erase);
    EXPECT_TRUE(m.野生眉读->enabled()) << "the wild brows are shaved first";
    for (engine::PaintSurface* s : {m.眉毛, m.高光, m.眼影, m.口红, m.眼线}) {
        SCOPED_TRACE(s->gameObject().name);
        EXPECT_FALSE(s->enabled());
        EXPECT_TRUE(Near(MakeUpWorld::Shown(*s), ScenePictureColor(s->gameObject().name)))
            << "no picture saved yet: the scene picture shows";
    }
    EXPECT_TRUE(m.挂眉刀->gameObject().activeSelf());
    EXPECT_FALSE(w.NextShown());
}

// ---- the conditions, each exactly at its threshold and one pixel beyond -------------------------------

struct ConditionCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int step;
    // A pointer to member, because the cases are listed before any manager exists; the test
    // applies it to the manager of its own world.
    engine::ScratchLayer* game::MakeUpManager::*layer;
    int atThreshold;  // erased pixels of 20 that sit exactly on the threshold: not done
    int beyond;       // one pixel past it: done
};

class Conditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, AreStrict) {
    const ConditionCase& c = GetParam();
    MakeUpWorld w;
    game::MakeUpManager& m = w.m();
    // Jumps to the step without playing the ones before. SetErased switches the mask to Erase for
    // its stamp and puts the mode back, so the layer's own mode does not matter.
    m.step = c.step;
    engine::ScratchLayer& layer = *(m.*c.layer);
    MakeUpWorld::SetErased(layer, c.atThreshold);
    w.Frames(1);
    EXPECT_FALSE(w.NextShown()) << "progress " << layer.progress() << " is the threshold itself";
    MakeUpWorld::SetErased(layer, c.beyond);
    w.Frames(1);
    EXPECT_TRUE(w.NextShown()) << "progress " << layer.progress();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Conditions,
    ::testing::Values(ConditionCase{"Shaved", 0, &game::MakeUpManager::乱眉, 16, 17},
                      ConditionCase{"Dripped", 1, &game::MakeUpManager::精华, 2, 1},
                      ConditionCase{"Wiped", 2, &game::MakeUpManager::精华, 18, 19},
                      ConditionCase{"Covered", 3, &game::MakeUpManager::问题肌肤, 18, 19},
                      ConditionCase{"Blushed", 7, &game::MakeUpManager::腮红, 2, 1},
                      ConditionCase{"Lashes", 9, &game::MakeUpManager::眼线睫毛, 2, 1},
                      ConditionCase{"Glossed", 10, &game::MakeUpManager::唇釉, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MakeUpSteps, PaintStepsAndTheResultAreAlwaysDone) {
    MakeUpWorld w;
    for (int s : {4, 5, 6, 8, 11}) {
        w.m().step = s;
        // Clears the showing left by the step before, so the button seen afterwards was shown for
        // this step.
        w.m().HideButton();
        w.Frames(1);
        EXPECT_TRUE(w.NextShown()) << "step " << s;
    }
    EXPECT_FALSE(w.m().restartButton->gameObject().activeSelf()) << "hidden with the result";
}

// ---- a whole level ------------------------------------------------------------------------------------

TEST(MakeUpLevel, AWholeFirstMakeUpPaysTwelveCoinsAndStoresItsFlags) {
    MakeUpWorld w;
    w.record().diamond = 100;
    w.AdvanceTo(12);
    w.Run(1.1f);  // the last coin lands; the finish button is installed
    EXPECT_EQ(w.m().step, 12);
    EXPECT_EQ(w.record().diamond, 100 + 12 * 5);
    // Twelve advances give ten labels: the number runs two ahead of the step being left (step 4
    // gives lv6), and the list ends at lv11.
    EXPECT_EQ(ProgressLabels(w),
              (std::vector<std::string>{"lv2", "lv3", "lv4", "lv5", "lv6", "lv7", "lv8", "lv9", "lv10", "lv11"}));
    EXPECT_EQ(w.EventCount("Show Ad Int"), 0) << "not on the first make-up";
    EXPECT_FALSE(w.record().firstMakeUp);
    EXPECT_TRUE(w.record().isteachMakeUp);
    EXPECT_TRUE(w.m().isWait());
    EXPECT_GT(w.m().waitTime(), 1.f);
    EXPECT_TRUE(w.NextShown()) << "the finish button";
    const std::string stored = w.prefs().GetString("data");
    EXPECT_NE(stored.find("\"firstMakeUp\":false"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"isteachMakeUp\":true"), std::string::npos);
    for (const char* s : {"eyebrows", "eyeshadows", "apply-eyeliner", "lipstick"}) EXPECT_TRUE(w.Played(s)) << s;
}

TEST(MakeUpLevel, TheSecondFinishedMakeUpAsksForTheExtraInterstitial) {
    MakeUpWorld w;
    w.record().firstMakeUp = false;
    int asked = 0;
    game::Monetize::AdManager::Slots().ShowExtraInterstitialAction = [&](game::Monetize::Callback) { ++asked; };
    w.AdvanceTo(12);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.EventCount("Show Ad Int"), 1);
}

TEST(MakeUpLevel, ATapTwiceBeforeTheButtonHidesAdvancesOnce) {
    MakeUpWorld w;
    w.AdvanceTo(4);
    w.Run(1.1f);  // the coins of the steps before have landed
    const int32_t diamonds = w.record().diamond;
    ASSERT_TRUE(w.NextShown());
    w.m().nextButton->onClick.Invoke();
    w.m().nextButton->onClick.Invoke();  // the same showing
    w.Frames(1);
    w.m().nextButton->onClick.Invoke();  // still the same showing: the button has not hidden yet
    // Long enough for the button to hide and for a second coin, had one been paid, to land and be
    // counted.
    w.Run(1.2f);
    EXPECT_EQ(w.m().step, 5);
    EXPECT_EQ(w.record().diamond, diamonds + 5) << "one coin";
    EXPECT_EQ(ProgressLabels(w).back(), "lv6");
    // The next showing advances again.
    ASSERT_TRUE(w.NextShown());
    w.PressNext();
    EXPECT_EQ(w.m().step, 6);
}

TEST(MakeUpLevel, NothingMoreIsPaidByTheNextHandlerAfterTheEnd) {
    MakeUpWorld w;
    w.AdvanceTo(12);
    w.Run(1.1f);
    const int32_t diamonds = w.record().diamond;
    w.m().OnNext();
    w.Run(1.2f);
    EXPECT_EQ(w.m().step, 12);
    EXPECT_EQ(w.record().diamond, diamonds);
}

// ---- the eyebrow teaching -------------------------------------------------------------------------------

TEST(MakeUpTeaching, ShowsOnEnteringTheBrowsAndEndsForGoodOnLeavingThem) {
    MakeUpWorld w;
    w.AdvanceTo(4);
    auto& ui = w.rt().Get<engine::UiManager>();
    EXPECT_TRUE(ui.IsViewShown("General", "Teach"));
    EXPECT_TRUE(w.teach->teachCanvas->enabled());
    auto* rc = w.teach->teachCanvas->gameObject().GetComponent<engine::GraphicRaycaster>();
    ASSERT_NE(rc, nullptr);
    EXPECT_FALSE(rc->enabled()) << "the overlay lets touches through";
    // Showing the teaching does not set the flag; the press below, which leaves step 4, does.
    EXPECT_FALSE(w.record().isteachMakeUp);
    w.PressNext();
    EXPECT_TRUE(w.record().isteachMakeUp);
    EXPECT_FALSE(w.teach->teachCanvas->enabled());
    EXPECT_NE(w.prefs().GetString("data").find("\"isteachMakeUp\":true"), std::string::npos);
    // Back to the brows and on again: never shown again.
    w.m().Remake();
    w.Frames(1);
    w.PressNext();
    // Remake goes back one step, so two calls lead from 5 to 3; completing step 3 and pressing
    // next then enters 4 from below, the way that first showed the teaching.
    w.m().Remake();
    w.m().Remake();
    w.Frames(1);
    w.Complete();
    w.PressNext();
    EXPECT_EQ(w.m().step, 4);
    EXPECT_FALSE(w.teach->teachCanvas->enabled());
}

TEST(MakeUpTeaching, IsNotShownWhenAlreadySeen) {
    MakeUpWorld w;
    // Must be set before step 4 is entered, where the flag decides.
    w.record().isteachMakeUp = true;
    w.AdvanceTo(4);
    EXPECT_FALSE(w.rt().Get<engine::UiManager>().IsViewShown("General", "Teach"));
    EXPECT_FALSE(w.teach->teachCanvas->enabled());
}

}  // namespace
}  // namespace makeuptest
