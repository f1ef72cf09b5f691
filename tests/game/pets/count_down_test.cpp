// The sleep countdown: its arithmetic (absolute difference, sane text and bar whatever the clock), the
// wake when the sleep is over, by a tap on the bubble and by the video button, and the snore.
#include <climits>

#include "tests/game/pets/yard_fixture.h"

namespace {

using kittest::KitWorld;
using petstest::Yard;
namespace sleep = game::PetSleep;
// Checks the sleep countdown first as plain arithmetic on ticks, then as a bubble over a sleeping
// pet in a whole yard. The pet's record holds the moment it fell asleep, and the bubble compares
// that with the clock. A test moves the clock and then runs frames: one frame shows the new time,
// and the next one wakes the pet if the sleep is over. Waking by time, tap or button ends in the
// same state, with the pet up, the bubble hidden and the record cleared.
constexpr int64_t kSecond = engine::kTicksPerSecond;

TEST(PetSleep, CountdownArithmetic) {
    struct Case {
        const char* what;
        // Negative when the clock stands before the moment of falling asleep; the span is the
        // absolute difference.
        int64_t nowMinusAsleep;  // ticks
        int32_t span;
        const char* text;
        float bar;
    };
    // Widened to 64 bits before multiplying, because a century is about 3.15 billion seconds, too
    // many for 32. The span is therefore held at INT32_MAX in those cases.
    const int64_t years100 = int64_t(100) * 365 * 24 * 3600 * kSecond;
    // With a sleep of 300 s, 55 s slept leaves 245 s, which is 4 min 5 s and reads "4:5": the
    // seconds are not padded with a zero. The bar shows the part left, 245 / 300.
    const Case cases[] = {
        {"just asleep", 0, 0, "5:0", 1},
        {"55 s slept", 55 * kSecond, 55, "4:5", 1 - 55.f / 300},
        {"fractions are dropped", 55 * kSecond + kSecond * 9 / 10, 55, "4:5", 1 - 55.f / 300},
        {"clock set back 55 s", -55 * kSecond, 55, "4:5", 1 - 55.f / 300},
        {"the whole sleep", 300 * kSecond, 300, "0:0", 0},
        {"past the sleep", 301 * kSecond, 301, "0:0", 0},
        {"clock moved back past the sleep", -999 * kSecond, 999, "0:0", 0},
        {"clock a century ahead", years100, INT32_MAX, "0:0", 0},
        {"clock a century back", -years100, INT32_MAX, "0:0", 0},
    };
    const int64_t asleep = engine::Clock::TicksFromCivil({2026, 1, 1, 12, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t span = sleep::SpanSeconds(asleep + c.nowMinusAsleep, asleep);
        EXPECT_EQ(span, c.span);
        EXPECT_EQ(sleep::TimeText(sleep::SecondsLeft(span, 300)), c.text);
        EXPECT_FLOAT_EQ(sleep::BarValue(span, 300), c.bar);
    }
    EXPECT_EQ(sleep::SpanSeconds(INT64_MAX, INT64_MIN), INT32_MAX) << "the far ends of the clock do not overflow";
    EXPECT_EQ(sleep::BarValue(10, 0), 0) << "a sleep length of 0 shows an empty bar, not NaN";
    EXPECT_EQ(sleep::SecondsLeft(10, -5), 0);
}

struct Sleeper {
    KitWorld w;
    std::unique_ptr<Yard> y;
    // Pet 1 fell asleep `secondsAgo` seconds before the yard opens.
    explicit Sleeper(int64_t secondsAgo) {
        // The record has to be filled before the yard is built, since the yard takes the pet's
        // sleeping state from it.
        w.record().pet1Sleep = true;
        w.record().pet1ticks = w.rt().clock.LocalTicks() - secondsAgo * kSecond;
        y = std::make_unique<Yard>(w);
        y->NoWalks();
        y->NoBubbles();
    }
    game::CountDownBubble& cd() { return *y->pets[0].countdown; }
    bool Showing() { return cd().gameObject().activeSelf(); }
};

TEST(CountDownBubble, ShowsTheTimeLeftAndWakesThePetOnTheSecondFrameAfterTheSleep) {
    Sleeper s(299);
    s.w.Frames(1);
    EXPECT_TRUE(s.y->pet(0).isSleep);
    // 300 - 299 leaves one second.
    EXPECT_EQ(s.y->pets[0].timeText->text, "0:1");
    s.w.rt().clock.AdvanceSeconds(2);  // now 301 s
    s.w.Frames(1);
    EXPECT_TRUE(s.Showing()) << "the frame that sees 301 s still shows";
    EXPECT_EQ(s.cd().span, 301);
    EXPECT_EQ(s.y->pets[0].timeText->text, "0:0");
    EXPECT_FLOAT_EQ(s.y->pets[0].bar->value(), 0);
    s.w.Frames(1);
    EXPECT_FALSE(s.Showing());
    game::Pet& pet = s.y->pet(0);
    EXPECT_FALSE(pet.isSleep);
    EXPECT_TRUE(pet.iswalk);
    EXPECT_EQ(s.y->Anim(0), "DogWalk");
    // The span is cleared on waking, so the 301 s do not carry over into another sleep.
    EXPECT_EQ(s.cd().span, 0);
    EXPECT_FALSE(s.w.record().pet1Sleep);
    // The change is also written to the stored preferences, not just to the record in memory.
    EXPECT_NE(s.w.prefs().GetString("data").find("\"pet1Sleep\":false"), std::string::npos);
}

TEST(CountDownBubble, AClockMovedFarStillShowsASaneCountdown) {
    struct Case {
        const char* what;
        double advance;
        bool wakes;
    };
    // All three start from 10 s slept. Back an hour gives |10 - 3600| = 3590 s, past the 300 s
    // sleep, so the pet wakes; back 65.5 s gives 55.5 s, cut to 55, and it sleeps on.
    const Case cases[] = {
        {"set back an hour", -3600, true},
        {"set back 55 s", -65.5, false},  // 10 s slept, then back 65.5 s: 55 s by the absolute rule
        {"moved a year ahead", 365.0 * 24 * 3600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sleeper s(10);
        s.w.Frames(1);
        s.w.rt().clock.AdvanceSeconds(c.advance);
        s.w.Frames(1);
        const std::string text = s.y->pets[0].timeText->text;
        EXPECT_EQ(text.find('-'), std::string::npos) << text;
        const float bar = s.y->pets[0].bar->value();
        EXPECT_GE(bar, 0);
        EXPECT_LE(bar, 1);
        if (!c.wakes) {
            EXPECT_EQ(text, "4:5");
        }
        // The first frame only showed the new time; the waking comes on this one.
        s.w.Frames(1);
        EXPECT_EQ(!s.Showing(), c.wakes);
        EXPECT_EQ(!s.y->pet(0).isSleep, c.wakes);
    }
}

TEST(CountDownBubble, TappingTheBubbleWakesThePetAndTracksTheVideoOffer) {
    Sleeper s(20);
    s.w.Frames(2);
    s.y->Tap(s.w.Screen(s.cd().transform().position()));
    EXPECT_FALSE(s.Showing());
    EXPECT_FALSE(s.y->pet(0).isSleep);
    EXPECT_FALSE(s.w.record().pet1Sleep);
    EXPECT_EQ(s.w.EventCount("Rv Button"), 1);
    EXPECT_EQ(s.w.events().events().back().values.at("Rv Button"), "level : 1 Count:0 type:BONUS name:Wake pet");
    // The facade's warning is the sign that a rewarded video was asked for. The pet has woken
    // although none could be shown.
    bool askedForVideo = false;
    for (const auto& l : engine::Log::Lines()) askedForVideo = askedForVideo || l.text.find("Sdk Init fail!") != std::string::npos;
    EXPECT_TRUE(askedForVideo) << "the video is asked for (the ad service has not started here)";
}

TEST(CountDownBubble, TheVideoButtonWakesThePet) {
    Sleeper s(20);
    s.w.Frames(2);
    // Invokes the handler directly, without a pointer, so the bubble's own tap handling stays out
    // of it.
    s.y->pets[0].rvButton->onClick.Invoke();
    s.w.Frames(1);
    EXPECT_FALSE(s.y->pet(0).isSleep);
    EXPECT_FALSE(s.Showing());
    EXPECT_FALSE(s.w.record().pet1Sleep);
    bool logged = false;
    for (const auto& l : engine::Log::Lines()) logged = logged || l.text == "11";
    EXPECT_TRUE(logged);
    EXPECT_EQ(s.w.EventCount("Rv Button"), 0) << "only a tap on the bubble is tracked";
}

TEST(CountDownBubble, SnoresWhileAsleepAndStopsOnWaking) {
    Sleeper s(20);
    s.w.Frames(2);
    // Looks only at sounds playing now, so a snore that had run out would not count.
    auto snoring = [&] {
        for (const auto& p : s.w.rt().Get<engine::Audio>().Playing())
            if (p.name == "dog snore") return true;
        return false;
    };
    EXPECT_TRUE(snoring());
    s.w.Run(5);
    EXPECT_TRUE(snoring()) << "the snore loops";
    // Ends the sleep by a direct call, with no tap or clock change, so the silence follows from
    // the waking itself.
    s.cd().EndSleep();
    s.w.Frames(1);
    EXPECT_FALSE(snoring());
}

TEST(CountDownBubble, TheStoredDateIsLoggedOncePerShowingNotEveryFrame) {
    Sleeper s(30);
    // Written before the first frame runs, from the same ticks as the record, so the logged text
    // is 30 s before the yard's opening time.
    s.w.prefs().SetString("date1", engine::Clock::FormatIso(s.w.record().pet1ticks));
    const size_t from = engine::Log::Lines().size();
    s.w.Run(2);
    int lines = 0;
    // Adds 1 for each line that begins with this text. Logging on every frame would give many over
    // the two seconds.
    for (const auto& l : engine::Log::Lines(from)) lines += l.text.find("[pets] 2026-01-01T11:59:30") == 0;
    EXPECT_EQ(lines, 1);
}

TEST(CountDownBubble, AnUnreadableDateTextIsPassedOverAndTheTicksDecide) {
    // The last text has the shape of a date but a month, day and hour out of range.
    for (const char* text : {"", "not a date", "2026-13-45T99:00:00"}) {
        SCOPED_TRACE(text);
        Sleeper s(55);
        if (*text) s.w.prefs().SetString("date1", text);
        s.w.Frames(2);
        // 55 s slept, taken from the record's ticks, leaves 245 s whatever the text says.
        EXPECT_EQ(s.y->pets[0].timeText->text, "4:5");
    }
}

}  // namespace
