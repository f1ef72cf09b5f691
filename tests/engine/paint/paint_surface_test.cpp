// PaintSurface and PaintController in a running runtime: the held pointer paints with the controller's
// tool and colour on enabled surfaces only, the scene picture fills layer 1, a loaded picture replaces
// it, the rendered pixels follow, and Inspect shows the automation fields.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/paint/paint.h"
#include "engine/render/render.h"
#include "tests/support/pixels.h"

namespace engine {
namespace {

class PaintSurfaceTest : public ::testing::Test {
protected:
    PaintSurfaceTest() : rt(Config()) {
        Log::SetEcho(false);
        auto& camObj = rt.CreateObject("Main Camera");
        camObj.tag = "MainCamera";
        camObj.transform.localPosition = {0, 0, -10};
        camObj.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
        auto& pcObj = rt.CreateObject("PaintController");
        controller = &pcObj.AddComponent<PaintController>();
        controller->color = {0, 0, 1, 1};
        controller->hardness = 1;
    }

    static RuntimeConfig Config() {
        RuntimeConfig c;
        c.screen.safeArea = {0, 0, 1080, 1920};
        return c;
    }

    // A surface whose scene picture is 256 x 256 px of `fill`, 2.56 x 2.56 world units at `pos`.
    PaintSurface& MakeSurface(const std::string& name, Vec3 pos, std::array<uint8_t, 4> fill = {0, 0, 0, 0}) {
        Image img(256, 256, 4);
        for (size_t i = 0; i < img.pixels.size(); i += 4) std::copy(fill.begin(), fill.end(), img.pixels.begin() + long(i));
        auto& o = rt.CreateObject(name);
        o.transform.localPosition = pos;
        o.AddComponent<SpriteRenderer>(Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100, "makeup/" + name));
        return o.AddComponent<PaintSurface>();
    }

    void Drag(std::initializer_list<Vec2> points) { gt_test::Drag(rt, points); }
    std::array<uint8_t, 4> ScreenPixel(int x, int y) { return gt_test::ScreenPixel(rt, x, y); }

