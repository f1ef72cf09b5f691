/*
 * Checks pointer input sampled once a frame, a clock that converts between ISO text and 100 ns
 * ticks, and a seeded random generator. Input events are queued first and take effect at the next
 * Sample, which also ends the previous frame's down and up flags. A manual clock moves only when
 * it is advanced and derives UTC from a fixed offset in seconds. Generators with equal seeds agree
 * only while they are asked for the same ranges in the same order.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

TEST(InputTest, PressAndReleaseInOneFrameAreSeenOverTwo) {
    Input in;
    in.Queue({PointerAction::Down, {10, 20}});
    in.Queue({PointerAction::Up, {10, 20}});
    // The first Sample takes the press and leaves the release for the second; taking both at once
    // would hide a quick click from code that polls the held state.
    in.Sample();
    EXPECT_TRUE(in.GetMouseButtonDown());
    EXPECT_TRUE(in.GetMouseButton());
    EXPECT_FALSE(in.GetMouseButtonUp());
    in.Sample();
    EXPECT_FALSE(in.GetMouseButtonDown());
    EXPECT_FALSE(in.GetMouseButton());
    EXPECT_TRUE(in.GetMouseButtonUp());
    in.Sample();
    EXPECT_FALSE(in.GetMouseButtonUp());
}

TEST(InputTest, MovesUpdatePositionAndStrayReleasesAreIgnored) {
    Input in;
    in.Queue({PointerAction::Up, {1, 1}});
    in.Sample();
    // No press came before this release, so it must not show up as a click.
    EXPECT_FALSE(in.GetMouseButtonUp());
    in.Queue({PointerAction::Down, {1, 1}});
    in.Queue({PointerAction::Move, {5, 6}});
    in.Sample();
    in.Sample();
    EXPECT_EQ(in.mousePosition(), Vec2(5, 6));
    EXPECT_TRUE(in.GetMouseButton());
}

TEST(ClockTest, TicksMatchTheDotNetEpoch) {
    struct Case {
        const char* iso;
        int64_t ticks;
    };
    const Case cases[] = {
        {"0001-01-01T00:00:00", 0},
        {"1970-01-01T00:00:00", 621355968000000000LL},
        {"2026-01-01T12:00:00", 639028656000000000LL},
        {"2024-02-29T23:59:59", 638448479990000000LL},
    };
    for (const auto& c : cases) {
        auto t = Clock::ParseIso(c.iso);
        ASSERT_TRUE(t) << c.iso;
        EXPECT_EQ(*t, c.ticks) << c.iso;
        EXPECT_EQ(Clock::FormatIso(c.ticks), c.iso);
    }
    // The reader is strict: 2025 has no leap day, the separator must be T, hour 24 is out of range
    // and a zone suffix is refused.
    for (const char* bad : {"2025-02-29T00:00:00", "2026-13-01T00:00:00", "2026-01-01 12:00:00", "x", "",
                            "2026-01-01T24:00:00", "2026-01-01T12:00:00Z"})
        EXPECT_FALSE(Clock::ParseIso(bad)) << bad;
}

TEST(ClockTest, ManualClockMovesWithFramesAndOffset) {
    Clock c = Clock::Manual(*Clock::ParseIso("2026-01-01T12:00:00"), 3600);
    EXPECT_EQ(Clock::FormatIso(c.LocalTicks()), "2026-01-01T12:00:00");
    EXPECT_EQ(Clock::FormatIso(c.UtcTicks()), "2026-01-01T11:00:00");
    for (int i = 0; i < 600; ++i) c.AdvanceSeconds(1.0 / 60.0);
    // One frame is 166666.67 ticks. Dropping the fraction each time would lose about 400 ticks
    // over 600 frames, so a tolerance of 10 demands that it be carried.
    EXPECT_NEAR(double(c.LocalTicks() - *Clock::ParseIso("2026-01-01T12:00:10")), 0, 10);
    c.AdvanceSeconds(-20);
    EXPECT_EQ(Clock::FormatIso(c.LocalTicks()).substr(0, 16), "2026-01-01T11:59");
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(0, 5);
        EXPECT_EQ(x, b.Range(0, 5));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 5);
        const float f = a.Range(-1.f, 1.f);
        EXPECT_EQ(f, b.Range(-1.f, 1.f));
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
        const int ca = c.Range(0, 1000), aa = a.Range(0, 1000);
        EXPECT_EQ(aa, b.Range(0, 1000));
        // Single draws may coincide by chance, so one difference over all rounds is enough.
        differs |= ca != aa;
    }
    EXPECT_TRUE(differs);
    // The integer upper bound is excluded, yet an empty range returns its lower bound.
    EXPECT_EQ(a.Range(3, 3), 3);
}
