// Time and input commands: the frames each one spends, what the game's input sees on each of them, and
// the argument errors of each (a table per command family).
#include "tests/app/fixture.h"

using apptest::AutomationTest;
using apptest::Json;
using apptest::PointerLog;

namespace {

struct ErrorCase {
    Json cmd;
    const char* code;
};

}  // namespace

// The reply's frame is the running total of the game, not the number just stepped: 5, then still 5
// after a step of 0, then 7. One frame is 1/60 of a second.
TEST_F(AutomationTest, StepAdvancesFramesAndReportsFrameTimeScene) {
    Json r = Ok({{"cmd", "step"}, {"frames", 5}});
    EXPECT_EQ(r["frame"], 5);
    EXPECT_EQ(r["scene"], 0);
    EXPECT_NEAR(r["time"].get<double>(), 5.0 / 60, 1e-6);
    EXPECT_EQ(Ok({{"cmd", "step"}, {"frames", 0}})["frame"], 5);
    EXPECT_EQ(Ok({{"cmd", "step"}, {"frames", 2.0}})["frame"], 7) << "a whole float counts";
    EXPECT_EQ(rt().time.frameCount, 7u);
}

// The count is the smallest n with n / 60 >= seconds. 0.0167 s is 1.002 frames and so takes 2,
// while exactly 1/60 s must stay at 1: rounding may not add a frame.
TEST_F(AutomationTest, WaitTakesTheFewestFramesReachingTheTime) {
    struct Case {
        double seconds;
        uint64_t frames;
    };
    const Case cases[] = {{0, 0}, {0.001, 1}, {1.0 / 60, 1}, {0.0167, 2}, {0.5, 30}, {1, 60}, {2.5, 150}};
    uint64_t total = 0;
    for (const Case& c : cases) {
        const Json r = Ok({{"cmd", "wait"}, {"seconds", c.seconds}});
        // The waits add up in one game, so the expected frame is the sum so far: 0, 1, 2, 4, 34,
        // 94, 244.
        total += c.frames;
        EXPECT_EQ(r["frame"], total) << c.seconds;
    }
}

