// Sequences: placement (append, join, insert, intervals, callbacks), loops, kills, nesting, lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// Drives sequences through a real runtime: a test builds one with chained calls, steps time with
// rt.Frame and reads the result from the object's transform, from counters or from a log of names.
// Time is the sum of the frames so far, so the expected values come from adding up the steps and
// finding which child covers that moment. Tweens with no ease set follow out-quad, while most
// position checks use a linear ease to keep the numbers simple.
struct SequenceTest : ::testing::Test {
    // Only the echo is turned off; messages still count in Log::Count, which the nesting test
    // reads.
    SequenceTest() { Log::SetEcho(false); }
    // The runtime must stay declared before go, since members are initialized in order and go is
    // created from it.
    Runtime rt;
    GameObject& go = rt.CreateObject("go");
    float S() const { return go.transform.localScale.x; }
    float X() const { return go.transform.localPosition.x; }
};

TEST_F(SequenceTest, BuildingPulseScalesUpThenBack) {
    // A tap pulse: to 1.2 in half the span, back to 1 in the other half; the second tween starts
    // from wherever the first left the scale.
    int done = 0;
    Tweens::NewSequence()
        .Append(Tweens::Scale(go, 1.2f, 0.5f))
        .Append(Tweens::Scale(go, 1.f, 0.5f))
        .OnComplete([&] { ++done; });
    rt.Frame(0.25f);
    // Half way through the first tween the default out-quad has covered 0.75 of the distance, so
    // the scale is 1 + 0.2 * 0.75 = 1.15.
    EXPECT_NEAR(S(), 1 + 0.2f * 0.75f, 1e-4f);
    rt.Frame(0.25f);
    EXPECT_NEAR(S(), 1.2f, 1e-4f);
    rt.Frame(0.25f);
    EXPECT_NEAR(S(), 1.2f - 0.2f * 0.75f, 1e-4f);
    rt.Frame(0.25f);
    EXPECT_FLOAT_EQ(S(), 1);
    // A scale given as one number drives every axis; z stands for the ones S() does not read.
    EXPECT_FLOAT_EQ(go.transform.localScale.z, 1);
    EXPECT_EQ(done, 1);
    // One more frame after the end shows that completion is not reported twice.
    rt.Frame(0.25f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, PlacementAppendJoinInsertIntervalAndCallbacks) {
    GameObject& b = rt.CreateObject("b");
    std::vector<std::string> log;
    // Makes a callback that appends a name to the log. The name pointer is copied and the log is
    // taken by reference, so the log must outlive the sequence's callbacks.
    auto stamp = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(stamp("start"))
        .Append(Tweens::LocalMove(go, {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(stamp("a")))   // 0..1
        .Join(Tweens::LocalMove(b, {2, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(stamp("b")))  // 0..0.5
        .AppendInterval(0.5f)                                                                        // 1..1.5
        .AppendCallback(stamp("mid"))                                                                // 1.5
        .Insert(0.25f, Tweens::Scale(go, 2.f, 0.5f).SetEase(Ease::Linear))                          // 0.25..0.75
        .Append(Tweens::LocalMove(go, {0, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f))       // 1.5..2.5
        .OnComplete(stamp("done"));
    // The appended parts add up: 1 for the move, 0.5 for the interval, then 0.5 of delay and 0.5
    // of movement. The joined and inserted tweens end at 0.5 and 0.75, inside that span, and add
    // nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    rt.Frame(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_NEAR(b.transform.localPosition.x, 1, 1e-4f);
    // The inserted scale starts at exactly 0.25, so it has not moved yet.
    EXPECT_FLOAT_EQ(S(), 1);
    rt.Frame(0.25f);
    EXPECT_NEAR(S(), 1.5f, 1e-4f);
    EXPECT_EQ(log.back(), "b");
    rt.Frame(0.5f);
    EXPECT_NEAR(X(), 1, 1e-4f);
    EXPECT_EQ(log.back(), "a");
    rt.Frame(0.5f);
    EXPECT_EQ(log.back(), "mid");
    rt.Frame(0.5f);  // 2.0: the last move is still in its own delay
    EXPECT_NEAR(X(), 1, 1e-4f);
    rt.Frame(0.25f);
    // At 2.25 the last move is half way through its 2.0..2.5 stretch.
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    rt.Frame(0.25f);
    EXPECT_NEAR(X(), 0, 1e-4f);
    // Callbacks come in order of time, not of building: b ends at 0.5 and is logged before a,
    // which was appended first but ends at 1.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "b", "a", "mid", "done"}));
}

TEST_F(SequenceTest, ABigStepFiresEveryCallbackInOrder) {
    std::vector<int> order;
    Sequence s = Tweens::NewSequence();
    // The index is captured by value, so each callback keeps its own number after the loop moves
    // on.
    for (int i = 0; i < 5; ++i) s.AppendInterval(0.1f).AppendCallback([&order, i] { order.push_back(i); });
    // The callbacks sit at 0.1 to 0.5, so a single step passes them all along with the end of the
    // sequence.
    rt.Frame(2.f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheFirstChildsStart) {
    int done = 0, steps = 0;
    Tweens::NewSequence()
        .Append(Tweens::LocalMove(go, {2, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(go, {4, 0, 0}, 1).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++done; });
    rt.Frame(1.5f);
    EXPECT_NEAR(X(), 3, 1e-4f);
    rt.Frame(1.0f);  // 2.5: second pass, half way through the first move again
    // The second pass must start from 0, where the first move began, and not from 4, where the
    // first pass ended; half of 0..2 is 1.
    EXPECT_NEAR(X(), 1, 1e-4f);
    EXPECT_EQ(steps, 1);
    rt.Frame(2.0f);
    EXPECT_NEAR(X(), 4, 1e-4f);
    // The last pass counts as a step too, besides the completion.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, YoyoSequenceComesBack) {
    int calls = 0;
    Tweens::NewSequence()
        .Append(Tweens::LocalMove(go, {2, 0, 0}, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(Tweens::Scale(go, 3.f, 1).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // One pass lasts 2 s, so from 2 to 4 the sequence runs backwards: 2.5 shows the same moment as
    // 1.5, and 3.5 the same as 0.5.
    rt.Frame(1.5f);
    EXPECT_NEAR(X(), 2, 1e-4f);
    EXPECT_NEAR(S(), 2, 1e-4f);
    rt.Frame(1.0f);  // 2.5: on the way back, half way down the scale
    EXPECT_NEAR(S(), 2, 1e-4f);
    EXPECT_NEAR(X(), 2, 1e-4f);
    rt.Frame(1.0f);  // 3.5: the move half way back
    EXPECT_NEAR(S(), 1, 1e-4f);
    EXPECT_NEAR(X(), 1, 1e-4f);
    rt.Frame(1.0f);
    EXPECT_NEAR(X(), 0, 1e-4f);
    EXPECT_EQ(calls, 1);  // callbacks fire on forward passes
}

TEST_F(SequenceTest, KillByIdStopsEveryChildWithoutCallbacks) {
    int done = 0;
    Tweens::NewSequence()
        .Append(Tweens::LocalMove(go, {2, 0, 0}, 1).OnComplete([&] { ++done; }))
        .AppendCallback([&] { ++done; })
        .SetId(42)
        .OnComplete([&] { ++done; });
    rt.Frame(0.5f);
    const float where = X();
    // The sequence counts as one however many children it holds.
    EXPECT_EQ(Tweens::Kill(42), 1);
    for (int i = 0; i < 10; ++i) rt.Frame(0.5f);
    // Compared exactly: ten more frames may not move the object at all.
    EXPECT_EQ(X(), where);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(rt.Get<TweenService>().ActiveCount(), 0);
}

TEST_F(SequenceTest, KillCompletingRunsEverythingLeftOnce) {
    int calls = 0, done = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::LocalMove(go, {2, 0, 0}, 1))
                     .AppendCallback([&] { ++calls; })
                     .Append(Tweens::Scale(go, 2.f, 1))
                     .OnComplete([&] { ++done; });
    rt.Frame(0.1f);
    // At 0.1 the first move is barely under way and the scale has not begun, yet both must reach
    // their end values and the callback between them must run.
    s.Complete();
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FLOAT_EQ(S(), 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AChildsTargetDyingDropsTheSequenceSilently) {
    GameObject& b = rt.CreateObject("b");
    int done = 0;
    Tweens::NewSequence()
        .Append(Tweens::LocalMove(go, {2, 0, 0}, 1))
        .Append(Tweens::LocalMove(b, {2, 0, 0}, 1))
        .AppendCallback([&] { ++done; })
        .OnComplete([&] { ++done; });
    rt.Frame(0.5f);
    // At 0.5 only the first move is running; b's move would start at 1. Losing a target that is
    // still waiting its turn is enough to drop the whole sequence.
    rt.DestroyImmediate(b);
    for (int i = 0; i < 10; ++i) rt.Frame(0.5f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(rt.Get<TweenService>().ActiveCount(), 0);
}

TEST_F(SequenceTest, SetTargetBindsATargetlessSequence) {
    int calls = 0;
    // An interval and a callback have no object of their own, so SetTarget is what ties this
    // sequence's life to go. The callback is due at 2 and the frames run to 3.
    Tweens::NewSequence().AppendInterval(2).AppendCallback([&] { ++calls; }).SetTarget(go);
    rt.Frame(0.5f);
    rt.Destroy(go);
    for (int i = 0; i < 5; ++i) rt.Frame(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, NestedSequencesAndRefusedPlacements) {
    Log::Clear();
    Sequence inner = Tweens::NewSequence()
                         .Append(Tweens::LocalMove(go, {1, 0, 0}, 1).SetEase(Ease::Linear))
                         .Append(Tweens::LocalMove(go, {3, 0, 0}, 1).SetEase(Ease::Linear));
    Sequence outer = Tweens::NewSequence().AppendInterval(1).Append(inner);
    outer.Append(outer);                                               // itself: refused
    outer.Append(Tweens::Delay(go, 1).SetLoops(-1));                   // endless inside: plays once
    // 1 of interval, 2 of inner and 1 for a single pass of the endless delay. The refused
    // self-append adds nothing.
    EXPECT_FLOAT_EQ(outer.Duration(), 4);
    rt.Frame(1.5f);
    // Inner starts at 1, so 1.5 is half way through its first move; 2.5 below is half way from 1
    // to 3.
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    outer.Append(Tweens::Delay(go, 1));  // after the start: refused
    EXPECT_FLOAT_EQ(outer.Duration(), 4);
    rt.Frame(1.0f);
    EXPECT_NEAR(X(), 2, 1e-4f);
    rt.Frame(2.0f);
    EXPECT_FALSE(outer.IsActive());
    // At least one message each for the self-append, the endless child and the append after the
    // start.
    EXPECT_GE(Log::Count(), 3u);
    inner.Kill();  // nested in a dead sequence: nothing happens
}

TEST_F(SequenceTest, AnEmptySequenceCompletesAtOnce) {
    int done = 0;
    Tweens::NewSequence().OnComplete([&] { ++done; });
    rt.Frame(0.01f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, KillAllFromInsideACallbackStopsTheRest) {
    int after = 0;
    // Both callbacks sit at time 0, so the second is due in the very step in which the first kills
    // everything. The separate move below must be stopped as well.
    Tweens::NewSequence().AppendCallback([] { Tweens::KillAll(); }).AppendCallback([&] { ++after; });
    Tweens::LocalMove(go, {1, 0, 0}, 1).OnComplete([&] { ++after; });
    for (int i = 0; i < 5; ++i) rt.Frame(0.5f);
    EXPECT_EQ(after, 0);
}

}  // namespace
