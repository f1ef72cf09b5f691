// The pointer capture of engine::Input that the ad simulator stands on: what the game sees while a layer
// above it holds the pointer, and that it never sees half a press.
#include <gtest/gtest.h>

#include "engine/core/input.h"

using engine::Input;
using engine::PointerAction;
using engine::Vec2;

namespace {
struct Seen {
    bool down, held, up;
    bool operator==(const Seen&) const = default;
};
Seen Game(const Input& in) { return {in.GetMouseButtonDown(), in.GetMouseButton(), in.GetMouseButtonUp()}; }
Seen Raw(const Input& in) { return {in.RawMouseButtonDown(), in.RawMouseButton(), in.RawMouseButtonUp()}; }
void Press(Input& in, Vec2 p = {10, 10}) { in.Queue({PointerAction::Down, p}); }
void Release(Input& in, Vec2 p = {10, 10}) { in.Queue({PointerAction::Up, p}); }
constexpr Seen kNone{false, false, false}, kDown{true, true, false}, kHeld{false, true, false},
    kUp{false, false, true};
}  // namespace

TEST(InputCapture, CapturedPressesAreHiddenFromTheGameButNotFromTheRawState) {
    Input in;
    in.SetCaptured(true);
    Press(in);
    in.Sample();
    EXPECT_EQ(Game(in), kNone);
    EXPECT_EQ(Raw(in), kDown);
    EXPECT_EQ(in.touchCount(), 0);
    Release(in);
    in.Sample();
    EXPECT_EQ(Game(in), kNone);
    EXPECT_EQ(Raw(in), kUp);
}

TEST(InputCapture, APressStartedUnderCaptureStaysHiddenAfterCaptureEnds) {
    Input in;
    in.SetCaptured(true);
    Press(in);
    in.Sample();
    in.SetCaptured(false);  // e.g. the ad closed on the press
    in.Sample();
    EXPECT_EQ(Game(in), kNone) << "the hold of a press the game never saw start";
    Release(in);
    in.Sample();
    EXPECT_EQ(Game(in), kNone) << "a release without its press";
    Press(in);
    in.Sample();
    EXPECT_EQ(Game(in), kDown) << "the next press is the game's again";
}

TEST(InputCapture, ReleasedInTheFrameCaptureEndsIsStillHidden) {
    Input in;
    in.SetCaptured(true);
    Press(in);
    in.Sample();
    Release(in);
    in.Sample();
    in.SetCaptured(false);  // the close button acts on this release
    EXPECT_EQ(Game(in), kNone);
}

TEST(InputCapture, CaptureTakesAHeldPressFromTheGame) {
    Input in;
    Press(in);
    in.Sample();
    EXPECT_EQ(Game(in), kDown);
    in.SetCaptured(true);
    EXPECT_EQ(Game(in), kNone);
    in.Sample();
    EXPECT_EQ(Game(in), kNone);
    in.SetCaptured(false);
    in.Sample();
    EXPECT_EQ(Game(in), kNone) << "still the press the game lost";
    Release(in);
    in.Sample();
    EXPECT_EQ(Game(in), kNone);
    EXPECT_EQ(Raw(in), kUp);
}

TEST(InputCapture, ClaimedAreasHideOnlyPressesThatStartThere) {
    Input in;
    in.SetPointerClaim([](Vec2 p) { return p.y > 100; });
    Press(in, {10, 150});
    in.Sample();
    EXPECT_EQ(Game(in), kNone);
    in.Queue({PointerAction::Move, {10, 20}});  // slides off the claimed area: still not the game's
    in.Sample();
    EXPECT_EQ(Game(in), kNone);
    Release(in, {10, 20});
    in.Sample();
    EXPECT_EQ(Game(in), kNone);

    Press(in, {10, 20});
    in.Sample();
    EXPECT_EQ(Game(in), kDown);
    in.Queue({PointerAction::Move, {10, 150}});  // slides onto it: the game keeps its press
    in.Sample();
    EXPECT_EQ(Game(in), kHeld);
    Release(in, {10, 150});
    in.Sample();
    EXPECT_EQ(Game(in), kUp);

    in.SetPointerClaim(nullptr);
    Press(in, {10, 150});
    in.Sample();
    EXPECT_EQ(Game(in), kDown);
}