// Numbers in texts, booleans and null are not converted to a number, and out-of-range values are
// refused, not clamped. "Nobody" does not exist and gives not_found; "Child" exists but is
// inactive and gives not_actionable. No command in the table may succeed, since the loop expects
// the frame count to stay 0 throughout.
TEST_F(AutomationTest, TimeCommandArgumentErrors) {
    const ErrorCase cases[] = {
        {{{"cmd", "step"}}, "bad_argument"},
        {{{"cmd", "step"}, {"frames", -1}}, "bad_argument"},
        {{{"cmd", "step"}, {"frames", 1000001}}, "bad_argument"},
        {{{"cmd", "step"}, {"frames", 1e300}}, "bad_argument"},
        {{{"cmd", "step"}, {"frames", 18446744073709551615ull}}, "bad_argument"},
        {{{"cmd", "step"}, {"frames", 1.5}}, "bad_argument"},
        {{{"cmd", "step"}, {"frames", "3"}}, "bad_argument"},
        {{{"cmd", "step"}, {"frames", nullptr}}, "bad_argument"},
        {{{"cmd", "step"}, {"frames", true}}, "bad_argument"},
        {{{"cmd", "wait"}}, "bad_argument"},
        {{{"cmd", "wait"}, {"seconds", -0.5}}, "bad_argument"},
        {{{"cmd", "wait"}, {"seconds", "1"}}, "bad_argument"},
        {{{"cmd", "wait"}, {"seconds", 1e7}}, "bad_argument"},
        {{{"cmd", "press"}}, "bad_argument"},
        {{{"cmd", "press"}, {"x", 1}}, "bad_argument"},
        {{{"cmd", "press"}, {"x", 1}, {"y", "2"}}, "bad_argument"},
        {{{"cmd", "move"}, {"y", 2}}, "bad_argument"},
        {{{"cmd", "tap"}, {"x", Json::array()}, {"y", 2}}, "bad_argument"},
        {{{"cmd", "drag"}}, "bad_argument"},
        {{{"cmd", "drag"}, {"points", Json::array()}}, "bad_argument"},
        {{{"cmd", "drag"}, {"points", "0,0"}}, "bad_argument"},
        {{{"cmd", "drag"}, {"points", {{1, 2}, {3}}}}, "bad_argument"},
        {{{"cmd", "drag"}, {"points", {{1, 2}, {3, "4"}}}}, "bad_argument"},
        {{{"cmd", "drag"}, {"points", {{1, 2}, {3, 4}}}, {"frames_per_point", 0}}, "bad_argument"},
        {{{"cmd", "drag"}, {"points", {{1, 2}, {3, 4}}}, {"frames_per_point", 1000000}}, "bad_argument"},
        {{{"cmd", "drag"}, {"from", 3}}, "bad_argument"},
        {{{"cmd", "drag"}, {"from", "Nobody"}}, "not_found"},
        {{{"cmd", "drag"}, {"from", "Child"}, {"points", {{1, 2}}}}, "not_actionable"},
        {{{"cmd", "tap_object"}}, "bad_argument"},
        {{{"cmd", "tap_object"}, {"name", ""}}, "bad_argument"},
        {{{"cmd", "tap_object"}, {"name", "Nobody"}}, "not_found"},
        {{{"cmd", "tap_object"}, {"name", "Hidden"}}, "not_actionable"},
        {{{"cmd", "wait_scene"}}, "bad_argument"},
        {{{"cmd", "wait_scene"}, {"scene", 2}}, "bad_argument"},
        {{{"cmd", "wait_scene"}, {"scene", -1}}, "bad_argument"},
        {{{"cmd", "wait_scene"}, {"scene", 1}, {"timeout", -1}}, "bad_argument"},
        {{{"cmd", "wait_scene"}, {"scene", 1}, {"timeout", 1e9}}, "bad_argument"},
        {{{"cmd", "wait_until"}, {"name", "Box"}}, "bad_argument"},
        {{{"cmd", "wait_until"}, {"check", {{"found", true}}}}, "bad_argument"},
        {{{"cmd", "wait_until"}, {"name", "Box"}, {"check", true}}, "bad_argument"},
        {{{"cmd", "wait_until"}, {"name", "Box"}, {"check", Json::object()}}, "bad_argument"},
        {{{"cmd", "wait_until"}, {"name", "Box"}, {"check", {{"found", true}, {"active", true}}}}, "bad_argument"},
        {{{"cmd", "wait_until"}, {"name", "Box"}, {"check", {{"found", 1}}}}, "bad_argument"},
        {{{"cmd", "wait_until"}, {"name", "Box"}, {"check", {{"field", "position.0"}, {"op", "=~"}, {"value", 1}}}},
         "bad_argument"},
        {{{"cmd", "wait_until"}, {"name", "Box"}, {"check", {{"field", "position.0"}, {"op", "<"}, {"value", "1"}}}},
         "bad_argument"},
        {{{"cmd", "wait_until"}, {"name", "Box"}, {"check", {{"field", "position.0"}, {"op", "=="}}}}, "bad_argument"},
        {{{"cmd", "wait_until"}, {"name", "Box"}, {"check", {{"field", ""}, {"op", "=="}, {"value", 1}}}},
         "bad_argument"},
    };
    for (const ErrorCase& c : cases) {
        const Json r = Fails(c.cmd, c.code);
        EXPECT_EQ(rt().time.frameCount, 0u) << "a refused command spends no frame: " << c.cmd;
        (void)r;
    }
    // Child was not switched off itself; its parent was, so the message has to point there.
    const Json r = Fails({{"cmd", "tap_object"}, {"name", "Child"}}, "not_actionable");
    EXPECT_NE(r["error"].get<std::string>().find("Hidden"), std::string::npos) << "names the inactive ancestor: " << r;
}

