// Scaled copies kept stretched. The software renderer draws a scaled copy by stretching the source rect
// into a temporary picture of the destination's size and then blending that 1:1; a wardrobe list of icons
// shown smaller than their art pays that stretch for every icon on every frame. A copy asked for at the
// same size in a second frame is stretched once here, by the same routine from the same pixels, and then
// drawn 1:1 (by tiles), which gives the pixels of the renderer's own scaled copy.
//
// Kept per texture (at most four sizes), forgotten when the texture changes or goes, and when unused for
// two seconds of frames; all of them together stay under Device::kScaledBudget bytes.
#include <algorithm>
#include <vector>

#include "engine/render/device.h"

namespace engine::render_detail {

namespace {
constexpr size_t kPerTexture = 4;
constexpr uint64_t kUnusedFrames = 120;

size_t BytesOf(const ScaledCopy& c) { return c.texture ? size_t(c.w) * size_t(c.h) * 4 : 0; }

// Stretches `src` of the texture's pixels to w x h as the renderer would (ARGB8888, linear); null on failure.
SDL_Texture* Stretch(SDL_Renderer* renderer, const Texture& t, const SDL_Rect& src, int w, int h,
                     TileCoverage& coverage) {
    const Image& img = t.image();
    std::vector<uint32_t> argb(size_t(img.width) * size_t(img.height));
    if (SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.stride(),
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), img.width * 4) != 0)
        return nullptr;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), img.width, img.height, 32, img.width * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* tex = nullptr;
    SDL_Rect s = src;
    if (from && to && SDL_SoftStretchLinear(from, &s, to, nullptr) == 0) {
        tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (tex && SDL_UpdateTexture(tex, nullptr, to->pixels, to->pitch) != 0) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
        // ARGB8888 words keep alpha in their fourth byte in memory, as RGBA bytes do.
        if (tex) coverage.Build(static_cast<const uint8_t*>(to->pixels), w, h, to->pitch);
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    return tex;
}
}  // namespace

void NativeTexture::DropScaledCopies() {
    for (ScaledCopy& c : scaled) {
        if (device) device->scaledBytes -= BytesOf(c);
        if (c.texture) SDL_DestroyTexture(c.texture);
    }
    scaled.clear();
}

ScaledCopy* Device::ScaledCopyOf(Texture& t, const SDL_Rect& src, int w, int h) {
    NativeTexture* n = t.native();
    if (!n || n->device != this || !t.smooth) return nullptr;
    auto it = std::find_if(n->scaled.begin(), n->scaled.end(), [&](const ScaledCopy& c) {
        return c.w == w && c.h == h && c.src.x == src.x && c.src.y == src.y && c.src.w == src.w && c.src.h == src.h;
    });
    if (it == n->scaled.end()) {
        // Seen for the first time: remembered only (a copy sliding over an edge asks a new size each frame).
        if (n->scaled.size() >= kPerTexture) {
            auto oldest = std::min_element(n->scaled.begin(), n->scaled.end(),
                                           [](const ScaledCopy& a, const ScaledCopy& b) { return a.lastFrame < b.lastFrame; });
            scaledBytes -= BytesOf(*oldest);
            if (oldest->texture) SDL_DestroyTexture(oldest->texture);
            n->scaled.erase(oldest);
        }
        ScaledCopy c;
        c.src = src, c.w = w, c.h = h, c.lastFrame = frame;
        n->scaled.push_back(std::move(c));
        return nullptr;
    }
    ScaledCopy& c = *it;
    if (!c.texture && c.lastFrame != frame && scaledBytes + size_t(w) * size_t(h) * 4 <= kScaledBudget) {
        c.texture = Stretch(renderer, t, src, w, h, c.coverage);
        scaledBytes += BytesOf(c);
    }
    c.lastFrame = frame;
    return c.texture ? &c : nullptr;
}

void Device::SweepScaledCopies() {
    ++frame;
    if (frame % 30 != 0 || scaledBytes == 0) return;
    for (Texture* t : textures) {
        NativeTexture* n = t->native();
        if (!n) continue;
        for (size_t i = n->scaled.size(); i-- > 0;) {
            ScaledCopy& c = n->scaled[i];
            if (frame - c.lastFrame < kUnusedFrames) continue;
            scaledBytes -= BytesOf(c);
            if (c.texture) SDL_DestroyTexture(c.texture);
            n->scaled.erase(n->scaled.begin() + std::ptrdiff_t(i));
        }
    }
}

}  // namespace engine::render_detail
