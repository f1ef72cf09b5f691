// PNG pictures. Decoding goes through libpng after a header check of our own: a buffer that is not a
// PNG, is cut short, or claims more than 8192 x 8192 pixels is refused with a clear message before any
// large allocation. Encoding is a pure function of its input (no shared state), so a worker thread may
// run it while the game thread renders. The fast path (libdeflate, level 1, "Up" filter) writes the
// chunks itself; the output is an ordinary 8-bit PNG any reader accepts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

constexpr int kMaxPngSide = 8192;
// The largest PNG file ReadPngFile opens: the game's own pictures are a few MB at most (a 1920 x 1080
// snapshot, 512 x 512 paint layers); a bigger file is refused before it is read.
constexpr size_t kMaxPngFileBytes = size_t(64) << 20;

struct PngEncodeOptions {
    // 1 (fast, the game's default) .. 9 (small). Level 1 with the Up filter takes ~30 ms for 1920 x 1080 RGB.
    int level = 1;
    // Use libpng's own defaults (adaptive filters, zlib level 6): small and slow; for comparisons.
    bool libpngDefaults = false;
};

// Encodes an RGB or RGBA image. Returns an empty vector (and *error) only for an empty/invalid image.
std::vector<uint8_t> EncodePng(const Image& image, const PngEncodeOptions& options = {},
                               std::string* error = nullptr);

// Decodes into `out` with `channels` 4 (RGBA) or 3 (RGB), whatever the file's own format (palette, grey,
// 16-bit, interlaced are converted). False with *error for anything unreadable.
bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr, int channels = 4);
inline bool DecodePng(const std::vector<uint8_t>& data, Image& out, std::string* error = nullptr,
                      int channels = 4) {
    return DecodePng(data.data(), data.size(), out, error, channels);
}

// Reads only the header: width, height and channel count of the stored format (1 grey, 2 grey+alpha,
// 3 RGB, 4 RGBA; palette counts as 3, or 4 with transparency).
struct PngInfo {
    int width = 0, height = 0, channels = 0;
};
bool ReadPngInfo(const uint8_t* data, size_t size, PngInfo& info, std::string* error = nullptr);

// File helpers: the write is engine::WriteFileAtomic (temporary file beside the target, then rename); the
// read opens regular files of at most kMaxPngFileBytes only.
bool WritePngFile(const std::string& path, const Image& image, const PngEncodeOptions& options = {},
                  std::string* error = nullptr);
bool ReadPngFile(const std::string& path, Image& out, std::string* error = nullptr, int channels = 4);

}  // namespace engine
