// ScratchLayer in a running runtime: pointer drags through the main camera erase and restore the cover,
// input off / disabled / inactive ignore them, fill and clear, and the rendered pixels follow the mask.
#include "engine/scratch/scratch_layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "tests/support/pixels.h"

namespace engine {
namespace {

class ScratchLayerTest : public ::testing::Test {
protected:
    ScratchLayerTest() : rt(Config()) {
        Log::SetEcho(false);
        auto& camObj = rt.CreateObject("Main Camera");
        camObj.tag = "MainCamera";
        camObj.transform.localPosition = {0, 0, -10};
        auto& cam = camObj.AddComponent<Camera>();
        cam.backgroundColor = {0, 0, 0, 1};
    }

    static RuntimeConfig Config() {
        RuntimeConfig c;
        c.screen.width = 1080;
        c.screen.height = 1920;
        c.screen.safeArea = {0, 0, 1080, 1920};
        return c;
    }

    // A 400 x 400 px red cover, 4 x 4 world units, centred on the screen (screen centre = world origin).
    ScratchLayer& MakeLayer(Vec3 pos = {0, 0, 0}, uint8_t alpha = 255) {
        Image img(400, 400, 4);
        for (size_t i = 0; i < img.pixels.size(); i += 4) img.pixels[i] = 255, img.pixels[i + 3] = alpha;
        auto& o = rt.CreateObject("泡沫");
        o.transform.localPosition = pos;
        o.AddComponent<SpriteRenderer>(Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100, "bath/foam"));
        return o.AddComponent<ScratchLayer>();
    }

    void Drag(std::initializer_list<Vec2> points) { gt_test::Drag(rt, points); }
    std::array<uint8_t, 4> ScreenPixel(int x, int y) { return gt_test::ScreenPixel(rt, x, y); }

    Runtime rt;
};

TEST_F(ScratchLayerTest, DragErasesACapsuleUnderThePointer) {
    ScratchLayer& layer = MakeLayer();
    EXPECT_EQ(layer.progress(), 0.f);
    Drag({{540, 960}, {640, 960}, {740, 960}});
    // brushRadius 50 screen px = 0.5 world units = 50 cover px; the swept capsule is 200 px long and ends
    // on the cover's right edge, so its end disc is half outside the cover.
    const double area = M_PI * 50 * 50 / 2 + 2 * 50 * 200;
    EXPECT_NEAR(layer.progress(), area / (400.0 * 400.0), 0.01);
    EXPECT_TRUE(layer.mask().IsErased(200, 200));
    EXPECT_TRUE(layer.mask().IsErased(399, 200));  // screen x 740 = world 2 = the cover's right edge
    EXPECT_FALSE(layer.mask().IsErased(200, 260));
    EXPECT_FALSE(layer.mask().inStroke()) << "release ends the stroke";
}

TEST_F(ScratchLayerTest, InputOffDisabledOrInactiveIgnoresStrokes) {
    struct Case {
        const char* what;
        void (*prepare)(ScratchLayer&);
    };
    const Case cases[] = {
        {"input off", [](ScratchLayer& l) { l.input = false; }},
        {"component disabled", [](ScratchLayer& l) { l.SetEnabled(false); }},
        {"object inactive", [](ScratchLayer& l) { l.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchLayer& layer = MakeLayer();
        c.prepare(layer);
        Drag({{540, 960}, {700, 1100}});
        EXPECT_EQ(layer.progress(), 0.f);
        rt.DestroyImmediate(layer.gameObject());
    }
}

TEST_F(ScratchLayerTest, RestoreLowersProgressAndFillClearAreExact) {
    ScratchLayer& layer = MakeLayer();
    layer.Fill();
    EXPECT_EQ(layer.progress(), 1.f);
    layer.SetMode(ScratchMode::Restore);
    Drag({{500, 900}, {600, 1000}});
    EXPECT_LT(layer.progress(), 1.f);
    EXPECT_GT(layer.progress(), 0.8f);
    layer.Clear();
    EXPECT_EQ(layer.progress(), 0.f);
    layer.Fill();
    EXPECT_EQ(layer.progress(), 1.f);
}

TEST_F(ScratchLayerTest, RenderedCoverFollowsTheMask) {
    ScratchLayer& layer = MakeLayer();
    EXPECT_EQ(ScreenPixel(540, 960)[0], 255);
    Drag({{540, 960}, {560, 960}});
    EXPECT_EQ(ScreenPixel(540, 960)[0], 0) << "erased: the black background shows";
    EXPECT_EQ(ScreenPixel(540, 1100)[0], 255) << "outside the brush the cover still shows";
    layer.Fill();
    EXPECT_EQ(ScreenPixel(540, 1100)[0], 0);
    layer.Clear();
    EXPECT_EQ(ScreenPixel(540, 960)[0], 255);
    // The renderer's colour still tints the cover (colour fades).
    layer.cardRenderer()->color = {1, 1, 1, 0};
    EXPECT_EQ(ScreenPixel(540, 960)[0], 0);
}

TEST_F(ScratchLayerTest, ScaledAndRotatedLayerErasesWhereThePointerIs) {
    ScratchLayer& layer = MakeLayer({1, 1, 0});
    layer.transform().localScale = {2, 0.5f, 1};
    layer.transform().localRotation = 90;
    // Screen (540 + 100, 960 + 250) is world (1, 2.5): 1.5 units from the pivot along the rotated x axis
    // (world y), i.e. local x = 0.75 -> cover column 275, row 200.
    Drag({{640, 1210}, {640, 1211}});
    EXPECT_TRUE(layer.mask().IsErased(275, 200));
    EXPECT_FALSE(layer.mask().IsErased(125, 200));
    EXPECT_EQ(ScreenPixel(640, 1210)[0], 0);
}

TEST_F(ScratchLayerTest, NewPressStartsANewStrokeInsteadOfJoining) {
    ScratchLayer& layer = MakeLayer();
    Drag({{400, 960}});
    Drag({{680, 960}});
    EXPECT_FALSE(layer.mask().IsErased(200, 200)) << "the two taps must not be joined";
    EXPECT_TRUE(layer.mask().IsErased(60, 200));
    EXPECT_TRUE(layer.mask().IsErased(340, 200));
}

TEST_F(ScratchLayerTest, InspectShowsTheAutomationFields) {
    ScratchLayer& layer = MakeLayer();
    layer.SetMode(ScratchMode::Restore);
    layer.Fill();
    Json j;
    layer.Inspect(j);
    EXPECT_EQ(j["progress"], 1.0);
    EXPECT_EQ(j["mode"], "Restore");
    EXPECT_EQ(j["input"], true);
    EXPECT_EQ(j["brushRadius"], 50.0);
    EXPECT_EQ(j["enabled"], true);
}

TEST_F(ScratchLayerTest, TransparentCoverNeverCountsAndNoSpriteIsHarmless) {
    ScratchLayer& clear = MakeLayer({0, 0, 0}, 0);
    Drag({{540, 960}, {700, 960}});
    clear.Fill();
    EXPECT_EQ(clear.progress(), 0.f);

    auto& bare = rt.CreateObject("bare");
    ScratchLayer& none = bare.AddComponent<ScratchLayer>();
    none.Fill();
    Drag({{540, 960}});
    EXPECT_EQ(none.progress(), 0.f);
    EXPECT_FALSE(none.ready());
}

}  // namespace
}  // namespace engine
