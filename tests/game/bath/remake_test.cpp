// Remake (the restart button) from every step the player rests in, against its table: what each restart
// undoes and the step it leaves.
#include "tests/game/bath/bath_fixture.h"

namespace bathtest {
namespace {

// Runs one parametrised test over the resting steps: each RemakeCase names the step to start from
// and the step the restart must leave. BringTo plays the level to the first, the restart button is
// tapped, and once the fades are over a switch checks what that step's restart has put back. Step
// 5 is the exception, where the button must be out of reach and the fade must go on. A last test
// restarts in the middle of the rinse, while a delayed call is still pending.
struct RemakeCase {
    const char* name;
    int from;
    int to;
};

class RemakeTest : public BathTest, public ::testing::WithParamInterface<RemakeCase> {
protected:
    // Step 1 is not accepted, because the click in step 0 passes straight through it to step 2.
    void BringTo(int step) {
        switch (step) {
            case 0: break;
            case 2: ToStep2(); break;
            case 3: ToStep3(); break;
            case 4: ToStep4(); break;
            case 5: ToStep5(); break;
            default: FAIL() << "no resting step " << step;
        }
        ASSERT_EQ(care().step, step);
    }
};

TEST_P(RemakeTest, UndoesTheLastStepAsItsTableSays) {
    const RemakeCase& c = GetParam();
    BringTo(c.from);
    // Read before the restart and compared after it, because the latch differs by case: finishing
    // step 4 sets it.
    const bool wasRemoved = care().isremove;
    if (c.from == 5) {
        // The result step has no restart: the button is hidden as it begins.
        EXPECT_FALSE(Active("restartButton"));
        game->Fails({{"cmd", "tap_object"}, {"name", "restartButton"}}, "not_actionable");
    } else {
        Tap("restartButton");
    }
    EXPECT_EQ(care().step, c.to);
    Wait(1.1);  // fades of the restart have run
    game::CareManager& m = care();
    EXPECT_EQ(m.isremove, wasRemoved) << "the latch is untouched";
    switch (c.from) {
        case 0:
            EXPECT_TRUE(Active("Ball"));
            // Ball takes the tap that fills it and ballItem the dragging after that, so this pair,
            // one off and one on, means the ball waits for its first tap again.
            EXPECT_FALSE(m.ballItem->enabled());
            EXPECT_TRUE(m.Ball->enabled());
            break;
        case 2: {
            EXPECT_TRUE(Active("Ball"));
            EXPECT_FALSE(m.ballItem->enabled());
            EXPECT_TRUE(m.Ball->enabled());
            EXPECT_FALSE(m.Ball->isclick);
            EXPECT_FALSE(m.Ball->isdone);
            EXPECT_EQ(m.ballItem->transform().position(), m.ballItem->originPosition);
            EXPECT_FLOAT_EQ(m.Ball->bubble->color.a, 0.f);
            EXPECT_FLOAT_EQ(m.泡沫->progress(), 1.f);
            EXPECT_FALSE(m.泡沫->input);
            // Separate from progress: the rinse had faded the whole renderer to 0, and newly
            // painted foam would stay unseen without this.
            EXPECT_FLOAT_EQ(m.泡沫->cardRenderer()->color.a, 1.f);
            EXPECT_FLOAT_EQ(m.污垢->color.a, 1.f);
            EXPECT_FALSE(Active("吹风机"));
            EXPECT_FALSE(m.isblow);
            EXPECT_FLOAT_EQ(m.脏前发->color.a, 1.f);
            EXPECT_FLOAT_EQ(m.脏后发->color.a, 1.f);
            EXPECT_FLOAT_EQ(m.前发->color.a, 0.f);
            EXPECT_FLOAT_EQ(m.后发->color.a, 0.f);
            // The hair's alphas follow these two values while drying, so they must return to 0 and
            // 1 together with the sprites.
            EXPECT_EQ(m.appear, 0.f);
            EXPECT_EQ(m.disapper, 1.f);
            // And the level can be played again from there.
            FoamAll();
            Ok({{"cmd", "wait_until"}, {"name", "nextButton"}, {"check", {{"active", true}}}, {"timeout", 1}});
            break;
        }
        case 3:
            EXPECT_TRUE(Active("吹风机"));
            EXPECT_FLOAT_EQ(m.头巾->color.a, 0.f);
            EXPECT_FLOAT_EQ(m.脏前发->color.a, 1.f);
            EXPECT_FLOAT_EQ(m.前发->color.a, 0.f);
            EXPECT_FALSE(Active("mask"));
            EXPECT_TRUE(m.isblow);
            EXPECT_EQ(m.appear, 0.f);
            EXPECT_EQ(m.disapper, 1.f);
            EXPECT_FLOAT_EQ(m.面膜褶皱->progress(), 1.f);
            break;
        case 4:
            EXPECT_FALSE(Active("面膜褶皱"));
            EXPECT_FALSE(Active("美容仪"));
            EXPECT_TRUE(Active("mask"));
            EXPECT_EQ(m.mask->transform().position(), m.mask->startPositon);
            EXPECT_EQ(m.mask->transform().localScale, m.mask->startScale);
            EXPECT_FALSE(m.mask->isMoved);
            // Back to erased, as before the mask was laid; its landing is what brings the wrinkles
            // to 0 again.
            EXPECT_FLOAT_EQ(m.面膜褶皱->progress(), 1.f);
            EXPECT_FLOAT_EQ(m.mask->gameObject().GetComponent<engine::SpriteRenderer>()->color.a, 1.f);
            // The mask can be laid again.
            Tap("mask");
            Wait(1.05);
            Ok({{"cmd", "wait_until"}, {"name", "nextButton"}, {"check", {{"active", true}}}, {"timeout", 1}});
            break;
        case 5:
            // Only part of the 2 s fade has passed in the wait above, so the button is still to
            // come.
            Ok({{"cmd", "wait_until"}, {"name", "nextButton"}, {"check", {{"active", true}}}, {"timeout", 3}});
            EXPECT_TRUE(m.maskRemoved) << "the fade went on to the photograph";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RemakeTest,
                         ::testing::Values(RemakeCase{"Step0", 0, 0}, RemakeCase{"Step2", 2, 0}, RemakeCase{"Step3", 3, 2},
                                           RemakeCase{"Step4", 4, 3}, RemakeCase{"Step5", 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BathTest, RestartWithinTheRinseStillLetsTheDryerArrive) {
    FoamAll();
    ClickNext();
    ASSERT_EQ(care().step, 2);
    Wait(0.5);
    Tap("restartButton");
    EXPECT_EQ(care().step, 0);
    EXPECT_FALSE(Active("吹风机"));
    // 0.5 s and 1.6 s make 2.1 s since the click, just past the 2 s rinse. The restart does not
    // cancel the pending call, so the dryer arrives although the step is 0.
    Wait(1.6);
    EXPECT_TRUE(Active("吹风机")) << "RushOver was still scheduled";
    EXPECT_TRUE(care().isblow);
    EXPECT_TRUE(Played("dry-my-hair"));
}

}  // namespace
}  // namespace bathtest
