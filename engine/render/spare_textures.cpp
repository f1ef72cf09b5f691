// Device copies kept for reuse (see Device::KeepSpare in device.h).
#include <algorithm>

#include "engine/render/device.h"

namespace engine::render_detail {

namespace {
size_t SpareBytes(int w, int h) { return size_t(w) * size_t(h) * 4; }
// About two seconds at 60 frames a second: longer than a story page stays up, short enough that a scene
// which no longer makes big pictures gives the memory back soon.
constexpr uint64_t kSpareFrames = 120;
// A size asked for ahead stays wanted this long after it was last asked for or taken: longer than a story
// page stays up (a page's copy is let go a page later than the one after it was taken).
constexpr uint64_t kWantedFrames = 600;
}  // namespace

Device::WantedSize* Device::Wanted(int w, int h) {
    auto it = std::find_if(wantedSizes.begin(), wantedSizes.end(), [&](const WantedSize& s) { return s.w == w && s.h == h; });
    return it == wantedSizes.end() ? nullptr : &*it;
}

bool Device::KeepSpare(SDL_Texture* texture, int w, int h) {
    if (!renderer || size_t(w) * size_t(h) < size_t(kSpareMinPixels) || SpareBytes(w, h) > kSpareBudget) return false;
    if (!Wanted(w, h)) return false;
    // The oldest go first to make room.
    while (spareBytes + SpareBytes(w, h) > kSpareBudget && !spares.empty()) {
        spareBytes -= SpareBytes(spares.front().w, spares.front().h);
        SDL_DestroyTexture(spares.front().texture);
        spares.erase(spares.begin());
    }
    spares.push_back({texture, w, h, frame});
    spareBytes += SpareBytes(w, h);
    return true;
}

SDL_Texture* Device::TakeSpare(int w, int h) {
    auto it = std::find_if(spares.begin(), spares.end(), [&](const Spare& s) { return s.w == w && s.h == h; });
    if (it == spares.end()) return nullptr;
    SDL_Texture* texture = it->texture;
    if (WantedSize* wanted = Wanted(w, h)) wanted->lastFrame = frame;
    spareBytes -= SpareBytes(w, h);
    spares.erase(it);
    ++spareHits;
    return texture;
}

void Device::Reserve(int w, int h, int count) {
    if (!renderer) return;
    if (WantedSize* wanted = Wanted(w, h)) wanted->lastFrame = frame;
    else wantedSizes.push_back({w, h, frame});
    int have = int(std::count_if(spares.begin(), spares.end(), [&](const Spare& s) { return s.w == w && s.h == h; }));
    for (; have < count && spareBytes + SpareBytes(w, h) <= kSpareBudget; ++have) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!t || !KeepSpare(t, w, h)) {
            if (t) SDL_DestroyTexture(t);
            return;
        }
    }
}

void Device::SweepSpares() {
    std::erase_if(wantedSizes, [&](const WantedSize& s) { return frame - s.lastFrame >= kWantedFrames; });
    while (!spares.empty() && frame - spares.front().since >= kSpareFrames) {
        spareBytes -= SpareBytes(spares.front().w, spares.front().h);
        SDL_DestroyTexture(spares.front().texture);
        spares.erase(spares.begin());
    }
}

void Device::DropSpares() {
    for (const Spare& s : spares) SDL_DestroyTexture(s.texture);
    spares.clear();
    spareBytes = 0;
    wantedSizes.clear();
}

}  // namespace engine::render_detail
