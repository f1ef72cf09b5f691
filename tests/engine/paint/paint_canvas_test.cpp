// PaintCanvas: strokes that cross themselves do not darken, dab spacing independent of sampling, erase,
// pictures into layers (scaled, placed, RGB), merge and composite, dirty tracking.
#include "engine/paint/paint_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

const uint8_t* Px(const Image& img, int x, int y) { return img.At(x, y); }

TEST(PaintCanvas, CrossingTheSameStrokeDoesNotDarkenButANewStrokeDoes) {
    PaintCanvas c(128, 128, 1);
    c.SetColor({1, 0, 0, 0.5f});
    c.SetRadius(8);
    c.SetHardness(1);  // flat dab: every covered pixel gets exactly the colour's alpha
    c.BeginStroke({10, 64});
    c.StrokeTo({118, 64});
    c.StrokeTo({64, 64});  // back over itself
    c.StrokeTo({64, 10});
    c.StrokeTo({64, 118});  // across itself
    const uint8_t* cross = Px(c.activePixels(), 64, 64);
    const uint8_t* single = Px(c.activePixels(), 20, 64);
    EXPECT_NEAR(cross[3], 128, 1);
    EXPECT_EQ(cross[3], single[3]);
    EXPECT_EQ(cross[0], 255);
    c.EndStroke();

    c.BeginStroke({64, 64});  // a second stroke paints over the first
    c.EndStroke();
    EXPECT_NEAR(Px(c.activePixels(), 64, 64)[3], 191, 2);
    EXPECT_EQ(Px(c.activePixels(), 20, 64)[3], single[3]);
}

TEST(PaintCanvas, DabsAreEvenlySpacedHoweverThePointerIsSampled) {
    const float steps[] = {0.7f, 1.f, 3.7f, 50.f, 200.f};
    for (float step : steps) {
        PaintCanvas c(256, 64, 1);
        c.SetRadius(24);  // spacing 6 px
        int64_t before = c.dabCount();
        c.BeginStroke({10, 32});
        for (float x = 10 + step; x < 210; x += step) c.StrokeTo({x, 32});
        c.StrokeTo({210, 32});
        EXPECT_EQ(c.dabCount() - before, 1 + 200 / 6) << "sampled every " << step << " px";
    }
}

TEST(PaintCanvas, BrushCoverageFallsOffTowardsTheRim) {
    PaintCanvas c(64, 64, 1);
    c.SetColor({0, 0, 1, 1});
    c.SetRadius(20);
    c.SetHardness(0.5f);
    c.BeginStroke({32, 32});
    c.EndStroke();
    const Image& img = c.activePixels();
    EXPECT_EQ(Px(img, 32, 32)[3], 255);
    EXPECT_EQ(Px(img, 32 + 8, 32)[3], 255);  // inside the hard core
    int mid = Px(img, 32 + 15, 32)[3];
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 255);
    EXPECT_EQ(Px(img, 32 + 21, 32)[3], 0);
    EXPECT_EQ(Px(img, 32, 32)[2], 255);
}

TEST(PaintCanvas, EraseClearsAlphaAndKeepsTheRest) {
    PaintCanvas c(64, 64, 1);
    c.FillLayer(1, {1, 0, 0, 1});
    c.SetTool(PaintTool::Erase);
    c.SetColor({0, 1, 0, 0.1f});  // the erase strength does not depend on the colour
    c.SetRadius(10);
    c.SetHardness(1);
    c.BeginStroke({20, 32});
    c.StrokeTo({44, 32});
    c.EndStroke();
    const Image& img = c.activePixels();
    EXPECT_EQ(Px(img, 32, 32)[3], 0);
    EXPECT_EQ(Px(img, 32, 60)[3], 255);
    EXPECT_EQ(Px(img, 32, 60)[0], 255);
    EXPECT_EQ(Px(img, 32, 32)[0], 255) << "erasing clears alpha only";
}

