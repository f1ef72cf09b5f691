// Time and input: step, wait, press, move, release, tap, drag, tap_object, wait_scene, wait_until.
// Pointer commands queue events into the runtime's input and run the frames the protocol states, so
// a press is seen for one frame before its release, exactly as a player's finger would be.
#include <algorithm>
#include <cmath>

#include "app/automation/automation_session.h"
#include "app/automation/frames.h"
#include "app/automation/object_record.h"

namespace app {
namespace {

// Seconds, used when a waiting command names no timeout. They are turned into a number of frames
// from the runtime's frameTime, so the limit does not follow the wall clock.
constexpr double kDefaultTimeout = 10.0;

// Screen coordinates far off the screen are allowed (a pointer may leave it) but held to a range a float
// keeps exactly enough, so no conversion overflows.
float Coord(double v) { return float(std::clamp(v, -1e9, 1e9)); }

engine::Vec2 PointArg(const Json& cmd, const char* xName, const char* yName) {
    return {Coord(NumberArg(cmd, xName)), Coord(NumberArg(cmd, yName))};
}

engine::Vec2 PointOf(const Json& p, size_t index) {
    const std::string where = "\"points\"[" + std::to_string(index) + "]";
    // The size is tested before p[0] and p[1] are read, so the order of these conditions matters.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        Fail(code::kBadArgument, where + " must be [x, y] with two numbers");
    return {Coord(p[0].get<double>()), Coord(p[1].get<double>())};
}

// Remembers the position for a later `release`, which takes no coordinates, and queues the event.
// No frame runs here: the caller has to advance the runtime afterwards.
void Pointer(CommandContext& c, engine::PointerAction action, engine::Vec2 at) {
    c.automation.pointer = at;
    c.runtime().input.Queue({action, at});
}

void OneFrame(CommandContext& c) { AdvanceFrames(c.runtime(), 1); }

// Zero is accepted. With a budget of no frames, the waiting loops still test their condition once
// before they give up.
double TimeoutArg(const Json& cmd) {
    const std::optional<double> t = OptNumberArg(cmd, "timeout");
    if (t && *t < 0) Fail(code::kBadArgument, "\"timeout\" must be 0 or more seconds");
    return t.value_or(kDefaultTimeout);
}

// ---- wait_until checks --------------------------------------------------------------------------------

struct Check {
    // Decides which members count: Found and Active use `wanted`, Field uses `path`, `op` and
    // `value`.
    enum class Kind { Found, Active, Field } kind;
    bool wanted = false;
    std::string path, op;
    Json value;
};

// Validates the whole check before any frame runs, so a malformed one fails at once and Holds can
// rely on its operator and value type.
Check ParseCheck(const Json& cmd) {
    const Json& c = RequiredArg(cmd, "check");
    if (!c.is_object()) Fail(code::kBadArgument, "\"check\" must be an object: {\"found\":B}, {\"active\":B} or {\"field\":PATH,\"op\":OP,\"value\":V}");
    Check check{};
    // Counts the kinds present: {} gives 0 and {"found":true,"active":true} gives 2, and both are
    // refused.
    const int kinds = int(c.contains("found")) + int(c.contains("active")) + int(c.contains("field"));
    if (kinds != 1) Fail(code::kBadArgument, "\"check\" must hold exactly one of \"found\", \"active\" or \"field\"");
    if (c.contains("found")) {
        check.kind = Check::Kind::Found;
        check.wanted = BoolArg(c, "found");
    } else if (c.contains("active")) {
        check.kind = Check::Kind::Active;
        check.wanted = BoolArg(c, "active");
    } else {
        check.kind = Check::Kind::Field;
        check.path = TextArg(c, "field");
        if (check.path.empty()) Fail(code::kBadArgument, "\"field\" must name a path such as \"position.1\"");
        check.op = TextArg(c, "op");
        static const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">="};
        bool known = false;
        for (const char* op : kOps) known = known || check.op == op;
        if (!known) Fail(code::kBadArgument, "\"op\" must be one of ==, !=, <, <=, >, >= (not '" + check.op + "')");
        check.value = RequiredArg(c, "value");
        // == and != take any JSON value, but the ordering operators need a number here because
        // Holds reads it as a double without asking again.
        if (check.op != "==" && check.op != "!=" && !check.value.is_number())
            Fail(code::kBadArgument, "\"" + check.op + "\" compares numbers: \"value\" must be a number");
    }
    return check;
}

// Numbers compare by value whatever their stored kind, so 3 equals 3.0. The float comparison makes
// 0.1 match 0.10000000149011612; it also makes 16777216 and 16777217 equal, since both round to
// the same float.
bool Equal(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        return x == y || float(x) == float(y);  // a float field equals the decimal the client wrote
    }
    return a == b;
}