// PointerLog adds one sample per frame, so sample i shows what the game saw in frame i + 1. The
// press frame has both down and held, the move frame held alone, and the release frame up without
// held. Release takes no position and keeps the one from the last move.
TEST_F(AutomationTest, PressMoveReleaseAreOneFrameEachAndReleaseStaysWhereThePointerIs) {
    auto* log = apptest::ComponentOf<PointerLog>(rt(), "Pointer");
    ASSERT_TRUE(log);
    EXPECT_EQ(Ok({{"cmd", "press"}, {"x", 10}, {"y", 20}})["frame"], 1);
    EXPECT_EQ(Ok({{"cmd", "move"}, {"x", 30}, {"y", 40}})["frame"], 2);
    EXPECT_EQ(Ok({{"cmd", "release"}})["frame"], 3);
    ASSERT_EQ(log->samples.size(), 3u);
    EXPECT_TRUE(log->samples[0].down && log->samples[0].held);
    EXPECT_EQ(log->samples[0].position, (engine::Vec2{10, 20}));
    EXPECT_TRUE(!log->samples[1].down && log->samples[1].held);
    EXPECT_EQ(log->samples[1].position, (engine::Vec2{30, 40}));
    EXPECT_TRUE(log->samples[2].up && !log->samples[2].held);
    EXPECT_EQ(log->samples[2].position, (engine::Vec2{30, 40}));
}

TEST_F(AutomationTest, TapIsPressThenReleaseOverTwoFrames) {
    auto* log = apptest::ComponentOf<PointerLog>(rt(), "Pointer");
    EXPECT_EQ(Ok({{"cmd", "tap"}, {"x", 5.5}, {"y", 6}})["frame"], 2);
    ASSERT_EQ(log->samples.size(), 2u);
    EXPECT_TRUE(log->samples[0].down);
    EXPECT_TRUE(log->samples[1].up);
    EXPECT_EQ(log->samples[1].position, (engine::Vec2{5.5f, 6}));
    EXPECT_EQ(log->downs, 1);
}

// With N points and K frames per point the cost is 1 + K * (N - 1) + 1. Here N = 3 and K = 2 give
// 6: the press at the first point, two frames at each of the other two, and the release at the
// last.
TEST_F(AutomationTest, DragSpendsOnePlusKTimesMovesPlusOneFrames) {
    auto* log = apptest::ComponentOf<PointerLog>(rt(), "Pointer");
    const Json r = Ok({{"cmd", "drag"}, {"points", {{0, 0}, {100, 0}, {100, 100}}}, {"frames_per_point", 2}});
    EXPECT_EQ(r["frame"], 1 + 2 * 2 + 1);
    ASSERT_EQ(log->samples.size(), 6u);
    EXPECT_TRUE(log->samples[0].down);
    EXPECT_EQ(log->samples[0].position, (engine::Vec2{0, 0}));
    EXPECT_EQ(log->samples[1].position, (engine::Vec2{100, 0}));
    EXPECT_EQ(log->samples[2].position, (engine::Vec2{100, 0}));
    EXPECT_EQ(log->samples[3].position, (engine::Vec2{100, 100}));
    // No second down may appear between press and release, or the game would see two strokes.
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(log->samples[size_t(i)].held && !log->samples[size_t(i)].down);
    EXPECT_TRUE(log->samples[5].up);
    EXPECT_EQ(log->samples[5].position, (engine::Vec2{100, 100}));

    // Default K = 1; one point is a press and a release in place.
    EXPECT_EQ(Ok({{"cmd", "drag"}, {"points", {{1, 1}, {2, 2}}}})["frame"], 6 + 3);
    // Frames carry on from the drags above: 6, then 3 more for two points, then 2 for one.
    EXPECT_EQ(Ok({{"cmd", "drag"}, {"points", {{1, 1}}}})["frame"], 9 + 2);
}

