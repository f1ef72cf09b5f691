// Camera and sprite fitters on the screen sizes players have.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/shell/screen_fit.h"

using namespace engine;
using namespace game;

namespace {
// Puts each fitter on a runtime with a chosen screen size and checks the camera size, sprite scale
// or bar position it arrives at. ScreenOf supplies the pixel size, and CameraWith builds the
// tagged main camera together with the fitter under test. The camera and sprite tests read their
// result straight after EndBuild, while the notch and background tests run a frame first. Tests
// that vary the screen make a new Runtime for each case, so no fitted size carries over.
RuntimeConfig ScreenOf(int w, int h) {
    RuntimeConfig c;
    c.screen.width = w;
    c.screen.height = h;
    return c;
}

// The starting size is set and the fitter added inside one build block, so the fitter first runs
// with that size in place. The returned camera belongs to rt and must not be used after it.
template <class Fitter>
Camera& CameraWith(Runtime& rt, float size) {
    auto& go = rt.CreateObject("Main Camera");
    go.tag = "MainCamera";
    rt.BeginBuild();
    go.AddComponent<Camera>().orthographicSize = size;
    go.AddComponent<Fitter>();
    rt.EndBuild();
    return *go.GetComponent<Camera>();
}
}  // namespace

TEST(ScreenFitTest, CameraControllerSizesFromPixels) {
    Runtime rt(ScreenOf(1080, 2340));
    Camera& cam = CameraWith<CameraController>(rt, 5);
    // At 100 pixels to a unit, 2340 pixels are 23.4 units of height, half of that is the
    // orthographic size 11.7, and 1080 pixels give the width 10.8. The starting size 5 has no part
    // in the result.
    EXPECT_FLOAT_EQ(CameraController::S().cameraHeightSize, 23.4f);
    EXPECT_FLOAT_EQ(cam.orthographicSize, 11.7f);
    EXPECT_FLOAT_EQ(CameraController::S().cameraWidthSize, 10.8f);
    EXPECT_EQ(CameraController::S().gameCamera.get(), &cam);
}

TEST(ScreenFitTest, CameraFixByScreenShape) {
    struct Case {
        int w, h;
        float start, want;
    };
    // Tall rows scale with pixel height over 1920, not with aspect: 3200 expects about 39.42. 720
    // x 1280 expects the plain 23.65 because its shape is exactly 9:16.
    const Case cases[] = {
        {1080, 1920, 5, 23.65f},
        {1080, 2340, 5, 23.65f * 2340 / 1920},
        {1440, 1920, 5, 5},  // wider: keeps its size
        {720, 1280, 5, 23.65f},
        {1440, 3200, 5, 23.65f * 3200 / 1920},
    };
    for (const Case& c : cases) {
        Runtime rt(ScreenOf(c.w, c.h));
        Camera& cam = CameraWith<CameraFix>(rt, c.start);
        EXPECT_NEAR(cam.orthographicSize, c.want, 1e-3f) << c.w << "x" << c.h;
    }
}

TEST(ScreenFitTest, FixCameraWidthKeepsAuthoredWidth) {
    Runtime rt(ScreenOf(1080, 2340));
    Camera& cam = CameraWith<Misc::FixCameraWidth>(rt, 9.6f);
    EXPECT_NEAR(cam.orthographicSize, 11.7f, 1e-4f);
    // On this 3:4 screen the size falls to 7.2, and 2 * 7.2 * 0.75 is again the 10.8 units of
    // width that 9.6 shows on 1080 x 1920.
    EXPECT_NEAR(Misc::FixCameraWidth::FittedSize(9.6f, 1536, 2048), 9.6f * 1080 / 1536 * 2048 / 1920, 1e-4f);
}