// Evaluates the check once; `value` receives what was seen.
bool Holds(engine::Runtime& rt, const std::string& name, const Check& check, Json& value) {
    // Looked up afresh on each call, since the object may appear or vanish between frames. Null is
    // an ordinary answer here, not a failure.
    engine::GameObject* obj = rt.Find(name);
    switch (check.kind) {
        case Check::Kind::Found:
            value = obj != nullptr;
            return (obj != nullptr) == check.wanted;
        case Check::Kind::Active:
            value = obj && obj->activeInHierarchy();  // a missing object is not active
            return value.get<bool>() == check.wanted;
        case Check::Kind::Field: {
            // Clears what an earlier call saw, so a timeout reports null when the object or path
            // is gone, not a stale value.
            value = nullptr;
            // A missing object or path satisfies no field check, not even "!=".
            if (!obj) return false;
            const Json record = FindRecord(rt, *obj);
            const Json* v = ValueAtPath(record, check.path);
            if (!v) return false;
            // `v` points into the local record, so the value is copied out for the reply.
            value = *v;
            if (check.op == "==") return Equal(*v, check.value);
            if (check.op == "!=") return !Equal(*v, check.value);
            // A value that is not a number now may become one later, so the check merely does not
            // hold yet.
            if (!v->is_number()) return false;
            const double x = v->get<double>(), y = check.value.get<double>();
            if (check.op == "<") return x < y;
            // Equal is added so that <= and >= accept whatever == accepts: 0.10000000149011612 is
            // above 0.1 as a double, yet counts as <= 0.1.
            if (check.op == "<=") return x <= y || Equal(*v, check.value);
            if (check.op == ">") return x > y;
            return x >= y || Equal(*v, check.value);
        }
    }
    return false;
}

// ---- commands -------------------------------------------------------------------------------------------

void Step(CommandContext& c) {
    const int64_t frames = IntArg(c.cmd, "frames", 0, kMaxFramesPerCall);
    AdvanceFrames(c.runtime(), frames);
    PutStepState(c.reply, c.runtime());
}

void Wait(CommandContext& c) {
    const double seconds = NumberArg(c.cmd, "seconds");
    if (seconds < 0) Fail(code::kBadArgument, "\"seconds\" must be 0 or more");
    const int64_t frames = FramesFor(seconds, c.runtime().frameTime);
    // The budget is checked before the first frame, so a wait is not refused halfway through.
    CheckFrameBudget(frames, "a wait of " + std::to_string(seconds) + " s");
    AdvanceFrames(c.runtime(), frames);
    PutStepState(c.reply, c.runtime());
}

// Queues no Up event, so the gesture stays open across commands: `move` and `release` can continue
// it.
void Press(CommandContext& c) {
    Pointer(c, engine::PointerAction::Down, PointArg(c.cmd, "x", "y"));
    OneFrame(c);
    PutStepState(c.reply, c.runtime());
}

void Move(CommandContext& c) {
    Pointer(c, engine::PointerAction::Move, PointArg(c.cmd, "x", "y"));
    OneFrame(c);
    PutStepState(c.reply, c.runtime());
}

void Release(CommandContext& c) {
    // Uses the position left by the last pointer command, whichever that was.
    Pointer(c, engine::PointerAction::Up, c.automation.pointer);
    OneFrame(c);
    PutStepState(c.reply, c.runtime());
}

// The frame between the two events matters: without it Down and Up would be queued for the same
// frame. A tap therefore costs two frames.
void TapAt(CommandContext& c, engine::Vec2 at) {
    Pointer(c, engine::PointerAction::Down, at);
    OneFrame(c);
    Pointer(c, engine::PointerAction::Up, at);
    OneFrame(c);
}

void Tap(CommandContext& c) {
    TapAt(c, PointArg(c.cmd, "x", "y"));
    PutStepState(c.reply, c.runtime());
}

// Everything is read and validated before the Down event, so a refused drag leaves no pointer
// pressed. The path starts at the `from` object, if given, followed by the listed points; `from`
// alone presses and releases on the spot.
void Drag(CommandContext& c) {
    std::vector<engine::Vec2> points;
    const std::optional<std::string> from = OptTextArg(c.cmd, "from");
    if (from) {
        // Without mayBeMissing an absent object fails with not_found, so the result can be
        // dereferenced.
        engine::GameObject* obj = FindObject(c.runtime(), *from);
        RequireActionable(*obj, *from);
        // Sampled once, before any frame runs; later movement of the object does not shift the
        // start.
        points.push_back(ScreenGeometryOf(c.runtime(), *obj).point);
    }
    const Json* list = Arg(c.cmd, "points");
    if (!list && !from) Fail(code::kBadArgument, "missing argument \"points\" (or \"from\" with the points after it)");
    if (list) {
        if (!list->is_array()) Fail(code::kBadArgument, "\"points\" must be an array of [x, y] pairs, not " + TypeOf(*list));
        for (size_t i = 0; i < list->size(); ++i) points.push_back(PointOf((*list)[i], i));
    }
    // Reached by an empty list without `from`. It protects front() and back(), and the size() - 1
    // below, which would wrap around at zero.
    if (points.empty()) Fail(code::kBadArgument, "\"points\" must hold at least one point");
    const int64_t k = OptIntArg(c.cmd, "frames_per_point", 1, kMaxFramesPerCall).value_or(1);
    // One frame for Down, one for Up, and k for each point after the first: 4 points with k = 5
    // take 2 + 5 * 3 = 17 frames.
    const int64_t frames = 2 + k * int64_t(points.size() - 1);
    CheckFrameBudget(frames, "this drag");

    Pointer(c, engine::PointerAction::Down, points.front());
    OneFrame(c);
    // Starts at 1 because Down already used the first point. Each Move is queued once and followed
    // by k frames.
    for (size_t i = 1; i < points.size(); ++i) {
        Pointer(c, engine::PointerAction::Move, points[i]);
        AdvanceFrames(c.runtime(), k);
    }
    Pointer(c, engine::PointerAction::Up, points.back());
    OneFrame(c);
    PutStepState(c.reply, c.runtime());
}

