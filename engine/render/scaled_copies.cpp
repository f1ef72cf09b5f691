// Scaled copies without the renderer's temporary pictures. The software renderer draws a smooth scaled
// copy by copying the source rect into a fresh picture, stretching that into a second fresh picture of the
// destination's size and blending the result 1:1: two allocations, cleared and faulted in, per copy. Here
// the same routine stretches the device's own pixels (read in place) straight into a kept picture, which
// is then drawn 1:1 by tiles: the very pixels of the renderer's own scaled copy.
//
// A copy asked for at the same size in a second frame keeps its stretch (at most four sizes per texture,
// forgotten when the texture changes or goes, and when unused for two seconds of frames; all of them
// together under Device::kScaledBudget bytes): a wardrobe list of icons shown smaller than their art
// stretches each once. Any other scaled copy (a snapshot's, a first frame's) is stretched into one scratch
// picture the device keeps for the purpose.
#include <algorithm>
#include <vector>

#include "engine/render/device.h"

namespace engine::render_detail {

namespace {
constexpr size_t kPerTexture = 4;
constexpr uint64_t kUnusedFrames = 120;

size_t BytesOf(const ScaledCopy& c) { return c.texture ? size_t(c.w) * size_t(c.h) * 4 : 0; }

// Stretches `src` of a realized texture's device pixels (ARGB8888, read where they are) into `to`, by the
// routine the software renderer uses for its own smooth scaled copies.
bool StretchFrom(SDL_Texture* source, const SDL_Rect& src, SDL_Surface* to) {
    int w = 0, h = 0, pitch = 0;
    void* pixels = nullptr;
    if (SDL_QueryTexture(source, nullptr, nullptr, &w, &h) != 0) return false;
    if (SDL_LockTexture(source, nullptr, &pixels, &pitch) != 0) return false;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect s = src;
    const bool ok = from && SDL_SoftStretchLinear(from, &s, to, nullptr) == 0;
    if (from) SDL_FreeSurface(from);
    SDL_UnlockTexture(source);
    return ok;
}

// Stretches `src` of `source` into the w x h top-left corner of the streaming texture `into` and measures
// its tiles; false on failure.
bool StretchInto(SDL_Texture* source, const SDL_Rect& src, SDL_Texture* into, int w, int h, TileCoverage& coverage) {
    SDL_Rect area{0, 0, w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(into, &area, &pixels, &pitch) != 0) return false;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = to && StretchFrom(source, src, to);
    // ARGB8888 words keep alpha in their fourth byte in memory, as RGBA bytes do.
    if (ok) coverage.Build(static_cast<const uint8_t*>(pixels), w, h, pitch);
    if (to) SDL_FreeSurface(to);
    SDL_UnlockTexture(into);
    return ok;
}

// A kept stretch of `src` of `source` at w x h; null on failure.
SDL_Texture* Stretch(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& src, int w, int h,
                     TileCoverage& coverage) {
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (tex && !StretchInto(source, src, tex, w, h, coverage)) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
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
        c.texture = Stretch(renderer, n->texture, src, w, h, c.coverage);
        scaledBytes += BytesOf(c);
    }
    c.lastFrame = frame;
    return c.texture ? &c : nullptr;
}

SDL_Texture* Device::StretchOnce(Texture& t, const SDL_Rect& src, int w, int h) {
    NativeTexture* n = t.native();
    if (!n || n->device != this || !t.smooth) return nullptr;
    if (w > scratchW || h > scratchH) {
        const int sw = std::max(w, scratchW), sh = std::max(h, scratchH);
        if (size_t(sw) * size_t(sh) > kScratchPixels) return nullptr;  // rare giants: the renderer's way
        DropScratch();
        scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, sw, sh);
        if (!scratch) return nullptr;
        scratchW = sw, scratchH = sh;
    }
    scratchUsed = frame;
    return StretchInto(n->texture, src, scratch, w, h, scratchCoverage) ? scratch : nullptr;
}

void Device::DropScratch() {
    if (scratch) SDL_DestroyTexture(scratch);
    scratch = nullptr;
    scratchW = scratchH = 0;
}

void Device::SweepScaledCopies() {
    ++frame;
    if (scratch && frame - scratchUsed >= kUnusedFrames) DropScratch();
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
