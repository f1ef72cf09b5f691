// Single tweens in a real runtime: values over time, loops, kills, death with the target, blending.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// Runs single tweens in a real runtime: a test creates them through Tweens, steps frames of a
// chosen length, then reads the transform, a captured colour or a callback counter. Within a
// frame, Update comes first, then scheduled calls, then tweens, and several tests depend on that
// order. Others cover how tweens end, be it by completion, a kill, the loss of the target, a scene
// change or the end of the runtime, and which of these endings run the callbacks.
struct TweenTest : ::testing::Test {
    TweenTest() { Log::SetEcho(false); }
    Runtime rt;
    GameObject& go = rt.CreateObject("go");
    // This is the world position; it equals the local one only while go has no parent.
    float X() const { return go.transform.position().x; }
    // Takes n separate steps, not one step of n * dt, so tweens meet frame boundaries as they
    // would in play.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) rt.Frame(dt);
    }
};

// Runs a callback at Update (step 3) of every frame: tweens made here advance in the same frame.
class Hook : public Behaviour {
public:
    std::function<void()> fn;
    const char* TypeName() const override { return "Hook"; }
    void Update() override {
        // Calling an empty std::function throws, so a hook with nothing set does nothing.
        if (fn) fn();
    }
};

TEST_F(TweenTest, MoveFollowsTheDefaultOutQuadEase) {
    Tweens::Move(go, {10, 0, 0}, 1);
    rt.Frame(0.25f);
    // Out-quad at a quarter of the time: 1 - 0.75 * 0.75 = 0.4375 of the way.
    EXPECT_NEAR(X(), 10 * 0.4375f, 1e-4f);
    rt.Frame(0.25f);
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
    rt.Frame(0.5f);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FALSE(Tweens::IsTweening(go));
}