// The object's point counts as the first one, so a single listed point still makes a move: press,
// move and release take 3 frames.
TEST_F(AutomationTest, DragFromAnObjectStartsAtItsScreenPoint) {
    auto* log = apptest::ComponentOf<PointerLog>(rt(), "Pointer");
    const Json r = Ok({{"cmd", "drag"}, {"from", "Box"}, {"points", {{700, 1500}}}});
    EXPECT_EQ(r["frame"], 3);
    ASSERT_EQ(log->samples.size(), 3u);
    // This point is computed from world coordinates, hence the tolerance; the listed point is
    // passed on and compared exactly.
    EXPECT_NEAR(log->samples[0].position.x, 640, 1e-3) << "the collider's centre";
    EXPECT_NEAR(log->samples[0].position.y, 1160, 1e-3);
    EXPECT_EQ(log->samples[2].position, (engine::Vec2{700, 1500}));
}

TEST_F(AutomationTest, TapObjectTapsTheScreenPointAndSaysWhere) {
    auto* log = apptest::ComponentOf<PointerLog>(rt(), "Pointer");
    struct Case {
        const char* name;
        float x, y;
    };
    // The world origin is at pixel (540, 960) and one unit is 100 pixels, so Box at (1, 2) gives
    // (640, 1160) and Box2 at (-2, -3) gives (340, 660). Panel's rect is in pixels already: its
    // centre is 100 + 300 / 2 and 200 + 400 / 2. Pointer has no rect, so its position at the
    // origin is used.
    const Case cases[] = {{"Box", 640, 1160}, {"Box2", 340, 660}, {"Panel", 250, 400}, {"Pointer", 540, 960}};
    for (const Case& c : cases) {
        // Cleared so that samples 0 and 1 belong to this tap.
        log->samples.clear();
        const Json r = Ok({{"cmd", "tap_object"}, {"name", c.name}});
        EXPECT_NEAR(r["x"].get<double>(), c.x, 1e-3) << c.name;
        EXPECT_NEAR(r["y"].get<double>(), c.y, 1e-3) << c.name;
        ASSERT_EQ(log->samples.size(), 2u);
        EXPECT_TRUE(log->samples[0].down);
        EXPECT_NEAR(log->samples[0].position.x, r["x"].get<double>(), 1e-3) << c.name;
        EXPECT_NEAR(log->samples[0].position.y, r["y"].get<double>(), 1e-3) << c.name;
    }
}

TEST_F(AutomationTest, WaitSceneAdvancesUntilTheSceneIsActiveAndStarted) {
    // The loader compares before it counts down: its Updates see 3, 2, 1 and 0, and the fourth
    // asks for the load.
    apptest::ComponentOf<apptest::SceneLoader>(rt(), "Loader")->loadAfterFrames = 3;
    const Json r = Ok({{"cmd", "wait_scene"}, {"scene", 1}, {"timeout", 1}});
    EXPECT_EQ(r["scene"], 1);
    EXPECT_TRUE(rt().activeScene().started());
    // Load at the end of frame 4 (index 3), started after frame 5.
    EXPECT_EQ(r["frame"], 5);
    // Already there: no frame spent.
    EXPECT_EQ(Ok({{"cmd", "wait_scene"}, {"scene", 1}})["frame"], 5);
}

// The loader stays at -1 and loads nothing, so the whole 0.5 s passes, which is 30 frames. Unlike
// an argument error, a time-out leaves the frames spent.
TEST_F(AutomationTest, WaitSceneTimesOut) {
    const Json r = Fails({{"cmd", "wait_scene"}, {"scene", 1}, {"timeout", 0.5}}, "timeout");
    EXPECT_EQ(r["frame"], 30);
    EXPECT_EQ(r["scene"], 0);
    EXPECT_EQ(Ok({{"cmd", "state"}})["frame"], 30) << "the game goes on after a time-out";
}