TEST(ScreenFitTest, SpriteAdaptationFullAndShowAll) {
    // A 16:9 portrait view and a square sprite.
    Runtime rt(ScreenOf(900, 1600));
    auto tex = Texture::Create(100, 100);
    for (auto [model, expectHeights] : {std::pair{SpriteAdaptation::EFillModel::Full, true},
                                        std::pair{SpriteAdaptation::EFillModel::ShowAll, false}}) {
        auto& spriteObj = rt.CreateObject("bg");
        auto& sr = spriteObj.AddComponent<SpriteRenderer>(Sprite::Create(tex));
        auto& go = rt.CreateObject("cam");
        rt.BeginBuild();
        go.AddComponent<Camera>().orthographicSize = 8;
        auto& fit = go.AddComponent<SpriteAdaptation>();
        // Members must be filled before EndBuild, because the first fit has already happened when
        // the size is read below.
        fit.Members.push_back({&sr, model});
        rt.EndBuild();
        // The drawn size of the sprite (its box, not the renderer's loose culling circle).
        auto drawn = [&sr] { return Vec2{sr.sprite->size().x * sr.transform().lossyScale().x,
                                         sr.sprite->size().y * sr.transform().lossyScale().y}; };
        const Vec2 b = drawn();
        // Size 8 gives a view 16 high and 9 wide. The square sprite therefore becomes 16 x 16
        // under Full, overlapping the sides, and 9 x 9 under ShowAll, leaving bands above and
        // below.
        const float H = 16, W = 16 * 900.f / 1600.f;
        if (expectHeights) {
            EXPECT_NEAR(b.y, H, 1e-3f);
            EXPECT_GT(b.x, W);
        } else {
            EXPECT_NEAR(b.x, W, 1e-3f);
            EXPECT_LT(b.y, H);
        }
        fit.UpdateAll();  // refitting an unchanged view changes nothing
        EXPECT_NEAR(drawn().x, b.x, 1e-3f);
        // Both models share one runtime, so this pass's camera and sprite must go before the next
        // pass creates its own.
        rt.DestroyImmediate(go);
        rt.DestroyImmediate(spriteObj);
    }
}

TEST(ScreenFitTest, NotchFitOnlyOnTallScreens) {
    struct Case {
        int w, h;
        bool moves;
    };
    // The first two rows bracket the limit: 2268 / 1080 = 2.1 moves the bar, 2256 / 1080 = 2.089
    // does not.
    for (Case c : {Case{1080, 2268, true}, Case{1080, 2256, false}, Case{1080, 1920, false}, Case{1440, 3200, true}}) {
        Runtime rt(ScreenOf(c.w, c.h));
        auto& canvas = CreateCanvas(rt, "C");
        auto& el = CreateUiObject(rt, "Bar", &canvas.transform);
        RectOf(el)->SetAnchoredPosition({5, 100});
        rt.BeginBuild();
        el.AddComponent<Misc::NotchFit>().bias = 90;
        rt.EndBuild();
        rt.Frame();
        // The bias is subtracted from y alone: 100 - 90 = 10 on a tall screen, with x staying at
        // 5.
        EXPECT_FLOAT_EQ(RectOf(el)->anchoredPosition().y, c.moves ? 10.f : 100.f) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(RectOf(el)->anchoredPosition().x, 5.f);
    }
}

TEST(ScreenFitTest, BackgroundCoverNeverStretchesAndLeavesNoBand) {
    struct Case {
        int w, h;
        float size;  // the fitted camera's orthographic size on that screen
    };
    const Case cases[] = {{1080, 1920, 9.6f}, {720, 1280, 9.6f}, {1080, 2340, 11.7f}, {1440, 3200, 12.f}, {1536, 2048, 9.6f}};
    for (const Case& c : cases) {
        Runtime rt(ScreenOf(c.w, c.h));
        auto& camGo = rt.CreateObject("Main Camera");
        camGo.tag = "MainCamera";
        camGo.AddComponent<Camera>().orthographicSize = c.size;
        auto& bg = rt.CreateObject("Background");
        bg.AddComponent<BackgroundCover>();
        rt.Frame();
        const float k = bg.transform.localScale.x;
        EXPECT_EQ(bg.transform.localScale.y, k);
        // The unscaled background is 10.8 x 19.2 units, and k must be the larger of the two
        // ratios. For 1536 x 2048 the view is 14.4 x 19.2, so width decides and k is 1.333; for
        // 1080 x 2340 it is 10.8 x 23.4, so height decides and k is 1.219.
        const float viewH = 2 * c.size, viewW = viewH * float(c.w) / float(c.h);
        EXPECT_GE(10.8f * k, viewW - 1e-3f) << c.w << "x" << c.h;
        EXPECT_GE(19.2f * k, viewH - 1e-3f) << c.w << "x" << c.h;
        // Tight: one side matches exactly.
        EXPECT_TRUE(std::fabs(10.8f * k - viewW) < 1e-3f || std::fabs(19.2f * k - viewH) < 1e-3f);
    }
}