TEST_F(TweenTest, ValuesAtTimeForEachKindOfTransformTween) {
    GameObject& parent = rt.CreateObject("parent");
    parent.transform.localPosition = {100, 0, 0};
    // With false the local position stays 0, so go jumps to world 100 and the move runs from 100
    // to 110.
    go.transform.SetParent(&parent.transform, false);
    Tweens::Move(go, {110, 0, 0}, 1).SetEase(Ease::Linear);          // world
    Tweens::Scale(go, 3.f, 1).SetEase(Ease::Linear);                  // all axes
    Tweens::LocalRotate(go, 90, 1).SetEase(Ease::Linear);
    rt.Frame(0.5f);
    EXPECT_NEAR(go.transform.position().x, 105, 1e-3f);
    // The tween aims at a world position but the result lands in local space: 105 less the
    // parent's 100.
    EXPECT_NEAR(go.transform.localPosition.x, 5, 1e-3f);
    EXPECT_EQ(go.transform.localScale, (Vec3{2, 2, 2}));
    EXPECT_NEAR(go.transform.localRotation, 45, 1e-4f);
    GameObject& other = rt.CreateObject("other");
    Tweens::LocalMove(other, {0, 4, 0}, 2).SetEase(Ease::Linear);
    // Half a second into a 2 s move, a quarter of 4 is 1.
    rt.Frame(0.5f);
    EXPECT_NEAR(other.transform.localPosition.y, 1, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tweens::Move(go, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    rt.Frame(0.25f);
    EXPECT_EQ(X(), 0);  // nothing moves during the delay
    go.transform.localPosition.x = 6;
    rt.Frame(0.25f);    // delay over: starts from 6
    rt.Frame(0.5f);
    // Half way from 6 to 10; a start read when the tween was made would give 5.
    EXPECT_NEAR(X(), 8, 1e-4f);
}

TEST_F(TweenTest, CompletionRunsOnceAndKillCompletingDoesNotRepeatIt) {
    int done = 0;
    Tween t = Tweens::Move(go, {1, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    // 1 s of frames for a 0.5 s tween, leaving time for a second completion to show up.
    Frames(10, 0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
    // The tween has already ended, so asking it to complete again must not call back.
    t.Kill(true);
    Tweens::KillAll(true);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndCallsBack) {
    int done = 0;
    Tweens::Move(go, {4, 0, 0}, 10).SetId("coin").OnComplete([&] { ++done; });
    rt.Frame(0.1f);
    EXPECT_EQ(Tweens::Kill("coin", true), 1);
    // The callback has run by the time Kill returns, without waiting for a frame.
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(X(), 4);
    rt.Frame(0.1f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillByIdWithoutCompletingLeavesOthersRunning) {
    int done = 0;
    GameObject& b = rt.CreateObject("b");
    Tweens::Move(go, {10, 0, 0}, 1).SetId("tool").OnComplete([&] { ++done; });
    // Ids may be text or numbers, and killing one leaves the other alone.
    Tweens::Move(b, {10, 0, 0}, 1).SetId(7).OnComplete([&] { ++done; });
    rt.Frame(0.5f);
    const float where = X();
    EXPECT_EQ(Tweens::Kill("tool"), 1);
    // The result is the number of tweens killed, 0 for an id that nothing carries.
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    EXPECT_FALSE(Tweens::IsTweening("tool"));
    EXPECT_TRUE(Tweens::IsTweening(7));
    rt.Frame(0.5f);
    EXPECT_EQ(X(), where);  // stopped where it was
    EXPECT_FLOAT_EQ(b.transform.position().x, 10);
    EXPECT_EQ(done, 1);     // only b's
}

TEST_F(TweenTest, KillAllAndKillTargetDoNotComplete) {
    int done = 0;
    GameObject& b = rt.CreateObject("b");
    Tweens::Move(go, {10, 0, 0}, 1).OnComplete([&] { ++done; });
    Tweens::Scale(go, 2.f, 1).OnComplete([&] { ++done; });
    Tweens::Move(b, {10, 0, 0}, 1).OnComplete([&] { ++done; });
    rt.Frame(0.2f);
    // Counts every tween on the object, here the move and the scale.
    EXPECT_EQ(Tweens::Kill(go), 2);
    EXPECT_FALSE(Tweens::IsTweening(go));
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_EQ(Tweens::KillAll(), 1);
    Frames(10, 0.2f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(rt.Get<TweenService>().ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    int done = 0, updates = 0;
    Tween t = Tweens::Move(go, {10, 0, 0}, 1).OnComplete([&] { ++done; }).OnUpdate([&] { ++updates; });
    rt.Frame(0.1f);
    EXPECT_EQ(updates, 1);
    rt.Destroy(go);  // at the end of this frame; the tween still runs in it
    rt.Frame(0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(t.IsActive());
    Frames(20, 0.1f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(updates, 2);
    t.SetEase(Ease::Linear).OnComplete([] {}).Kill(true);  // a stale handle is harmless
}

TEST_F(TweenTest, DestroyingTheTargetInsideAnotherTweensCallbackIsSafe) {
    GameObject& victim = rt.CreateObject("victim");
    int victimDone = 0;
    // Both tweens end in the same step and this one was made first, so the victim is gone before
    // its own move gets its turn.
    Tweens::Delay(go, 0.1f).OnComplete([&] { rt.DestroyImmediate(victim); });
    Tweens::Move(victim, {5, 5, 0}, 0.1f).OnComplete([&] { ++victimDone; });
    Frames(3, 0.1f);  // ASan: the move must not touch the freed victim
    EXPECT_EQ(victimDone, 0);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        float endX;
    };
    // The last number is the final x. A yoyo ends back at 0 after an even number of loops and at 2
    // after an odd one; incremental adds 2 per loop, giving 6 after three.
    const Case cases[] = {
        {LoopType::Restart, 3, 2}, {LoopType::Yoyo, 2, 0}, {LoopType::Yoyo, 3, 2}, {LoopType::Incremental, 3, 6},
    };
    for (const Case& c : cases) {
        // Packs type and loop count into one number to tell the cases apart in a failure message.
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        // A new object for each case, so each starts from x = 0.
        GameObject& o = rt.CreateObject("o");
        int steps = 0, done = 0;
        Tweens::LocalMove(o, {2, 0, 0}, 1)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++done; });
        rt.Frame(1.5f);
        const float mid = o.transform.localPosition.x;
        // Half way through the second loop: restarted, half way back, or one further.
        const float expectedMid = c.type == LoopType::Incremental ? 3.f : 1.f;
        EXPECT_NEAR(mid, expectedMid, 1e-4f);
        EXPECT_EQ(steps, 1);
        Frames(10, 0.5f);
        EXPECT_NEAR(o.transform.localPosition.x, c.endX, 1e-4f);
        // The final loop reports a step as well, so the steps equal the loops.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoRocksAndNeverCompletes) {
    // The idle wobble: +10 degrees the shortest way, forever back and forth, id = the object's name.
    go.name = "brush";
    // Starting at 355 makes the wobble cross 360, where a wrapped angle would jump to 5 and spoil
    // the range.
    go.transform.localRotation = 355;
    int done = 0, steps = 0;
    Tweens::Rotate(go, go.transform.rotation() + 10, 1)
        .SetLoops(-1, LoopType::Yoyo)
        .SetId(go.name)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++done; });
    float lo = 1e9f, hi = -1e9f;
    // 600 frames of 1/60 make 10 s, or ten loops of 1 s. The step check below asks for nine,
    // because summed frame times may fall just short of the last boundary.
    for (int i = 0; i < 600; ++i) {
        rt.Frame(1.f / 60);
        lo = std::min(lo, go.transform.localRotation);
        hi = std::max(hi, go.transform.localRotation);
    }
    EXPECT_NEAR(lo, 355, 0.05f);
    // The stored angle goes past 360 and is not wrapped back to 5.
    EXPECT_NEAR(hi, 365, 0.05f);
    EXPECT_GE(steps, 9);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Tweens::IsTweening("brush"));
    Tweens::Kill(go.name);
    EXPECT_FALSE(Tweens::IsTweening("brush"));
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, RotationModes) {
    go.transform.localRotation = 350;
    Tweens::Rotate(go, 10, 1).SetEase(Ease::Linear);  // shortest: +20 through 360
    rt.Frame(0.5f);
    EXPECT_NEAR(go.transform.localRotation, 360, 1e-3f);
    rt.Frame(0.5f);
    // It ends at 370, the same direction as 10 but not folded back into one turn.
    EXPECT_NEAR(go.transform.localRotation, 370, 1e-3f);
    GameObject& b = rt.CreateObject("b");
    // This mode takes the angle as given and makes two full turns; the shortest way to 720 would
    // be no movement at all.
    Tweens::Rotate(b, 720, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    rt.Frame(0.5f);
    EXPECT_NEAR(b.transform.localRotation, 360, 1e-3f);
}

TEST_F(TweenTest, BlendableMovesAddUp) {
    go.transform.localPosition = {1, 1, 0};
    Tweens::BlendableMoveBy(go, {2, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::BlendableMoveBy(go, {0, 4, 0}, 0.5f).SetEase(Ease::Linear);
    Tweens::BlendableMoveBy(go, {-1, 0, 0}, 1).SetEase(Ease::Linear);
    rt.Frame(0.25f);
    // 1 + 2 * 0.25 - 1 * 0.25 = 1.25 in x; the y move is half done, giving 1 + 2 = 3.
    EXPECT_NEAR(go.transform.localPosition.x, 1.25f, 1e-4f);
    EXPECT_NEAR(go.transform.localPosition.y, 3, 1e-4f);
    go.transform.localPosition.y += 10;  // another writer moves it meanwhile: its change is kept
    rt.Frame(0.75f);
    EXPECT_NEAR(go.transform.localPosition.x, 2, 1e-4f);
    // The start of 1, the tween's 4 and the outside 10 together: each tween adds only its own
    // change since its last step.
    EXPECT_NEAR(go.transform.localPosition.y, 15, 1e-4f);
}

TEST_F(TweenTest, TweensMadeInUpdateAdvanceThatFrameThoseMadeInCallbacksTheNext) {
    Hook& hook = go.AddComponent<Hook>();
    GameObject& a = rt.CreateObject("a");
    GameObject& b = rt.CreateObject("b");
    bool made = false;
    hook.fn = [&] {
        // Update runs every frame, and without this guard each one would start another tween on a.
        if (made) return;
        made = true;
        // The callback holds a and b by reference and runs in a later frame, which works because
        // both outlive the frames stepped below.
        Tweens::LocalMove(a, {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
            Tweens::LocalMove(b, {1, 0, 0}, 1).SetEase(Ease::Linear);
        });
    };
    rt.Frame(0.5f);
    EXPECT_NEAR(a.transform.localPosition.x, 0.5f, 1e-4f);
    rt.Frame(0.5f);  // a completes; b is made in the callback and waits
    EXPECT_NEAR(a.transform.localPosition.x, 1, 1e-4f);
    EXPECT_EQ(b.transform.localPosition.x, 0);
    rt.Frame(0.5f);
    EXPECT_NEAR(b.transform.localPosition.x, 0.5f, 1e-4f);
}

// Makes its tween from a call scheduled in Start with no delay, so that Start, the call and the
// tween's first step can fall within a single frame.
class Caller : public Behaviour {
public:
    // Go dereferences this without a check, so it has to be set before the first frame runs.
    GameObject* target = nullptr;
    Caller() {
        RegisterMethod("Go", [this] { Tweens::LocalMove(*target, {1, 0, 0}, 1).SetEase(Ease::Linear); });
    }
    const char* TypeName() const override { return "Caller"; }
    void Start() override { Invoke("Go", 0); }
};

TEST_F(TweenTest, ATweenMadeByAScheduledCallAdvancesInThatFrame) {
    // Step 4 (scheduled calls) comes before step 5 (tweens).
    go.AddComponent<Caller>().target = &go;
    rt.Frame(0.25f);
    EXPECT_NEAR(X(), 0.25f, 1e-4f);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = Tweens::LocalMove(go, {1, 0, 0}, 1).SetEase(Ease::Linear).SetId("p");
    rt.Frame(0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // A whole second passes, enough to finish the tween if paused time counted.
    Frames(4, 0.25f);
    EXPECT_NEAR(X(), 0.25f, 1e-4f);
    // Play works by id and returns how many tweens it resumed.
    EXPECT_EQ(rt.Get<TweenService>().Play("p"), 1);
    rt.Frame(0.25f);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstStep) {
    int done = 0;
    Tweens::LocalMove(go, {3, 0, 0}, 0).OnComplete([&] { ++done; });
    // Even with no duration the value is untouched until a frame steps the tween.
    EXPECT_EQ(X(), 0);
    rt.Frame(0.01f);
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, BadDurationsAndLoopsAreMadeSafe) {
    Log::Clear();
    int done = 0;
    // The negative duration acts like zero: the move reaches 3 and completes in the first step.
    Tweens::LocalMove(go, {3, 0, 0}, -1).OnComplete([&] { ++done; });
    // An endless loop of no length also ends in that first step, with its completion callback.
    Tweens::Delay(go, 0).SetLoops(-1).OnComplete([&] { ++done; });  // would never end a frame
    rt.Frame(0.01f);
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(done, 2);
    EXPECT_GE(Log::Count(), 2u);
}

TEST_F(TweenTest, FromRelativeAndAlpha) {
    go.transform.localPosition = {5, 0, 0};
    Tweens::LocalMove(go, {1, 0, 0}, 1).From().SetEase(Ease::Linear);  // from 1 back to 5
    // From swaps the ends: the object runs from 1 to its former 5, and the middle is 3.
    rt.Frame(0.5f);
    EXPECT_NEAR(X(), 3, 1e-4f);
    GameObject& b = rt.CreateObject("b");
    b.transform.localPosition = {2, 0, 0};
    Tweens::LocalMove(b, {1, 0, 0}, 1).SetRelative().SetEase(Ease::Linear);
    rt.Frame(1);
    // SetRelative adds the value to the start: 2 + 1 = 3.
    EXPECT_NEAR(b.transform.localPosition.x, 3, 1e-4f);

    Color c{0.2f, 0.4f, 0.6f, 1};
    // The tween reaches the colour only through these two functions, which refer to a local
    // variable that must outlive it.
    Tweens::ToAlpha(go, [&] { return c; }, [&](Color v) { c = v; }, 0, 1).SetEase(Ease::Linear);
    rt.Frame(0.5f);
    c.r = 0.9f;  // the other channels stay whatever they are meanwhile
    rt.Frame(0.25f);
    // 0.75 of the way from 1 down to 0.
    EXPECT_NEAR(c.a, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(c.r, 0.9f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);

    Color k{1, 1, 1, 1};
    // Unlike ToAlpha, this drives all four channels.
    Tweens::ToColor(go, [&] { return k; }, [&](Color v) { k = v; }, Color{0, 0, 0, 0}, 1).SetEase(Ease::Linear);
    rt.Frame(0.5f);
    EXPECT_NEAR(k.r, 0.5f, 1e-4f);
    EXPECT_NEAR(k.a, 0.5f, 1e-4f);
}

TEST_F(TweenTest, FadeDefaultEasePassesPoint95WhereOutQuadSaysSo) {
    // The scene fade allows activation at alpha 0.95: with out-quad over 1 s that is at t = 1 - sqrt(0.05).
    Color c{0, 0, 0, 0};
    Tweens::ToColor(go, [&] { return c; }, [&](Color v) { c = v; }, Color{0, 0, 0, 1}, 1);
    int frames = 0;
    // The frame limit ends the loop even if the alpha never gets there, so a failure cannot hang
    // the test.
    while (c.a < 0.95f && frames < 100) {
        rt.Frame(0.01f);
        ++frames;
    }
    // The exact moment is about 0.776 and time moves in steps of 0.01, so the first frame at or
    // above 0.95 may come up to one step later.
    EXPECT_NEAR(frames * 0.01f, 1 - std::sqrt(0.05f), 0.011f);
}

TEST_F(TweenTest, SceneEndKillsItsTweensWithoutCallbacks) {
    int done = 0;
    rt.SetSceneList({{"A", nullptr, [&](Scene&, std::shared_ptr<void>) {
                          GameObject& o = rt.CreateObject("o");
                          Tweens::LocalMove(o, {1, 0, 0}, 5).OnComplete([&] { ++done; });
                          // This sequence has no target, so here it is the end of the scene that
                          // has to drop it.
                          Tweens::NewSequence().AppendInterval(5).AppendCallback([&] { ++done; });
                      }},
                     {"B", nullptr, nullptr}});
    rt.StartWithScene(0);
    GameObject& keeper = rt.CreateObject("keeper");
    rt.DontDestroyOnLoad(keeper);
    // Adds 100 rather than 1, so a stray callback from the old scene would show as 101 or 102.
    Tweens::LocalMove(keeper, {1, 0, 0}, 1).OnComplete([&] { done += 100; });
    rt.Frame(0.5f);
    // The scene object's move, the sequence and the keeper's move.
    EXPECT_EQ(rt.Get<TweenService>().ActiveCount(), 3);
    rt.LoadScene(1);
    rt.Frame(0.1f);
    EXPECT_EQ(rt.Get<TweenService>().ActiveCount(), 1);  // the persistent object's tween lives on
    // 10 s, longer than the old scene's 5 s tweens would have needed to call back.
    for (int i = 0; i < 100; ++i) rt.Frame(0.1f);
    EXPECT_EQ(done, 100);
}

TEST(TweenHandles, AHandleFromAnEndedRuntimeReachesNothing) {
    Log::SetEcho(false);
    // Declared outside the block so that the handle outlives the runtime it came from.
    Tween old;
    {
        Runtime rt;
        GameObject& go = rt.CreateObject("go");
        old = Tweens::Move(go, {1, 0, 0}, 1);
        EXPECT_TRUE(old.IsActive());
    }
    Runtime rt2;
    GameObject& go2 = rt2.CreateObject("go");
    // The first tween of a new runtime is the one a stale handle could most easily be mistaken
    // for; killing through the old handle must not touch it.
    Tween fresh = Tweens::Move(go2, {1, 0, 0}, 1);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
