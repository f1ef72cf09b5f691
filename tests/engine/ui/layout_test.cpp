// Rect transforms and canvases: anchors and pivots, sizes, re-parenting that keeps world placement,
// parents that change size, the canvas scaler on the screens players have, screen rects for automation.
#include <cmath>

#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

class LayoutTest : public UiFixture {};

void ExpectRect(Rect got, Rect want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.w, want.w, tol);
    EXPECT_NEAR(got.h, want.h, tol);
}

}  // namespace

TEST_F(LayoutTest, AnchorsPivotAndAnchoredPositionPlaceTheRect) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect screen;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-125, -125}, {855, 1745, 100, 50}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {300, 40}, {10, 20}, {10, 20, 300, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}, {20, 50, 1040, 1820}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}, {0, 1720, 1080, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& o = CreateUiObject(rt, c.what, &canvasObj->transform);
        auto& r = *RectOf(o);
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.sizeDelta = c.sizeDelta;
        r.SetAnchoredPosition(c.anchored);
        ExpectRect(r.ScreenRect(), c.screen);
        EXPECT_EQ(r.anchoredPosition(), c.anchored);
        Rect b;
        EXPECT_EQ(r.Bounds(b), Component::BoundsKind::ScreenRect);
        ExpectRect(b, c.screen);
    }
}

TEST_F(LayoutTest, ReparentingKeepsWorldPlacementThenAnchoredPositionIsRelativeToTheNewParent) {
    // The level end moves its next button into the record view and then sets (-125, 125).
    auto& recordView = Element("Record", {0, 0}, {800, 600});
    auto& button = Element("nextButton", {300, -700}, {150, 150});
    const Rect before = RectOf(button)->ScreenRect();
    auto& br = *RectOf(button);
    br.anchorMin = br.anchorMax = {1, 0};  // bottom-right anchored, like the button in the scene
    br.SetAnchoredPosition({300 - 540, -700 + 960});
    ExpectRect(br.ScreenRect(), before);

    button.transform.SetParent(&recordView.transform, true);
    ExpectRect(br.ScreenRect(), before);  // world placement kept
    // The anchored position is now measured from the record view's bottom-right corner (400, -300).
    EXPECT_NEAR(br.anchoredPosition().x, 300 - 400, 0.01f);
    EXPECT_NEAR(br.anchoredPosition().y, -700 + 300, 0.01f);

    br.SetAnchoredPosition({-125, 125});
    // Record view: x 140..940, y 660..1260; anchor (940, 660); pivot centred.
    ExpectRect(br.ScreenRect(), {940 - 125 - 75, 660 + 125 - 75, 150, 150});
}

TEST_F(LayoutTest, ParentResizeMovesAnchoredChildrenButOutsideMovesAreKept) {
    auto& panel = Element("panel", {0, 0}, {400, 400});
    auto& corner = Element("corner", {0, 0}, {50, 50}, &panel.transform);
    auto& cr = *RectOf(corner);
    cr.anchorMin = cr.anchorMax = cr.pivot = {1, 1};
    cr.SetAnchoredPosition({0, 0});
    ExpectRect(cr.ScreenRect(), {540 + 200 - 50, 960 + 200 - 50, 50, 50});

    RectOf(panel)->sizeDelta = {600, 300};
    ExpectRect(cr.ScreenRect(), {540 + 300 - 50, 960 + 150 - 50, 50, 50});

    // A tween (or any game code) moving the transform: the element stays where it was put.
    corner.transform.SetPosition({100, 100, 0});
    EXPECT_NEAR(cr.ScreenRect().x, 50, 0.01f);
    EXPECT_NEAR(cr.ScreenRect().y, 50, 0.01f);
    EXPECT_NEAR(cr.anchoredPosition().x, 100 - (540 + 300), 0.01f);
}

TEST_F(LayoutTest, SetSizeKeepsAnchorsAndStretchFillsTheParent) {
    auto& o = Element("fade", {0, 0}, {10, 10});
    auto& r = *RectOf(o);
    r.Stretch();
    ExpectRect(r.ScreenRect(), {0, 0, 1080, 1920});
    r.SetSize({2.3f * 1920, 1920});  // the loading view's rect on a 1080 x 1920 screen
    EXPECT_NEAR(r.size().x, 4416, 0.01f);
    EXPECT_EQ(r.anchorMin, Vec2(0, 0));
    EXPECT_EQ(r.anchorMax, Vec2(1, 1));
}

