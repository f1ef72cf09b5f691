// The painting tools: a pen moves only when grabbed on its own collider (or by its handle, without the
// tip offset), gives the brush its colour and paints where its tip passes; every press stops the wobbles
// and every release sends the tools home; the eye-shadow brush picks the colour of the swatch under it,
// shows only that swatch's frame and ends the eyebrow teaching for good.
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "tests/game/makeup/makeup_fixture.h"

namespace makeuptest {
namespace {

std::vector<engine::Vec2> Square(float half) { return {{-half, -half}, {half, -half}, {half, half}, {-half, half}}; }

struct Pen {
    game::PaintItem* item;
    game::Stick* stick;
    game::RotateLoop* wobble;
};

// A pen at `home`: its tip (the coloured body, 0.6 wide) carries the PaintItem, its handle (a child
// 1.2 below) the Stick. The tip is 0.4 above the pivot.
Pen MakePen(MakeUpWorld& w, Vec3 home, engine::Color c) {
    GameObject& go = w.rt().CreateObject("pen");
    go.transform.localPosition = home;
    go.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(Solid(8, 8, {1, 1, 1, 1}))).color = c;
    go.AddComponent<engine::PolygonCollider2D>().SetPoints(Square(0.3f));
    Pen p{};
    p.item = &go.AddComponent<game::PaintItem>();
    p.item->Offset = {0, 0.4f};
    p.wobble = &go.AddComponent<game::RotateLoop>();
    GameObject& handle = w.rt().CreateObject("penHandle", &go.transform);
    handle.transform.localPosition = {0, -1.2f, 0};
    handle.AddComponent<engine::PolygonCollider2D>().SetPoints(Square(0.3f));
    p.stick = &handle.AddComponent<game::Stick>();
    w.Frames(1);
    return p;
}

bool Close(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

TEST(PaintItem, MovesOnlyWhenGrabbedAndGivesTheBrushItsColour) {
    MakeUpWorld w;
    const engine::Color red{0.9f, 0.1f, 0.2f, 1};
    const Vec3 home{-2, -6, 0};
    Pen pen = MakePen(w, home, red);
    pen.item->brushRadius = 12;
    w.controller->brushRadius = 30;
    EXPECT_TRUE(Close(pen.item->originPosition, home));

    // A press elsewhere: no move, no colour, but the wobble stops.
    w.Press(w.Screen({2, -2, 0}));
    w.MoveTo(w.Screen({2.5f, -2, 0}));
    EXPECT_TRUE(Close(pen.item->transform().position(), home));
    EXPECT_FALSE(pen.item->isDrag);
    EXPECT_FALSE(pen.wobble->enabled());
    EXPECT_FALSE(Near(w.controller->color, red));
    EXPECT_FLOAT_EQ(w.controller->brushRadius, 30.f);
    w.Release(w.Screen({2.5f, -2, 0}));
    w.Run(1.05f);  // a release sends it home too: the glide ends first

    // A press on the pen: it follows with its tip under the finger.
    w.Press(w.Screen(home));
    EXPECT_TRUE(pen.item->isDrag);
    EXPECT_TRUE(Near(w.controller->color, red));
    EXPECT_FLOAT_EQ(w.controller->brushRadius, 12.f) << "the pen's own size";
    w.MoveTo(w.Screen({1, 1, 0}));
    EXPECT_TRUE(Close(pen.item->transform().position(), {1, 0.6f, 0}));
    w.Release(w.Screen({1, 1, 0}));
    EXPECT_FALSE(pen.item->isDrag);
    w.Run(1.05f);  // two glides home, then the wobble again
    EXPECT_TRUE(Close(pen.item->transform().position(), home));
    EXPECT_TRUE(pen.wobble->enabled());
}

TEST(PaintItem, TheColourFollowsItsSpriteEveryFrame) {
    MakeUpWorld w;
    Pen pen = MakePen(w, {-2, -6, 0}, {1, 0, 0, 1});
    pen.item->gameObject().GetComponent<engine::SpriteRenderer>()->color = {0, 0, 1, 1};
    w.Frames(1);
    EXPECT_TRUE(Near(pen.item->color, {0, 0, 1, 1}));
}

TEST(Stick, MovesTheWholePenWithoutTheTipOffsetAndSendsItHome) {
    MakeUpWorld w;
    const engine::Color plum{0.5f, 0.1f, 0.4f, 1};
    const Vec3 home{-2, -6, 0};
    Pen pen = MakePen(w, home, plum);
    w.Press(w.Screen({-2, -7.2f, 0}));  // on the handle
    EXPECT_TRUE(pen.stick->isDrag);
    EXPECT_FALSE(pen.item->isDrag) << "the handle's collider is the one under the finger";
    EXPECT_TRUE(Near(w.controller->color, plum));
    w.MoveTo(w.Screen({1, 1, 0}));
    EXPECT_TRUE(Close(pen.item->transform().position(), {1, 1, 0})) << "the pen's pivot under the finger";
    w.Release(w.Screen({1, 1, 0}));
    EXPECT_FALSE(pen.stick->isDrag);
    w.Run(1.05f);
    EXPECT_TRUE(Close(pen.item->transform().position(), home));
}

TEST(PaintItem, PaintsTheEnabledSurfaceUnderItsTipInItsColour) {
    MakeUpWorld w;
    w.AdvanceTo(8);  // the lipstick step: the lips take paint, the tool is the brush
    const engine::Color coral{1, 0.45f, 0.4f, 1};
    Pen pen = MakePen(w, {-2, -6, 0}, coral);
    engine::PaintSurface& lips = *w.m().口红;
    const Vec3 c = lips.transform().position();
    w.Press(w.Screen({-2, -6, 0}));
    for (float dx = -0.15f; dx <= 0.15f; dx += 0.05f) w.MoveTo(w.Screen({c.x + dx, c.y, 0}));
    EXPECT_TRUE(Close(pen.item->transform().position() + Vec3{0, 0.4f, 0}, {c.x + 0.15f, c.y, 0})) << "tip at the finger";
    w.Release(w.Screen({c.x + 0.15f, c.y, 0}));
    EXPECT_TRUE(Near(MakeUpWorld::Shown(lips), coral, 0.03f));
    // The brows are not in their step: painting over them leaves them.
    engine::PaintSurface& brows = *w.m().眉毛;
    w.PaintOver(brows);
    EXPECT_TRUE(Near(MakeUpWorld::Shown(brows), ScenePictureColor("眉毛")));
}

// ---- the eye-shadow brush ---------------------------------------------------------------------------------

struct Palette {
    std::vector<GameObject*> swatches;
    std::vector<GameObject*> frames;
};

Palette MakePalette(MakeUpWorld& w, const std::vector<engine::Color>& colors) {
    Palette p;
    float x = -1.5f;
    for (const engine::Color& c : colors) {
        GameObject& s = w.rt().CreateObject("swatch");
        s.transform.localPosition = {x, -3, 0};
        x += 1.0f;
        s.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(Solid(8, 8, {1, 1, 1, 1}))).color = c;
        s.AddComponent<engine::PolygonCollider2D>().SetPoints(Square(0.4f));
        GameObject& frame = w.rt().CreateObject("frame", &s.transform);
        frame.SetActive(false);
        p.swatches.push_back(&s);
        p.frames.push_back(&frame);
        w.m().frameList.push_back(&frame);
    }
    return p;
}

TEST(EyeShadowItem, PicksTheLastSwatchUnderItAndShowsOnlyItsFrame) {
    MakeUpWorld w;
    w.AdvanceTo(4);  // the brows: the teaching is shown
    ASSERT_TRUE(w.teach->teachCanvas->enabled());
    const std::vector<engine::Color> colors{{0.3f, 0.2f, 0.1f, 1}, {0.5f, 0.3f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}};
    Palette pal = MakePalette(w, colors);
    GameObject& go = w.rt().CreateObject("brush");
    go.transform.localPosition = {3, -6, 0};
    go.layer = engine::Layers::kIgnoreRaycast;
    auto& brush = go.AddComponent<game::EyeShadowItem>();
    brush.Offset = {0.2f, 0.5f};
    w.Frames(1);

    w.Press(w.Screen({0, 2, 0}));  // anywhere: it follows, picks nothing
    EXPECT_TRUE(Close(brush.transform().position(), {-0.2f, 1.5f, 0}));
    EXPECT_FALSE(w.record().isteachMakeUp);
    w.MoveTo(w.Screen({-1.5f, -3, 0}));
    EXPECT_TRUE(Near(brush.color, colors[0]));
    EXPECT_TRUE(pal.frames[0]->activeSelf());
    EXPECT_TRUE(w.record().isteachMakeUp) << "a picked colour ends the teaching";
    EXPECT_FALSE(w.teach->teachCanvas->enabled());
    w.MoveTo(w.Screen({0.5f, -3, 0}));
    EXPECT_TRUE(Near(brush.color, colors[2]));
    EXPECT_TRUE(Near(w.controller->color, colors[2]));
    EXPECT_FALSE(pal.frames[0]->activeSelf());
    EXPECT_FALSE(pal.frames[1]->activeSelf());
    EXPECT_TRUE(pal.frames[2]->activeSelf());
    w.Release(w.Screen({0.5f, -3, 0}));
    w.Run(1.05f);
    EXPECT_TRUE(Close(brush.transform().position(), {3, -6, 0}));
    EXPECT_NE(w.prefs().GetString("data").find("\"isteachMakeUp\":true"), std::string::npos);
}

TEST(TeachTap, RestsUntilItsTriggerThenTaps) {
    MakeUpWorld w;
    GameObject& go = w.rt().CreateObject("hand");
    auto& anim = go.AddComponent<engine::Animator>();
    go.AddComponent<game::TeachTap>();
    w.Frames(2);
    EXPECT_EQ(anim.currentState(), "Rest");
    anim.SetTrigger("MakeUpTeach");
    w.Run(0.35f);
    EXPECT_EQ(anim.currentState(), "MakeUpTeach");
    EXPECT_LT(go.transform.localScale.x, 0.95f) << "the hand presses down";
}

}  // namespace
}  // namespace makeuptest
