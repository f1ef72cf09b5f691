// CPU pictures: a width x height block of 8-bit pixels, RGBA (4 channels) or RGB (3), rows stored top row
// first, tightly packed (stride = width * channels). Straight (not premultiplied) alpha, as PNG stores it.
// Pixel rects on images and textures use the same top-left origin as the memory; only screen-space rects
// (read-back, viewports) use the lower-left origin of the game's screen coordinates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class PixelFormat { RGB24, RGBA32 };

// A rect of whole pixels. Origin top-left on images/textures; the functions taking screen rects say so.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
};

struct Image {
    int width = 0, height = 0;
    int channels = 4;  // 4: RGBA, 3: RGB
    std::vector<uint8_t> pixels;

    Image() = default;
    Image(int w, int h, int ch = 4) : width(w), height(h), channels(ch), pixels(size_t(w) * size_t(h) * size_t(ch)) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    int stride() const { return width * channels; }
    uint8_t* Row(int y) { return pixels.data() + size_t(y) * size_t(stride()); }
    const uint8_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(stride()); }
    uint8_t* At(int x, int y) { return Row(y) + size_t(x) * size_t(channels); }
    const uint8_t* At(int x, int y) const { return Row(y) + size_t(x) * size_t(channels); }
    PixelFormat format() const { return channels == 3 ? PixelFormat::RGB24 : PixelFormat::RGBA32; }

    // The same picture with 3 or 4 channels (alpha 255 added, or dropped).
    Image Converted(int newChannels) const;
    // The picture turned upside down (for callers whose rows run bottom-up).
    Image FlippedVertically() const;
};

}  // namespace engine
