// Small scene behaviours: depth by height, the y spin, the idle wobble, the upright button, the teaching
// overlay's singleton.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/behaviours/behaviours.h"

using namespace engine;
using namespace game;

namespace {
void Frames(Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.Frame();
}
}  // namespace

// Two markers set a straight line from height to scale, 0.5 at y = -2 and 0.325 at y = 4, which is
// 0.175 lost over 6 units. The line runs on past both markers without a clamp: y = 10 is another 6
// units up and gives 0.15, y = -8 gives 0.675, and y = 1, halfway, gives 0.4125.
TEST(ChangeScaleTest, ScaleByHeightInAndBeyondTheBand) {
    struct Case {
        float y, want;
    };
    for (Case c : {Case{-2, 0.5f}, Case{4, 0.325f}, Case{1, (0.5f + 0.325f) / 2}, Case{10, 0.15f}, Case{-8, 0.675f}}) {
        Runtime rt;
        auto& top = rt.CreateObject("top");
        top.transform.localPosition = {0, 4, 0};
        auto& bottom = rt.CreateObject("buttom");
        bottom.transform.localPosition = {0, -2, 0};
        auto& go = rt.CreateObject("Pet");
        go.transform.localPosition = {3, c.y, 0};
        auto& cs = go.AddComponent<ChangeScale>();
        cs.top = &top;
        cs.buttom = &bottom;
        rt.Frame();
        EXPECT_NEAR(go.transform.localScale.x, c.want, 1e-5f) << c.y;
        EXPECT_NEAR(go.transform.localScale.y, c.want, 1e-5f) << c.y;
        EXPECT_EQ(go.transform.localScale.z, 1.f);
    }
}

TEST(RotateTest, SpinsAboutYAndKeepsTheRest) {
    Runtime rt;
    auto& go = rt.CreateObject("Star");
    go.transform.localRotation = 30;
    go.transform.localScale = {2, 2, 1};
    auto& r = go.AddComponent<Rotate>();
    // At 100 degrees a second, 30 updates of 1/60 s turn the star by 50 degrees.
    Frames(rt, 30);  // Start on the first frame, then 30 updates of 1/60 s
    EXPECT_NEAR(r.eulerAngles().y, 100.f * 30.f / 60.f, 0.01f);
    EXPECT_FLOAT_EQ(r.eulerAngles().z, 30);
    EXPECT_FLOAT_EQ(go.transform.localRotation, 30);
    // The turn about y shows as a narrower x scale, 2 * cos(50°), about 1.286, while y keeps its
    // full 2 and the z angle stays 30.
    EXPECT_NEAR(go.transform.localScale.x, 2 * std::cos(50.f * 3.14159265f / 180.f), 1e-3f);
    EXPECT_FLOAT_EQ(go.transform.localScale.y, 2);
}

TEST(RotateLoopTest, WobblesAndRestartsFromTheRestingAngle) {
    Runtime rt;
    auto& go = rt.CreateObject("Brush");
    go.transform.localRotation = 20;
    auto& loop = go.AddComponent<RotateLoop>();
    // No frame has run yet, so the resting angle is stored and the tween started as soon as the
    // component is added.
    EXPECT_FALSE(loop.isFirst);
    EXPECT_FLOAT_EQ(loop.orginalRotation, 20);
    EXPECT_TRUE(Tweens::IsTweening("Brush"));
    // One second swings the angle ten degrees up from rest, 20 to 30, and the next second brings
    // it back.
    Frames(rt, 60);
    EXPECT_NEAR(go.transform.rotation(), 30, 0.2f);
    Frames(rt, 60);
    EXPECT_NEAR(go.transform.rotation(), 20, 0.2f);
    // The 17 frames stop each swing partway, and repeating the cycle would show any drift in the
    // resting angle.
    for (int i = 0; i < 3; ++i) {
        // A picked-up tool: kill by name, disable, turn it; enabling restarts from the resting angle.
        Frames(rt, 17);
        Tweens::Kill("Brush");
        loop.SetEnabled(false);
        // An angle far from both ends of the swing proves that enabling goes back to the stored 20
        // and does not adopt the current 77.
        go.transform.SetRotation(77);
        loop.SetEnabled(true);
        EXPECT_FLOAT_EQ(go.transform.rotation(), 20);
        EXPECT_TRUE(Tweens::IsTweening("Brush"));
    }
    Frames(rt, 60);
    EXPECT_NEAR(go.transform.rotation(), 30, 0.2f);
}

TEST(NextButtonTest, StaysUpright) {
    Runtime rt;
    auto& parent = rt.CreateObject("Tool");
    parent.transform.localRotation = 35;
    auto& button = rt.CreateObject("nextButton", &parent.transform);
    button.AddComponent<NextButton>();
    rt.Frame();
    EXPECT_NEAR(button.transform.rotation(), 0, 1e-4f);
    // A second parent angle shows that the button is turned upright again as frames run, not just
    // once at the start.
    parent.transform.localRotation = -80;
    rt.Frame();
    EXPECT_NEAR(button.transform.rotation(), 0, 1e-4f);
}

TEST(TeachViewTest, OneOverlayPerScene) {
    Runtime rt;
    auto& canvasGo = CreateCanvas(rt, "TeachCanvas");
    auto& a = canvasGo.AddComponent<TeachView>();
    a.teachCanvas = canvasGo.GetComponent<Canvas>();
    a.teachAnimator = &canvasGo.AddComponent<Animator>();
    // The first overlay is the instance before any frame has run, so the second one finds the
    // place taken.
    EXPECT_EQ(TeachView::Instance(), &a);
    auto& other = rt.CreateObject("Second");
    other.AddComponent<TeachView>();
    // The lookup comes after a frame, by which time the second overlay's whole object must be
    // gone.
    rt.Frame();
    EXPECT_EQ(rt.Find("Second"), nullptr);
    EXPECT_EQ(TeachView::Instance(), &a);

    a.SetCanvasEnabled(false);
    EXPECT_FALSE(a.teachCanvas->enabled());
    a.SetRaycasterEnabled(false);
    EXPECT_FALSE(canvasGo.GetComponent<GraphicRaycaster>()->enabled());
    a.Trigger("StoryTeach");
    Json j;
    // The trigger is checked through the animator's inspection dump, which has to contain its
    // name.
    a.teachAnimator->Inspect(j);
    EXPECT_NE(j.dump().find("StoryTeach"), std::string::npos);
}
