// prefs, log, clock, restart, quit: the commands that look at or change the world outside a frame.
#include "tests/app/fixture.h"

#include "engine/core/log.h"

using apptest::AutomationTest;
using apptest::Json;

// Sends JSON commands through the fixture and compares the replies with state read straight from
// the session, the runtime and the engine log. State is set either natively, as with prefs and log
// lines, or by earlier commands, so order within a test matters. Refused input goes through Fails
// with the expected error code, and accepted input through Ok, whose reply is then inspected.
TEST_F(AutomationTest, PrefsListsEveryKeyWithItsType) {
    EXPECT_EQ(Ok({{"cmd", "prefs"}})["prefs"], Json::object());
    auto& prefs = game->session().session().prefs();
    prefs.SetInt("Level", 3);
    prefs.SetFloat("Iaa", 0.25);
    prefs.SetString("data", "{\"x\":1}");
    prefs.SetString("名字", "值");
    const Json p = Ok({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(p["Level"], 3);
    EXPECT_TRUE(p["Level"].is_number_integer());
    EXPECT_EQ(p["Iaa"], 0.25);
    EXPECT_EQ(p["data"], "{\"x\":1}");
    EXPECT_EQ(p["名字"], "值");
}

TEST_F(AutomationTest, LogListsLinesSinceAnIndexWithNext) {
    // The log may already hold lines, so later indices are relative to this count.
    const size_t start = engine::Log::Count();
    engine::Log::Info("test", "one");
    engine::Log::Warning("test", "two");
    const Json all = Ok({{"cmd", "log"}});
    EXPECT_EQ(all["next"], engine::Log::Count());
    const Json r = Ok({{"cmd", "log"}, {"since", start}});
    ASSERT_EQ(r["lines"].size(), 2u);
    EXPECT_EQ(r["lines"][0], (Json{{"level", "info"}, {"text", "[test] one"}}));
    EXPECT_EQ(r["lines"][1], (Json{{"level", "warning"}, {"text", "[test] two"}}));
    EXPECT_EQ(r["next"], start + 2);
    // Passing "next" back as "since" is how a reader polls: nothing new gives an empty list and
    // the same "next", so no line is repeated or skipped.
    const Json after = Ok({{"cmd", "log"}, {"since", r["next"]}});
    EXPECT_EQ(after["lines"], Json::array());
    EXPECT_EQ(after["next"], start + 2);
    const Json beyond = Ok({{"cmd", "log"}, {"since", 1u << 30}});
    EXPECT_EQ(beyond["lines"], Json::array());
    EXPECT_EQ(beyond["next"], start + 2) << "next never points past the list";
    Fails({{"cmd", "log"}, {"since", -1}}, "bad_argument");
    Fails({{"cmd", "log"}, {"since", "0"}}, "bad_argument");
}

TEST_F(AutomationTest, ClockStartsAtNewYearNoonAndMovesWithFramesSetAndAdvance) {
    EXPECT_EQ(Ok({{"cmd", "clock"}})["clock"], "2026-01-01T12:00:00");
    EXPECT_EQ(rt().clock.UtcOffsetSeconds(), 0);
    // Two seconds at 60 frames a second are 120 frames, the count that the state check below
    // expects.
    Ok({{"cmd", "wait"}, {"seconds", 2}});
    EXPECT_EQ(Ok({{"cmd", "clock"}})["clock"], "2026-01-01T12:00:02");
    EXPECT_EQ(Ok({{"cmd", "clock"}, {"set", "2027-02-28T23:59:30"}})["clock"], "2027-02-28T23:59:30");
    // 23:59:30 plus 31 seconds crosses midnight, and 2027 is no leap year, so 28 February rolls
    // over to 1 March.
    EXPECT_EQ(Ok({{"cmd", "clock"}, {"advance", 31}})["clock"], "2027-03-01T00:00:01");
    EXPECT_EQ(Ok({{"cmd", "clock"}, {"advance", -86400}})["clock"], "2027-02-28T00:00:01");
    EXPECT_EQ(Ok({{"cmd", "state"}})["frame"], 120) << "the clock command spends no frame";

    // Covers a day that does not exist, a space in place of the "T", wrong JSON types, and "set"
    // together with "advance". The step of -1e11 seconds is about 3,169 years, which would land
    // before year 1.
    const Json bad[] = {
        {{"cmd", "clock"}, {"set", "2026-02-30T00:00:00"}},
        {{"cmd", "clock"}, {"set", "2026-01-01 12:00:00"}},
        {{"cmd", "clock"}, {"set", "yesterday"}},
        {{"cmd", "clock"}, {"set", 5}},
        {{"cmd", "clock"}, {"advance", "1"}},
        {{"cmd", "clock"}, {"advance", 1e300}},
        {{"cmd", "clock"}, {"advance", -1e11}},
        {{"cmd", "clock"}, {"set", "2026-01-01T00:00:00"}, {"advance", 1}},
    };
    for (const Json& c : bad) Fails(c, "bad_argument");
    EXPECT_EQ(Ok({{"cmd", "clock"}})["clock"], "2027-02-28T00:00:01") << "refused commands change nothing";
}

TEST_F(AutomationTest, RestartEndsTheRunButKeepsDataLogAndClock) {
    Ok({{"cmd", "step"}, {"frames", 10}});
    Ok({{"cmd", "clock"}, {"set", "2030-06-01T08:00:00"}});
    game->session().session().prefs().SetInt("kept", 1);
    // An object marked this way outlives an ordinary scene load, so its absence afterwards shows
    // that restart drops more than the scene.
    engine::GameObject& keeper = rt().CreateObject("Keeper");
    rt().DontDestroyOnLoad(keeper);
    // A non-zero count makes a rebuilt Box, back at 0, distinguishable from the old one.
    apptest::ComponentOf<apptest::Probe>(rt(), "Box")->count = 9;
    engine::Log::Info("test", "before restart");
    // Taken after the last line is logged; the check below is "at least", which leaves room for
    // lines the restart itself logs.
    const size_t logCount = engine::Log::Count();
    const int runs = game->session().session().runs();

    const Json r = Ok({{"cmd", "restart"}});
    EXPECT_EQ(r["frame"], 0);
    EXPECT_EQ(r["scene"], 0);
    EXPECT_EQ(game->session().session().runs(), runs + 1);
    EXPECT_EQ(Ok({{"cmd", "find"}, {"name", "Keeper"}})["found"], false) << "survivors of the old run are gone";
    EXPECT_EQ(Ok({{"cmd", "find"}, {"name", "Box"}})["components"]["Probe"]["count"], 0) << "a fresh scene 0";
    EXPECT_EQ(Ok({{"cmd", "prefs"}})["prefs"]["kept"], 1) << "stored data is kept";
    EXPECT_EQ(Ok({{"cmd", "clock"}})["clock"], "2030-06-01T08:00:00") << "the wall clock is the world's";
    EXPECT_GE(Ok({{"cmd", "log"}})["next"].get<size_t>(), logCount) << "the log goes on counting";
    EXPECT_FALSE(rt().activeScene().started()) << "scene 0 on its first start";
}

TEST_F(AutomationTest, QuitRepliesThenStops) {
    EXPECT_FALSE(game->session().quitRequested());
    Ok({{"cmd", "quit"}, {"id", 1}});
    EXPECT_TRUE(game->session().quitRequested());
}

TEST_F(AutomationTest, RepliesAreDeterministicForTheSameLines) {
    const std::vector<Json> script = {
        {{"cmd", "step"}, {"frames", 7}},
        {{"cmd", "drag"}, {"points", {{10, 10}, {200, 300}}}},
        {{"cmd", "tap_object"}, {"name", "Box"}},
        {{"cmd", "find"}, {"name", "Box"}},
        {{"cmd", "wait"}, {"seconds", 0.3}},
        {{"cmd", "clock"}, {"advance", 12.5}},
        {{"cmd", "state"}},
        {{"cmd", "query"}, {"component", "PointerLog"}},
    };
    std::vector<Json> first;
    for (const Json& c : script) first.push_back(Send(c));
    // The old driver is destroyed before the new one is built; assigning over it directly would
    // have both alive for a moment.
    game.reset();
    game = std::make_unique<e2e::GameDriver>([](app::SessionConfig& c) { c.scenes = apptest::TestScenes; });
    // Whole replies are compared, so one differing field at any step fails, and the command is
    // printed.
    for (size_t i = 0; i < script.size(); ++i) EXPECT_EQ(Send(script[i]), first[i]) << script[i];
}