TEST_F(AutomationTest, WaitUntilChecksBeforeEachFrame) {
    // Already true: zero frames.
    Json r = Ok({{"cmd", "wait_until"}, {"name", "Box"}, {"check", {{"found", true}}}});
    EXPECT_EQ(r["frames"], 0);
    EXPECT_EQ(r["value"], true);
    r = Ok({{"cmd", "wait_until"}, {"name", "Nobody"}, {"check", {{"found", false}}}});
    EXPECT_EQ(r["frames"], 0);
    // The value is what was read from the object, not whether the check held, so a successful wait
    // can report false.
    r = Ok({{"cmd", "wait_until"}, {"name", "Child"}, {"check", {{"active", false}}}});
    EXPECT_EQ(r["value"], false);

    // A behaviour counts frames; wait for its field.
    struct Counter : engine::Behaviour {
        int ticks = 0;
        Counter() { Field("ticks", &ticks); }
        const char* TypeName() const override { return "Counter"; }
        void Update() override { ++ticks; }
    };
    rt().Find("Box")->AddComponent<Counter>();
    // The check sees ticks at 0, 1, 2, 3 and then 4, so it holds after four frames. The waits
    // above spent none, which is why frames and the game's total frame are equal here.
    r = Ok({{"cmd", "wait_until"}, {"name", "Box"}, {"check", {{"field", "components.Counter.ticks"}, {"op", ">="}, {"value", 4}}}});
    EXPECT_EQ(r["frames"], 4);
    EXPECT_EQ(r["value"], 4);
    EXPECT_EQ(r["frame"], 4);

    struct OpCase {
        const char* field;
        const char* op;
        Json value;
        bool holdsNow;
    };
    // The expected results follow from Box in TestScenes: position (1, 2), tag "Player", layer 5,
    // speed 0.5. Whole and fractional numbers compare by value, and an object reference compares
    // by its name. A path that leads nowhere, or a text field ordered against a number, does not
    // hold but is no argument error, so the wait ends in a time-out.
    const OpCase ops[] = {
        {"position.0", "==", 1, true},         {"position.1", "==", 2.0, true},   {"position.0", "!=", 1, false},
        {"position.0", "<", 1.5, true},        {"position.0", "<=", 1, true},     {"position.0", ">", 1, false},
        {"position.0", ">=", 1, true},         {"components.Probe.speed", "==", 0.5, true},
        {"components.Probe.label", "==", "box", true}, {"components.Probe.target", "==", "Box2", true},
        {"tag", "==", "Player", true},         {"layer", "<", 6, true},           {"components.Probe.label", "<", 3, false},
        {"no.such.path", "==", 1, false},      {"position.7", "==", 1, false},
    };
    for (const OpCase& c : ops) {
        // A timeout of 0 checks once and spends no frame, so each case reads the same state.
        const Json cmd = {{"cmd", "wait_until"}, {"name", "Box"}, {"timeout", 0},
                          {"check", {{"field", c.field}, {"op", c.op}, {"value", c.value}}}};
        const Json reply = Send(cmd);
        EXPECT_EQ(reply["ok"], c.holdsNow) << cmd << " -> " << reply;
        if (!c.holdsNow) {
            EXPECT_EQ(reply["code"], "timeout") << reply;
        }
    }
}

// Probe has no Update, so count stays 0 for all 6 frames of the 0.1 s, and the reply still tells
// what was read last.
TEST_F(AutomationTest, WaitUntilTimeoutReportsTheLastValue) {
    const Json r = Fails({{"cmd", "wait_until"}, {"name", "Box"}, {"timeout", 0.1},
                          {"check", {{"field", "components.Probe.count"}, {"op", ">"}, {"value", 0}}}},
                         "timeout");
    EXPECT_EQ(r["value"], 0);
    EXPECT_EQ(r["frames"], 6);
    // A missing object is no not_found error here, since it might still appear while waiting; the
    // reply has null as its value.
    const Json missing = Fails({{"cmd", "wait_until"}, {"name", "Nobody"}, {"timeout", 0},
                                {"check", {{"field", "position.0"}, {"op", "=="}, {"value", 0}}}},
                               "timeout");
    EXPECT_TRUE(missing["value"].is_null());
}
