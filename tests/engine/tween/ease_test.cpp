// The easing curves: pinned end points, known midpoints, overshoot where a curve should have it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/ease.h"

using namespace engine;

namespace {
// Checks the easing functions as plain functions of a curve and a time, with no runtime involved.
// The first test runs the whole list of curves through the rules they share at and beyond both
// ends. The other tests pick their own curves: exact midpoints worked out from the formulas, the
// range the values stay in or leave, and a climb that never turns back.
const std::vector<Ease> kAll = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,
    Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,      Ease::OutSine,    Ease::InOutSine,
    Ease::InBack,    Ease::OutBack,    Ease::InOutBack,   Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(EaseName(e));
        // The ends are compared exactly, not within a tolerance, so a curve whose formula leaves a
        // rounding residue at 0 or 1 fails.
        EXPECT_EQ(EaseValue(e, 0), 0.f);
        EXPECT_EQ(EaseValue(e, 1), 1.f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.f);  // clamped outside the tween's time
        EXPECT_EQ(EaseValue(e, 1.5f), 1.f);
        // Just inside the ends the curve is close to them: no jump at the start or the finish.
        EXPECT_NEAR(EaseValue(e, 1e-4f), 0.f, 0.01f);
        EXPECT_NEAR(EaseValue(e, 1 - 1e-4f), 1.f, 0.01f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float u, expected;
    };
    // The quad values follow from the formula: out-quad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and
    // in-out-quad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f}, {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289f},  {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.u));
        EXPECT_NEAR(EaseValue(c.ease, c.u), c.expected, 1e-4f);
    }
}

TEST(Ease, BackAndElasticOvershootTheOthersDoNot) {
    float maxOutBack = 0, minInBack = 0, maxOutElastic = 0;
    // The ends are left out, so the extremes found here come from inside the curve.
    for (int i = 1; i < 1000; ++i) {
        const float u = i / 1000.f;
        maxOutBack = std::max(maxOutBack, EaseValue(Ease::OutBack, u));
        minInBack = std::min(minInBack, EaseValue(Ease::InBack, u));
        maxOutElastic = std::max(maxOutElastic, EaseValue(Ease::OutElastic, u));
        // Out-bounce belongs here because it may touch 1 between bounces but must not pass it.
        for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine,
                       Ease::OutBounce}) {
            EXPECT_GE(EaseValue(e, u), 0.f) << EaseName(e);
            EXPECT_LE(EaseValue(e, u), 1.f) << EaseName(e);
        }
    }
    // The classic 1.70158 gives a 10 % overshoot for out-back (and a 10 % dip for in-back).
    EXPECT_NEAR(maxOutBack, 1.1f, 0.002f);
    EXPECT_NEAR(minInBack, -0.1f, 0.002f);
    EXPECT_GT(maxOutElastic, 1.05f);
    // A stronger overshoot goes further.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.6f, 3.f), EaseValue(Ease::OutBack, 0.6f));
}

TEST(Ease, QuadAndCubicAreMonotonic) {
    for (Ease e : {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                   Ease::InSine, Ease::OutSine, Ease::InOutSine}) {
        // Each value is compared with the one before, starting from the curve's own value at 0;
        // equal neighbours pass.
        float prev = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = EaseValue(e, i / 100.f);
            EXPECT_GE(v, prev) << EaseName(e) << " at " << i;
            prev = v;
        }
    }
}