TEST(CanvasScalerTest, MatchWidthOrHeightOnPlayersScreens) {
    struct Case {
        int w, h;
        float match;
        float factor;
    };
    const Case cases[] = {
        {1080, 1920, 0, 1},        {1080, 1920, 1, 1},        {1080, 1920, 0.5f, 1},
        {720, 1280, 0, 2.f / 3},   {720, 1280, 1, 2.f / 3},   {720, 1280, 0.5f, 2.f / 3},
        {1440, 3200, 0, 4.f / 3},  {1440, 3200, 1, 5.f / 3},  {1440, 3200, 0.5f, std::sqrt(4.f / 3 * 5.f / 3)},
        {1536, 2048, 0, 1536.f / 1080}, {1536, 2048, 1, 2048.f / 1920},
        {1536, 2048, 0.5f, std::sqrt(1536.f / 1080 * 2048.f / 1920)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        Runtime rt(Config(c.w, c.h));
        Log::SetEcho(false);
        auto& go = CreateCanvas(rt, "Canvas", 0, nullptr, ScreenMatchMode::MatchWidthOrHeight, c.match);
        auto* canvas = go.GetComponent<Canvas>();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
        // The canvas covers the screen in canvas units: the matched axis is exactly the reference.
        const Vec2 size = RectOf(go)->size();
        EXPECT_NEAR(size.x * c.factor, float(c.w), 0.05f);
        EXPECT_NEAR(size.y * c.factor, float(c.h), 0.05f);
        if (c.match == 0) {
            EXPECT_NEAR(size.x, 1080, 0.05f);
        }
        if (c.match == 1) {
            EXPECT_NEAR(size.y, 1920, 0.05f);
        }
        // An element anchored to the top-right corner sits in the screen's top-right corner.
        auto& e = CreateUiObject(rt, "corner", &go.transform);
        auto& r = *RectOf(e);
        r.anchorMin = r.anchorMax = r.pivot = {1, 1};
        r.sizeDelta = {100, 100};
        const Rect s = r.ScreenRect();
        EXPECT_NEAR(s.x + s.w, float(c.w), 0.05f);
        EXPECT_NEAR(s.y + s.h, float(c.h), 0.05f);
        EXPECT_NEAR(s.w, 100 * c.factor, 0.05f);
    }
}

// A canvas made as the game makes them keeps its proportions to a world whose camera keeps the design's
// width on tall screens and its height on wide ones.
TEST(CanvasScalerTest, CanvasesFitTheScreenAsTheCamerasDo) {
    struct Case {
        int w, h;
        float factor;
    };
    for (const Case& c : {Case{1080, 1920, 1}, Case{720, 1280, 2.f / 3}, Case{1440, 3200, 4.f / 3},
                          Case{1080, 2400, 1}, Case{1536, 2048, 2048.f / 1920}, Case{2560, 1600, 1600.f / 1920}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Runtime rt(Config(c.w, c.h));
        Log::SetEcho(false);
        auto& go = CreateCanvas(rt, "Canvas");
        EXPECT_NEAR(go.GetComponent<Canvas>()->scaleFactor(), c.factor, 1e-4f);
        const Vec2 size = RectOf(go)->size();
        // The design's whole 1080 x 1920 fits inside, touching one pair of edges.
        EXPECT_GE(size.x, 1080 - 0.05f);
        EXPECT_GE(size.y, 1920 - 0.05f);
        EXPECT_TRUE(std::abs(size.x - 1080) < 0.05f || std::abs(size.y - 1920) < 0.05f);
    }
}

TEST(CanvasScalerTest, ModesAndDegenerateInput) {
    EXPECT_FLOAT_EQ(ScaleWithScreenSize({720, 1920}, {1080, 1920}, ScreenMatchMode::Expand, 0), 720.f / 1080);
    EXPECT_FLOAT_EQ(ScaleWithScreenSize({720, 1920}, {1080, 1920}, ScreenMatchMode::Shrink, 0), 1.f);
    EXPECT_FLOAT_EQ(ScaleWithScreenSize({0, 0}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0), 1.f);
    EXPECT_FLOAT_EQ(ScaleWithScreenSize({1080, 1920}, {0, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0), 1.f);
}

TEST_F(LayoutTest, ScreenResizeAndNewReferenceResolutionRelayout) {
    auto& bar = Element("TopBar", {0, 0}, {0, 200});
    auto& r = *RectOf(bar);
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    rt.Frame();
    ExpectRect(r.ScreenRect(), {0, 1720, 1080, 200});

    rt.screen.width = 1080;
    rt.screen.height = 2340;
    rt.Frame();
    // Placed by the frame step, so plain transform reads (a coin flying to the counter) agree.
    EXPECT_NEAR(bar.transform.position().y, 2340, 0.01f);
    ExpectRect(r.ScreenRect(), {0, 2140, 1080, 200});

    // The loading view sets its scaler's reference to the screen: canvas units become pixels.
    auto* scaler = canvasObj->GetComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 2340};
    EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-6f);
}

TEST_F(LayoutTest, CameraSpaceCanvasLivesInItsCameraWorld) {
    auto& camObj = rt.CreateObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.transform.localPosition = {2, 1, -10};
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 9.6f;

    auto& go = CreateCanvas(rt, "WorldUi");
    auto* c = go.GetComponent<Canvas>();
    c->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    c->Drive();
    // 1080 x 1920 pixels over 19.2 world units: 0.01 world units per canvas unit.
    EXPECT_NEAR(go.transform.lossyScale().x, 0.01f, 1e-6f);
    EXPECT_NEAR(go.transform.position().x, 2, 1e-4f);
    EXPECT_NEAR(go.transform.position().z, 0, 1e-4f);

    auto& e = CreateUiObject(rt, "label", &go.transform);
    auto& r = *RectOf(e);
    r.sizeDelta = {200, 100};
    r.SetAnchoredPosition({100, 0});
    ExpectRect(r.ScreenRect(), {540 + 100 - 100, 960 - 50, 200, 100}, 0.05f);
    EXPECT_NEAR(e.transform.position().x, 3, 1e-4f);
    EXPECT_TRUE(r.ContainsScreenPoint({640, 960}));
    EXPECT_FALSE(r.ContainsScreenPoint({500, 960}));
}

TEST_F(LayoutTest, RotatedAndScaledElementsHitTestInTheirOwnSpace) {
    auto& o = Element("rotated", {0, 0}, {400, 40});
    o.transform.localRotation = 90;
    auto& r = *RectOf(o);
    EXPECT_TRUE(r.ContainsScreenPoint({540, 960 + 150}));
    EXPECT_FALSE(r.ContainsScreenPoint({540 + 150, 960}));
    o.transform.localRotation = 0;
    o.transform.localScale = {2, 2, 1};
    ExpectRect(r.ScreenRect(), {540 - 400, 960 - 40, 800, 80});
}

TEST(CanvasBuildTest, ElementsLaidOutInsideABuildScopeSeeTheScreenSizedCanvas) {
    Runtime rt(Config(720, 1280));
    Log::SetEcho(false);
    rt.BeginBuild();  // as a scene builder runs
    GameObject& canvas = CreateCanvas(rt, "Canvas");
    auto& e = CreateUiObject(rt, "setting", &canvas.transform);
    auto& r = *RectOf(e);
    r.anchorMin = r.anchorMax = r.pivot = {1, 1};
    r.sizeDelta = {120, 120};
    r.SetAnchoredPosition({-20, -20});
    const Rect inside = r.ScreenRect();
    rt.EndBuild();
    rt.Frame();
    const Rect after = r.ScreenRect();
    // 720 x 1280 at match width: 2/3 of a pixel per canvas unit.
    EXPECT_NEAR(inside.x + inside.w, 720 - 20 * 2.f / 3, 0.05f);
    EXPECT_NEAR(inside.y + inside.h, 1280 - 20 * 2.f / 3, 0.05f);
    EXPECT_NEAR(after.x, inside.x, 0.01f);
    EXPECT_NEAR(after.y, inside.y, 0.01f);
}
