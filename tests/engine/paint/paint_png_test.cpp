// A painted layer survives the trip the picture store makes: active layer -> PNG file -> picture ->
// layer 1 of a fresh canvas, pixel for pixel.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/paint/paint_canvas.h"
#include "engine/render/png.h"

namespace engine {
namespace {

TEST(PaintPng, ActiveLayerRoundTripsThroughPng) {
    PaintCanvas c;  // 512 x 512, as the picture store saves it
    c.FillLayer(1, {1, 1, 1, 0});
    c.SetColor({0.8f, 0.2f, 0.4f, 0.7f});
    c.SetRadius(24);
    c.BeginStroke({40, 60});
    c.StrokeTo({470, 300});
    c.StrokeTo({100, 480});
    c.EndStroke();
    c.SetTool(PaintTool::Erase);
    c.BeginStroke({250, 180});
    c.StrokeTo({260, 400});
    c.EndStroke();

    const auto path = std::filesystem::path(GT_BINARY_DIR) / "paint_png_roundtrip.png";
    std::string error;
    ASSERT_TRUE(WritePngFile(path.string(), c.activePixels(), {}, &error)) << error;
    Image back;
    ASSERT_TRUE(ReadPngFile(path.string(), back, &error)) << error;
    ASSERT_EQ(back.width, 512);
    ASSERT_EQ(back.height, 512);

    PaintCanvas fresh;
    fresh.PutPicture(1, back);
    EXPECT_EQ(fresh.activePixels().pixels, c.activePixels().pixels);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