TEST(PaintCanvas, PutPictureScalesOrPlacesIntoTheLayer) {
    PaintCanvas c(8, 8, 2);
    // Same size: exact copy.
    Image same(8, 8, 4);
    for (size_t i = 0; i < same.pixels.size(); ++i) same.pixels[i] = uint8_t(i * 7);
    c.PutPicture(1, same);
    EXPECT_EQ(c.layer(1).pixels, same.pixels);

    // Smaller, scaled: a uniform picture stays uniform over the whole layer.
    Image small(2, 2, 4);
    for (size_t i = 0; i < small.pixels.size(); i += 4) small.pixels[i] = 200, small.pixels[i + 3] = 255;
    c.PutPicture(2, small);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(Px(c.layer(2), x, y)[0], 200);
            ASSERT_EQ(Px(c.layer(2), x, y)[3], 255);
        }

    // Placed: at the lower-left corner, the rest transparent; an RGB picture is opaque.
    Image rgb(3, 2, 3);
    for (size_t i = 0; i < rgb.pixels.size(); i += 3) rgb.pixels[i + 1] = 99;
    c.PutPicture(2, rgb, PictureFit::Place);
    EXPECT_EQ(Px(c.layer(2), 0, 7)[1], 99);
    EXPECT_EQ(Px(c.layer(2), 2, 6)[3], 255);
    EXPECT_EQ(Px(c.layer(2), 3, 6)[3], 0);
    EXPECT_EQ(Px(c.layer(2), 0, 5)[3], 0);

    // A larger picture placed is cropped, never written out of bounds.
    Image big(20, 20, 4);
    std::fill(big.pixels.begin(), big.pixels.end(), uint8_t(255));
    c.PutPicture(1, big, PictureFit::Place);
    EXPECT_EQ(Px(c.layer(1), 7, 0)[3], 255);
    // An empty picture leaves the layer transparent.
    c.PutPicture(1, Image{});
    EXPECT_EQ(Px(c.layer(1), 4, 4)[3], 0);
}

TEST(PaintCanvas, ScaledPictureDoesNotBleedColourFromTransparentPixels) {
    Image pic(2, 1, 4);
    uint8_t left[4] = {255, 255, 255, 255}, right[4] = {0, 0, 0, 0};  // transparent black
    std::copy(left, left + 4, pic.pixels.begin());
    std::copy(right, right + 4, pic.pixels.begin() + 4);
    PaintCanvas c(8, 1, 1);
    c.PutPicture(1, pic);
    for (int x = 0; x < 8; ++x) {
        const uint8_t* p = Px(c.layer(1), x, 0);
        if (p[3] > 0) {
            EXPECT_EQ(p[0], 255) << "pixel " << x << " darkened by a transparent neighbour";
        }
    }
}

TEST(PaintCanvas, MergeKeepsWhatIsShownAndFoldsIntoTheActiveLayer) {
    PaintCanvas c(16, 16, 3);
    c.FillLayer(1, {1, 0, 0, 1});
    c.SetActiveLayer(2);
    c.SetColor({0, 0, 1, 0.5f});
    c.SetRadius(5);
    c.BeginStroke({8, 8});
    c.EndStroke();
    c.SetActiveLayer(3);
    c.SetColor({0, 1, 0, 1});
    c.BeginStroke({2, 2});
    c.EndStroke();
    Image shown = c.Composite();
    const uint8_t* mid = Px(shown, 8, 8);
    EXPECT_EQ(mid[3], 255);
    EXPECT_NEAR(mid[0], 128, 2);  // blue at half over red
    EXPECT_NEAR(mid[2], 127, 2);

    c.SetActiveLayer(2);
    c.MergeLayers();
    EXPECT_EQ(c.Composite().pixels, shown.pixels);
    EXPECT_EQ(c.layer(2).pixels, shown.pixels);
    EXPECT_EQ(Px(c.layer(1), 8, 8)[3], 0);
    EXPECT_EQ(Px(c.layer(3), 2, 2)[3], 0);
}