void TapObject(CommandContext& c) {
    const std::string name = TextArg(c.cmd, "name");
    engine::GameObject* obj = FindObject(c.runtime(), name);
    RequireActionable(*obj, name);
    // The point is taken before the tap runs, so the reply reports where the tap landed even if
    // the object then moves or disappears.
    const engine::Vec2 at = ScreenGeometryOf(c.runtime(), *obj).point;
    TapAt(c, at);
    PutStepState(c.reply, c.runtime());
    c.reply["x"] = at.x;
    c.reply["y"] = at.y;
    // x and y were floats widened to double, which would print with long tails. Tidying covers the
    // whole reply, step state included.
    TidyFloats(c.reply);
}

void WaitScene(CommandContext& c) {
    engine::Runtime& rt = c.runtime();
    // The inner max keeps the range valid, as 0 to 0, when the runtime has no scenes.
    const int64_t scene = IntArg(c.cmd, "scene", 0, std::max(0, rt.sceneCount() - 1));
    const int64_t budget = FramesFor(TimeoutArg(c.cmd), rt.frameTime);
    CheckFrameBudget(budget, "this timeout");
    // Both conditions are needed: a scene that is active but not yet started does not end the
    // wait. The lambda asks the runtime anew each time, since the active scene changes between
    // frames.
    auto ready = [&] { return rt.activeScene().buildIndex() == scene && rt.activeScene().started(); };
    for (int64_t i = 0; !ready(); ++i) {
        // Readiness is tested before the budget, so a budget of n allows n frames and n + 1 tests;
        // a scene that is already ready runs no frame.
        if (i >= budget) {
            Json extra;
            PutStepState(extra, rt);
            Fail(code::kTimeout, "scene " + std::to_string(scene) + " was not active and started within the timeout " +
                                     "(the active scene is " + std::to_string(rt.activeScene().buildIndex()) + ")",
                 extra);
        }
        rt.Frame();
    }
    PutStepState(c.reply, rt);
}

void WaitUntil(CommandContext& c) {
    engine::Runtime& rt = c.runtime();
    const std::string name = TextArg(c.cmd, "name");
    if (name.empty()) Fail(code::kBadArgument, "\"name\" must not be empty");
    // Parsed once, outside the loop; each turn evaluates the same check against the current state.
    const Check check = ParseCheck(c.cmd);
    const int64_t budget = FramesFor(TimeoutArg(c.cmd), rt.frameTime);
    CheckFrameBudget(budget, "this timeout");
    Json value;
    int64_t frames = 0;
    // `value` is rewritten by every evaluation, so after the loop it holds what satisfied the
    // check, and on a timeout the last value seen.
    while (!Holds(rt, name, check, value)) {
        if (frames >= budget) {
            Json extra;
            PutStepState(extra, rt);
            // These travel with the error because Fail throws and the lines that fill c.reply
            // below are not reached. `frames` equals the budget here.
            extra["frames"] = frames;
            extra["value"] = value;
            Fail(code::kTimeout, "the check on '" + name + "' did not hold within the timeout; last value " +
                                     DumpReply(value),
                 extra);
        }
        rt.Frame();
        ++frames;
    }
    PutStepState(c.reply, rt);
    // Zero means the check already held when the command arrived.
    c.reply["frames"] = frames;
    c.reply["value"] = value;
}

}  // namespace

// The texts are the command names clients send. These handlers depend on no optional module, so
// there are no AddUnavailable fallbacks; a new command needs its line here to be reachable.
void RegisterTimeCommands(CommandTable& table) {
    table.Add("step", Step);
    table.Add("wait", Wait);
    table.Add("press", Press);
    table.Add("move", Move);
    table.Add("release", Release);
    table.Add("tap", Tap);
    table.Add("drag", Drag);
    table.Add("tap_object", TapObject);
    table.Add("wait_scene", WaitScene);
    table.Add("wait_until", WaitUntil);
}

}  // namespace app
