/*
 * Squeezes a picture's pixel bytes into a raw deflate stream and restores them, using libdeflate
 * when the build has it and reporting failure otherwise. The stream holds no width, height or
 * channel count, so the caller must keep those and size the output image before unpacking.
 */
#include "engine/render/packed_pixels.h"

#if GT_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace engine {

bool CanPackPixels() {
#if GT_HAVE_LIBDEFLATE
    return true;
#else
    return false;
#endif
}

bool PackPixels(const Image& image, std::vector<uint8_t>& packed) {
#if GT_HAVE_LIBDEFLATE
    libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    if (!c) return false;
    // Sized for the worst case first, then cut to the bytes written, releasing the spare capacity.
    packed.resize(libdeflate_deflate_compress_bound(c, image.pixels.size()));
    const size_t n = libdeflate_deflate_compress(c, image.pixels.data(), image.pixels.size(), packed.data(), packed.size());
    libdeflate_free_compressor(c);
    packed.resize(n);
    packed.shrink_to_fit();
    return n > 0;
#else
    (void)image;
    packed.clear();
    return false;
#endif
}

bool UnpackPixels(const uint8_t* packed, size_t size, Image& out) {
#if GT_HAVE_LIBDEFLATE
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    if (!d) return false;
    size_t got = 0;
    const auto r = libdeflate_deflate_decompress(d, packed, size, out.pixels.data(), out.pixels.size(), &got);
    libdeflate_free_decompressor(d);
    // A valid stream that ends early also reports success, so the byte count is checked too.
    return r == LIBDEFLATE_SUCCESS && got == out.pixels.size();
#else
    (void)packed, (void)size, (void)out;
    return false;
#endif
}

}  // namespace engine