TEST(PaintCanvas, DirtyRectCoversTheStrokeOnly) {
    PaintCanvas c(200, 200, 1);
    c.TakeDirty();
    EXPECT_FALSE(c.hasDirty());
    c.SetRadius(10);
    c.BeginStroke({50, 50});
    c.StrokeTo({80, 60});
    PixelRect d = c.TakeDirty();
    EXPECT_LE(d.x, 41);
    EXPECT_GE(d.x + d.w, 87);  // the last dab falls short of the end point by less than the spacing
    EXPECT_LE(d.y, 41);
    EXPECT_GE(d.y + d.h, 69);
    EXPECT_LT(d.w * d.h, 200 * 200 / 4);
    EXPECT_FALSE(c.hasDirty());
    // Strokes off the canvas touch nothing and do not crash.
    c.BeginStroke({-100, -100});
    c.StrokeTo({-50, 500});
    EXPECT_FALSE(c.hasDirty());
}

TEST(PaintCanvas, ColourChangeMidStrokeStartsFreshCoverage) {
    PaintCanvas c(64, 64, 1);
    c.SetHardness(1);
    c.SetRadius(6);
    c.SetColor({1, 0, 0, 1});
    c.BeginStroke({20, 32});
    c.SetColor({1, 0, 0, 1});  // the same colour every frame: no effect
    c.SetColor({0, 0, 1, 1});
    c.StrokeTo({44, 32});
    c.EndStroke();
    // Pixel 24 was red from the first dab; the blue dabs (from 21.5 on) paint over it within the stroke,
    // and pixel 14, beyond their reach, stays red.
    EXPECT_EQ(Px(c.activePixels(), 24, 32)[2], 255) << "the new colour paints over the old within the stroke";
    EXPECT_EQ(Px(c.activePixels(), 24, 32)[0], 0);
    EXPECT_EQ(Px(c.activePixels(), 14, 32)[0], 255);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PaintCanvas, APaintAreaKeepsStrokesInsideItsShapeForBothTools) {
    PaintCanvas c(64, 64, 1);
    Image shape(64, 64, 4);  // the left half is inside, one soft column at x = 32
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) shape.At(x, y)[3] = x < 32 ? 255 : x == 32 ? 100 : 0;
    c.SetPaintArea(shape);
    ASSERT_TRUE(c.hasPaintArea());
    c.SetColor({0, 0, 1, 1});
    c.SetRadius(30);
    c.SetHardness(1);
    c.BeginStroke({20, 32});
    c.StrokeTo({44, 32});  // across the edge
    c.EndStroke();
    EXPECT_EQ(Px(c.activePixels(), 10, 32)[3], 255);
    EXPECT_EQ(Px(c.activePixels(), 10, 32)[2], 255);
    EXPECT_EQ(Px(c.activePixels(), 32, 32)[3], 100) << "soft edge: at most the area's value";
    EXPECT_EQ(Px(c.activePixels(), 40, 32)[3], 0) << "nothing outside";
    // Erasing inside works; outside there was nothing, and a fill picture keeps its outside.
    c.FillLayer(1, {1, 1, 1, 1});
    c.SetTool(PaintTool::Erase);
    c.BeginStroke({20, 32});
    c.StrokeTo({44, 32});
    c.EndStroke();
    EXPECT_EQ(Px(c.activePixels(), 10, 32)[3], 0);
    EXPECT_EQ(Px(c.activePixels(), 50, 32)[3], 255) << "erase stays inside too";

    // A new size drops the area; a picture of the wrong size gives none.
    c.Reset(32, 32, 1);
    EXPECT_FALSE(c.hasPaintArea());
    c.SetPaintArea(shape);
    EXPECT_FALSE(c.hasPaintArea());
}

}  // namespace
}  // namespace engine
