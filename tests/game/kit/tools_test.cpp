// ScratchItem: the finger-following tool. Everything goes through real input frames.
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "game/behaviours/rotate_loop.h"
#include "game/kit/scratch_item.h"
#include "tests/game/kit/kit_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using kittest::KitWorld;

// Sends simulated presses, moves and releases to game::ScratchItem and checks where its object
// ends up. MakeTool builds one tool in a KitWorld and returns raw pointers into that world, so the
// world must outlive the Tool; loop is null when no wobble was asked for. The pointer tests then
// turn world points into screen points, press, and after a release run enough time for the glide
// back to the recorded home.
struct Tool {
    engine::GameObject* go;
    game::ScratchItem* item;
    game::RotateLoop* loop;
};

// The position must be set before the frame runs, because the item takes its home from it at
// start. The name counts too: the wobble's tween is looked up by the TweenKey of that same name.
Tool MakeTool(KitWorld& w, const char* name, Vec3 home, Vec2 offset, bool wobble) {
    engine::GameObject& go = w.rt().CreateObject(name);
    go.transform.localPosition = home;
    go.transform.localRotation = 15;
    game::RotateLoop* loop = wobble ? &go.AddComponent<game::RotateLoop>() : nullptr;
    auto& item = go.AddComponent<game::ScratchItem>();
    item.Offset = offset;
    w.Frames(1);  // starts: the home is recorded
    return {&go, &item, loop};
}

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(ScratchItem, PressAnywhereBringsTheTipUnderTheFingerAtDepthZero) {
    KitWorld w;
    Tool t = MakeTool(w, "brush", {2, -6, 4}, {0.5f, 1.0f}, false);
    EXPECT_EQ(t.item->originPosition, (Vec3{2, -6, 4}));
    w.Press(w.Screen({-1, 2, 0}));  // nowhere near the tool: there is no hit test
    // Position is finger minus Offset: -1 - 0.5 = -1.5 and 2 - 1 = 1, while the z of 4 from home
    // becomes 0.
    ExpectNear(t.go->transform.position(), {-1.5f, 1.0f, 0});
    w.MoveTo(w.Screen({3, 3, 0}));
    ExpectNear(t.go->transform.position(), {2.5f, 2.0f, 0});
}

TEST(ScratchItem, ReleaseGlidesToTheFirstHomeAndRestartsTheWobble) {
    KitWorld w;
    Tool t = MakeTool(w, "dryer", {1, -5, 0}, {0, 0}, true);
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenKey("dryer")));
    t.go->transform.SetPosition({4, 4, 0});  // the scene moved it since: home stays where it started
    w.Press(w.Screen({0, 0, 0}));
    EXPECT_FALSE(t.loop->enabled());
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenKey("dryer")));
    EXPECT_FLOAT_EQ(t.go->transform.rotation(), t.loop->orginalRotation);
    w.Release(w.Screen({0, 0, 0}));
    // The glide lasts longer than 0.25 s, so y lies strictly between the finger's 0 and home's -5;
    // by 0.55 s in all it has ended.
    w.Run(0.25f);
    const Vec3 mid = t.go->transform.position();
    EXPECT_GT(mid.y, -5.f);
    EXPECT_LT(mid.y, 0.f);
    EXPECT_FALSE(t.loop->enabled());
    w.Run(0.3f);
    ExpectNear(t.go->transform.position(), {1, -5, 0});
    EXPECT_TRUE(t.loop->enabled());
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenKey("dryer")));
}

TEST(ScratchItem, APressDuringTheGlideDoesNotStopIt) {
    KitWorld w;
    Tool t = MakeTool(w, "ball", {0, -7, 0}, {0, 0}, true);
    w.Press(w.Screen({0, 0, 0}));
    w.Release(w.Screen({0, 0, 0}));
    w.Run(0.2f);
    w.Press(w.Screen({-3, 3, 0}));  // picks it up again mid-glide
    // 0.2 + 0.4 s since the release outlasts the glide.
    w.Run(0.4f);
    // The glide ran to its end and re-enabled the wobble although the finger is still down.
    EXPECT_TRUE(t.loop->enabled());
}

TEST(ScratchItem, WithoutAWobbleItPicksUpFollowsAndGlidesTheSame) {
    KitWorld w;
    Tool t = MakeTool(w, "file", {-2, -6, 0}, {0, 0.5f}, false);
    w.Press(w.Screen({1, 1, 0}));
    ExpectNear(t.go->transform.position(), {1, 0.5f, 0});
    w.Release(w.Screen({1, 1, 0}));
    w.Run(0.6f);
    ExpectNear(t.go->transform.position(), {-2, -6, 0});
}

TEST(ScratchItem, ADisabledToolIgnoresThePointerAndTurningOffMidDragLeavesItThere) {
    KitWorld w;
    Tool t = MakeTool(w, "gel", {-2, -6, 0}, {0, 0}, false);
    t.item->SetEnabled(false);
    w.Press(w.Screen({1, 1, 0}));
    ExpectNear(t.go->transform.position(), {-2, -6, 0});
    w.Release(w.Screen({1, 1, 0}));

    t.item->SetEnabled(true);
    w.Press(w.Screen({1, 1, 0}));
    t.item->SetEnabled(false);
    w.Release(w.Screen({1, 1, 0}));
    // Long enough to reach home, as the tests above show, so staying at {1, 1} proves the release
    // went unheard.
    w.Run(0.6f);
    ExpectNear(t.go->transform.position(), {1, 1, 0});  // no glide home was started
}

TEST(ScratchItem, TwoEnabledToolsBothJumpToTheFinger) {
    KitWorld w;
    Tool a = MakeTool(w, "a", {-2, -6, 0}, {0, 0}, false);
    Tool b = MakeTool(w, "b", {2, -6, 0}, {0, 0}, false);
    w.Press(w.Screen({0, 1, 0}));
    ExpectNear(a.go->transform.position(), {0, 1, 0});
    ExpectNear(b.go->transform.position(), {0, 1, 0});
    w.Release(w.Screen({0, 1, 0}));
    w.Run(0.6f);
    // Each tool recorded its own home, so one shared release parts them again.
    ExpectNear(a.go->transform.position(), {-2, -6, 0});
    ExpectNear(b.go->transform.position(), {2, -6, 0});
}

TEST(ScratchItem, RecordOffsetMeasuresTheFirstChild) {
    KitWorld w;
    Tool t = MakeTool(w, "razor", {1, 1, 0}, {0, 0}, false);
    t.go->transform.localRotation = 0;  // the offset is a world one: a turned tool turns it too
    engine::GameObject& tip = w.rt().CreateObject("tip", &t.go->transform);
    tip.transform.localPosition = {0.25f, 1.5f, 0};
    // The tool sits at {1, 1}, which puts the tip at {1.25, 2.5} in the world; Offset is the
    // difference, {0.25, 1.5}, not the tip's position.
    t.item->RecordOffset();
    EXPECT_NEAR(t.item->Offset.x, 0.25f, 1e-5f);
    EXPECT_NEAR(t.item->Offset.y, 1.5f, 1e-5f);
}

}  // namespace