    Runtime rt;
    PaintController* controller = nullptr;
};

TEST_F(PaintSurfaceTest, HeldPointerPaintsTheControllersColourOnTheSurfaceUnderIt) {
    PaintSurface& s = MakeSurface("眉毛", {0, 0, 0});
    EXPECT_EQ(s.activeLayerWidth(), 512);
    Drag({{500, 960}, {580, 960}});
    // Screen (540, 960) is the surface's centre: canvas (256, 256).
    const uint8_t* mid = s.ActiveLayerPixels().At(256, 256);
    EXPECT_EQ(mid[2], 255);
    EXPECT_EQ(mid[3], 255);
    EXPECT_EQ(s.ActiveLayerPixels().At(256, 100)[3], 0);
    EXPECT_EQ(ScreenPixel(540, 960)[2], 255);
    EXPECT_EQ(ScreenPixel(540, 1050)[2], 0);
}

TEST_F(PaintSurfaceTest, DisabledSurfaceKeepsItsPictureButTakesNoPaint) {
    PaintSurface& on = MakeSurface("on", {-3, 0, 0});
    PaintSurface& off = MakeSurface("off", {3, 0, 0}, {255, 0, 0, 255});
    off.SetEnabled(false);
    Drag({{240, 960}, {840, 960}});  // across both
    EXPECT_EQ(on.ActiveLayerPixels().At(256, 256)[2], 255);
    EXPECT_EQ(off.ActiveLayerPixels().At(256, 256)[0], 255) << "the disabled surface is not painted";
    EXPECT_EQ(off.ActiveLayerPixels().At(256, 256)[2], 0);
    EXPECT_EQ(ScreenPixel(840, 960)[0], 255) << "and still shows its picture";
}

TEST_F(PaintSurfaceTest, EraseToolClearsTheScenePicture) {
    PaintSurface& s = MakeSurface("野生眉读", {0, 0, 0}, {80, 40, 20, 255});
    controller->tool = PaintTool::Erase;
    Drag({{540, 960}, {560, 960}});
    EXPECT_EQ(s.ActiveLayerPixels().At(256, 256)[3], 0);
    EXPECT_EQ(s.ActiveLayerPixels().At(256, 30)[3], 255);
    EXPECT_EQ(ScreenPixel(540, 960)[0], 0);
}

TEST_F(PaintSurfaceTest, NoControllerMeansNoPainting) {
    PaintSurface& s = MakeSurface("s", {0, 0, 0});
    rt.DestroyImmediate(controller->gameObject());
    Drag({{540, 960}, {560, 960}});
    EXPECT_EQ(s.ActiveLayerPixels().At(256, 256)[3], 0);
}

TEST_F(PaintSurfaceTest, PictureIntoLayerOneThenMergeAndRender) {
    PaintSurface& s = MakeSurface("眼影", {0, 0, 0}, {255, 0, 0, 255});
    s.layers = 2;
    s.Initialise();
    Image pic(64, 64, 4);  // a stored picture of another size: scaled to the surface
    for (size_t i = 0; i < pic.pixels.size(); i += 4) pic.pixels[i + 1] = 255, pic.pixels[i + 3] = 255;
    s.PutPicture(pic, 1);
    s.MergeLayers();
    s.Render();
    EXPECT_EQ(s.ActiveLayerPixels().At(10, 10)[1], 255);
    EXPECT_EQ(s.ActiveLayerPixels().At(10, 10)[0], 0);
    EXPECT_EQ(ScreenPixel(540, 960)[1], 255);
    Json j;
    s.Inspect(j);
    EXPECT_EQ(j["size"], Json::array({512, 512}));
    EXPECT_EQ(j["layers"], 2);
    EXPECT_EQ(j["enabled"], true);
}

TEST_F(PaintSurfaceTest, PaintInsidePictureKeepsStrokesOnTheScenePicturesShapesAfterALoadedPictureToo) {
    Image img(256, 256, 4);  // an opaque disc of radius 64 in the middle: a nail
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if ((x - 128) * (x - 128) + (y - 128) * (y - 128) <= 64 * 64) {
                uint8_t* p = img.At(x, y);
                p[0] = p[1] = p[2] = 250, p[3] = 255;
            }
    auto& o = rt.CreateObject("美甲");
    o.AddComponent<SpriteRenderer>(Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100, "manicure/nails"));
    PaintSurface& s = o.AddComponent<PaintSurface>();
    s.paintInsidePicture = true;
    s.Initialise();
    Image loaded(512, 512, 4);  // last visit's picture, wholly green
    for (size_t i = 0; i < loaded.pixels.size(); i += 4) loaded.pixels[i + 1] = 255, loaded.pixels[i + 3] = 255;
    s.PutPicture(loaded, 1);
    Drag({{430, 960}, {650, 960}});  // across the disc, from beside it to beside it
    EXPECT_EQ(s.ActiveLayerPixels().At(256, 256)[2], 255) << "painted on the nail";
    EXPECT_EQ(s.ActiveLayerPixels().At(70, 256)[1], 255) << "beside it the loaded picture is untouched";
    EXPECT_EQ(s.ActiveLayerPixels().At(70, 256)[2], 0);
    Json j;
    s.Inspect(j);
    EXPECT_EQ(j["paintInsidePicture"], true);
}

TEST_F(PaintSurfaceTest, ControllerInspectShowsToolAndColour) {
    controller->tool = PaintTool::Erase;
    Json j;
    controller->Inspect(j);
    EXPECT_EQ(j["tool"], "Erase");
    EXPECT_EQ(j["color"], Json::array({0.0, 0.0, 1.0, 1.0}));
    EXPECT_EQ(PaintController::Find(rt), controller);
}

TEST_F(PaintSurfaceTest, StrokeLeavingTheSurfaceEndsAtItsEdgeAndDoesNotResumeJoined) {
    PaintSurface& s = MakeSurface("s", {0, 0, 0});
    // In, out past the right edge, back in lower down: the return must not draw a joining line outside.
    Drag({{540, 960}, {800, 960}, {800, 860}, {600, 860}});
    const Image& img = s.ActiveLayerPixels();
    EXPECT_EQ(img.At(500, 256)[3], 255) << "painted up to the edge";
    // Screen (600, 860) is canvas (376, 456); a joining line from the exit at (512, 256) would cross
    // (444, 356).
    EXPECT_EQ(img.At(444, 356)[3], 0) << "no line joining the exit and the re-entry";
    EXPECT_EQ(img.At(376, 456)[3], 255) << "painting resumed on re-entry";
}

}  // namespace
}  // namespace engine
