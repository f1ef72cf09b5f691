// Remake (the restart button) against the step-back table, one case per row: what the row undoes, the step
// it leaves, and whether the next button comes back in the step returned to (only when that step is done).
// A step back tracks nothing, pays nothing back and plays nothing; advancing again repeats the advance.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/makeup/makeup_fixture.h"

namespace makeuptest {
namespace {

using game::MakeUpManager;

// Both overloads read the object's own active flag, so a parent that is switched off does not
// change the answer, and neither takes null. A component's enabled() flag is separate, which is
// why the rows check it apart from On.
bool On(engine::GameObject* go) { return go->activeSelf(); }
bool On(engine::Component* c) { return c->gameObject().activeSelf(); }

// One row of the table. The test plays to step from, calls Remake once and expects step from - 1;
// a row with from 4 is thus judged in step 3.
struct RemakeCase {
    const char* name;
    int from;
    bool nextAfter;  // the step returned to is already done
    // Runs straight after Remake and before another frame, so it sees what Remake itself left
    // behind and not what a later update made of it.
    std::function<void(MakeUpManager&)> check;
};

class RemakeRows : public ::testing::TestWithParam<RemakeCase> {};

TEST_P(RemakeRows, UndoTheLastAdvance) {
    const RemakeCase& c = GetParam();
    MakeUpWorld w;
    w.AdvanceTo(c.from);
    MakeUpManager& m = w.m();
    // The counts below are the baseline. Taken while a coin was still on its way, its later
    // payment would look like a change made by the step back.
    w.Run(1.2f);  // the last coin has landed
    const size_t events = w.events().events().size();
    const size_t sounds = w.rt().Get<engine::Audio>().played().size();
    const int32_t diamonds = w.record().diamond;

    m.Remake();
    EXPECT_EQ(m.step, c.from - 1);
    c.check(m);
    // The button is read only after a frame, because the check that brings it back for a finished
    // step runs as frames pass.
    w.Frames(1);
    EXPECT_EQ(w.NextShown(), c.nextAfter) << "the next button after the step back";
    EXPECT_EQ(w.events().events().size(), events);
    EXPECT_EQ(w.rt().Get<engine::Audio>().played().size(), sounds);
    EXPECT_EQ(w.record().diamond, diamonds);

    // The step returned to plays as when first reached: its advance again, with its coin.
    w.Complete();
    ASSERT_TRUE(w.NextShown());
    w.PressNext();
    EXPECT_EQ(m.step, c.from);
    // The coin of the repeated advance needs time to be paid. With 20 diamonds before, the total
    // must then be 25, and one single event must have been added.
    w.Run(1.2f);
    EXPECT_EQ(w.record().diamond, diamonds + 5);
    EXPECT_EQ(w.events().events().size(), events + 1);
}

// The modes run in opposite directions over the same progress value. At 0 a layer wholly shows and
// at 1 it is wholly hidden, so an Erase step starts from 0 and a Restore step from 1.
const engine::ScratchMode kErase = engine::ScratchMode::Erase;
const engine::ScratchMode kRestore = engine::ScratchMode::Restore;

// The rows cover from 1 to 10 without a gap. Step 0 has nothing to go back to and the result at 11
// hides the button, so both have their own tests below.
INSTANTIATE_TEST_SUITE_P(
    Table, RemakeRows,
    ::testing::Values(
        RemakeCase{"FromSerumToShaving", 1, false,
                   [](MakeUpManager& m) {
                       EXPECT_TRUE(On(m.乱眉));
                       EXPECT_FLOAT_EQ(m.乱眉->progress(), 0.f) << "the messy brows are back";
                       EXPECT_FLOAT_EQ(m.精华->progress(), 1.f);
                       EXPECT_FALSE(m.精华->input);
                       EXPECT_FALSE(On(m.精华瓶));
                       EXPECT_TRUE(On(m.挂眉刀));
                       EXPECT_FALSE(On(m.精华滴管));
                       // The enabled flag alone would not prove that the shaving is undone, so the
                       // colour on the surface is compared with the scene picture too.
                       EXPECT_TRUE(m.野生眉读->enabled());
                       EXPECT_TRUE(Near(MakeUpWorld::Shown(*m.野生眉读), ScenePictureColor("野生眉读")));
                       EXPECT_EQ(m.PaintController->tool, engine::PaintTool::Erase);
                   }},
        RemakeCase{"FromWipingToDripping", 2, false,
                   [](MakeUpManager& m) {
                       EXPECT_FLOAT_EQ(m.精华->progress(), 1.f);
                       // Dripping brings the serum into view, from 1 towards 0. The next row
                       // expects the same layer the other way round, at 0 in Erase mode, because
                       // wiping takes it off again.
                       EXPECT_EQ(m.精华->mode(), kRestore);
                       EXPECT_TRUE(m.精华->input);
                       EXPECT_TRUE(On(m.精华瓶));
                       EXPECT_TRUE(On(m.精华滴管));
                       EXPECT_FALSE(On(m.化妆湿巾));
                   }},
        RemakeCase{"FromFoundationToWiping", 3, false,
                   [](MakeUpManager& m) {
                       EXPECT_TRUE(On(m.化妆湿巾));
                       EXPECT_FLOAT_EQ(m.问题肌肤->progress(), 0.f);
                       EXPECT_FALSE(m.问题肌肤->input);
                       EXPECT_TRUE(On(m.精华));
                       EXPECT_FLOAT_EQ(m.精华->progress(), 0.f);
                       EXPECT_EQ(m.精华->mode(), kErase);
                       EXPECT_FALSE(On(m.粉底液));
                       EXPECT_FALSE(On(m.粉底瓶));
                   }},
        RemakeCase{"FromBrowsToFoundation", 4, false,
                   [](MakeUpManager& m) {
                       EXPECT_TRUE(On(m.粉底瓶));
                       EXPECT_TRUE(On(m.粉底液));
                       EXPECT_TRUE(On(m.问题肌肤));
                       EXPECT_FLOAT_EQ(m.问题肌肤->progress(), 0.f);
                       EXPECT_FALSE(m.眉毛->enabled());
                       EXPECT_FALSE(m.野生眉写->enabled());
                       EXPECT_FALSE(On(m.眼影盘));
                       EXPECT_FALSE(On(m.眉笔));
                       EXPECT_EQ(m.PaintController->tool, engine::PaintTool::Brush) << "only the first row sets it";
                   }},
        RemakeCase{"FromEyeShadowToBrows", 5, true,
                   [](MakeUpManager& m) {
                       EXPECT_TRUE(On(m.眼影盘));
                       EXPECT_FALSE(On(m.方眼影盘));
                       EXPECT_TRUE(On(m.眉笔));
                       EXPECT_TRUE(m.眉毛->enabled());
                       EXPECT_TRUE(m.野生眉写->enabled());
                       EXPECT_FALSE(On(m.眼影刷));
                       EXPECT_FALSE(m.眼影->enabled());
                       EXPECT_FALSE(m.高光->enabled());
                   }},
        RemakeCase{"FromEyelinerToEyeShadow", 6, true,
                   [](MakeUpManager& m) {
                       EXPECT_TRUE(On(m.眼影刷));
                       EXPECT_FALSE(On(m.眼影盘));
                       EXPECT_TRUE(On(m.方眼影盘));
                       EXPECT_TRUE(m.眼影->enabled());
                       EXPECT_TRUE(m.高光->enabled());
                       EXPECT_FALSE(On(m.眼线set));
                       // Object and flag differ on purpose here: the eyeliner's set is switched
                       // off, yet its surface stays enabled, unlike the eye shadow surfaces one
                       // row up.
                       EXPECT_TRUE(m.眼线->enabled()) << "the eyeliner keeps its flag";
                   }},
        RemakeCase{"FromBlushToEyeliner", 7, true,
                   [](MakeUpManager& m) {
                       EXPECT_TRUE(On(m.眼线set));
                       EXPECT_TRUE(m.眼线->enabled());
                       EXPECT_FALSE(m.腮红->input);
                       // Going back past the blush leaves it fully shown and deaf to input. Going
                       // back into the blush step, as in the next row, hides it at 1 with input
                       // on, so it has to be applied again and the next button stays away.
                       EXPECT_FLOAT_EQ(m.腮红->progress(), 0.f) << "the blush wholly shows";
                       EXPECT_FALSE(On(m.腮红刷));
                       EXPECT_FALSE(On(m.腮红盘));
                   }},
        RemakeCase{"FromLipstickToBlush", 8, false,
                   [](MakeUpManager& m) {
                       EXPECT_TRUE(On(m.腮红刷));
                       EXPECT_TRUE(On(m.腮红盘));
                       EXPECT_FLOAT_EQ(m.腮红->progress(), 1.f);
                       EXPECT_TRUE(m.腮红->input);
                       EXPECT_FALSE(m.口红->enabled());
                       EXPECT_FALSE(On(m.口红set));
                   }},
        RemakeCase{"FromLashesToLipstick", 9, true,
                   [](MakeUpManager& m) {
                       EXPECT_TRUE(On(m.口红set));
                       EXPECT_TRUE(m.口红->enabled());
                       EXPECT_FALSE(On(m.眼线睫毛));
                       EXPECT_FALSE(On(m.睫毛笔));
                   }},
        RemakeCase{"FromGlossToLashes", 10, true,
                   [](MakeUpManager& m) {
                       EXPECT_TRUE(On(m.睫毛笔));
                       EXPECT_FLOAT_EQ(m.眼线睫毛->progress(), 0.f) << "done at once: no more drawing needed";
                       EXPECT_FALSE(On(m.唇釉刷));
                       EXPECT_FLOAT_EQ(m.唇釉->progress(), 1.f);
                       EXPECT_FALSE(m.唇釉->input);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Step 0 is finished first, with the messy brows erased to 1. The row from step 1 resets that same
// layer to 0, so a Remake that ran its undo here as well would lose the progress and the button.
TEST(Remake, AtTheFirstStepChangesNothingAndKeepsTheNextButton) {
    MakeUpWorld w;
    MakeUpWorld::SetErased(*w.m().乱眉, kCover);
    w.Frames(1);
    ASSERT_TRUE(w.NextShown());
    w.m().Remake();
    EXPECT_EQ(w.m().step, 0);
    EXPECT_TRUE(w.NextShown());
    EXPECT_FLOAT_EQ(w.m().乱眉->progress(), 1.f);
}

// Checks both sides of the boundary: the button is there at step 10 and gone at 11.
TEST(Remake, TheRestartButtonIsHiddenFromTheResultOn) {
    MakeUpWorld w;
    w.AdvanceTo(10);
    EXPECT_TRUE(w.m().restartButton->gameObject().activeSelf());
    w.Complete();
    w.PressNext();
    EXPECT_EQ(w.m().step, 11);
    EXPECT_FALSE(w.m().restartButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace makeuptest
