// Image conversions.
#include "engine/render/image.h"

#include <cassert>
#include <cstring>

namespace engine {

Image Image::Converted(int newChannels) const {
    assert((newChannels == 3 || newChannels == 4) && "Image::Converted: 3 or 4 channels");
    // An image that already has the asked-for count comes back as a full copy, so the loops below
    // only ever change the count.
    if (newChannels == channels) return *this;
    Image out(width, height, newChannels);
    const size_t n = size_t(width) * size_t(height);
    const uint8_t* s = pixels.data();
    uint8_t* d = out.pixels.data();
    if (channels == 4) {
        for (size_t i = 0; i < n; ++i, s += 4, d += 3) d[0] = s[0], d[1] = s[1], d[2] = s[2];
    } else {
        for (size_t i = 0; i < n; ++i, s += 3, d += 4) d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
    }
    return out;
}

Image Image::FlippedVertically() const {
    Image out(width, height, channels);
    // Row 0 is filled from the last row: with height 3, output rows 0, 1, 2 come from rows 2, 1,
    // 0.
    for (int y = 0; y < height; ++y) std::memcpy(out.Row(y), Row(height - 1 - y), size_t(stride()));
    return out;
}

}  // namespace engine
