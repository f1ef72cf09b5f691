// Packed pictures: RGBA pixels deflated (libdeflate, fast level), as the art's disk cache stores them.
// Drawn art is flat colour with soft edges, so a picture packs to a few percent of its size: a texture
// can keep its pixels packed while nothing needs them and unpack them when it is next uploaded.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// True where this build can pack (libdeflate); elsewhere Pack fails and pictures stay unpacked.
bool CanPackPixels();
// Packs the RGBA pixels of `image`; false when packing is not available.
bool PackPixels(const Image& image, std::vector<uint8_t>& packed);
// Unpacks into `out`, whose size (and 4 channels) is already set; false when the bytes are damaged or do
// not make exactly that many pixels.
bool UnpackPixels(const uint8_t* packed, size_t size, Image& out);

}  // namespace engine
