// Turned and mirrored copies without the renderer's temporary pictures. The software renderer turns a
// picture by making a copy of the source, a fresh picture of the turned bounds (filled pixel by pixel)
// and a blit of that, all made and freed per copy: a dog's small wagging tail cost tens of microseconds
// a frame, several times a plain copy of the same size. Here the turned picture is sampled from the
// texture's device pixels into a picture of our own, drawn 1:1 by tiles (empty tiles skipped, opaque ones
// unblended).
//
// Small turned pictures are kept per angle: the angle is taken to the half degree and the pivot to the
// whole pixel (as unturned copies are), so a wagging tail or a nodding head, which sweep the same few
// dozen angles over and over, are sampled once per angle and then only copied. At most kTurnedPerTexture
// angles per texture, all of them under kTurnedBudget bytes, dropped when the texture changes or goes and
// when unused for two seconds of frames. Larger ones (a close-up's tilted head) are sampled into the
// device's scratch every frame, at their exact angle and place, over the part inside the target and clip.
//
// A small picture drawn again and again with one colour tint (a dog's darker far legs) is kept the same
// way with the tint multiplied in: the renderer's modulated blending costs several times a plain one.
// Every kept picture is made on the second frame that asks for it (the first only remembers the ask).
//
// Sampling is bilinear between pixel centres, weighted by alpha (straight alpha: a soft edge pixel keeps
// its own colour instead of taking on the colour of the transparent pixels beside it). Unturned mirrored
// 1:1 copies land on exact pixel centres, so they are the source's very pixels, mirrored.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/device.h"

namespace engine::render_detail {

namespace {

constexpr size_t kTurnedPerTexture = 96;   // a tail wagging 22 degrees each way takes 89 half degrees
constexpr int kTurnedMaxPixels = 256 * 256; // larger ones are sampled afresh each frame
constexpr uint32_t kWhite = 0xFFFFFF;

// One device pixel: an ARGB8888 word.
inline uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A source pixel, transparent outside the w x h picture.
inline uint32_t Tap(const uint8_t* base, size_t stride, int w, int h, int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return Load(base + size_t(y) * stride + size_t(x) * 4);
}

inline uint32_t ToArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Four neighbours (ARGB words) weighted by fx, fy (0..255 of a pixel) and each by its alpha, as one ARGB
// word. Inside the picture (all four opaque) and outside it (all four empty) there is nothing to divide.
inline uint32_t Mix(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t fx, uint32_t fy) {
    const uint32_t any = (c00 | c10 | c01 | c11) >> 24, all = (c00 & c10 & c01 & c11) >> 24;
    if (any == 0) return 0;
    const uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
    const auto ch = [](uint32_t c, int shift) { return (c >> shift) & 0xFFu; };
    if (all == 255) {
        const auto sum = [&](int shift) {
            return (w00 * ch(c00, shift) + w10 * ch(c10, shift) + w01 * ch(c01, shift) + w11 * ch(c11, shift) +
                    32768) >> 16;
        };
        return ToArgb(255, sum(16), sum(8), sum(0));
    }
    // Weights times alpha: at most 65536 * 255, and the colour sums at most that times 255 (below 2^32).
    const uint32_t k00 = w00 * (c00 >> 24), k10 = w10 * (c10 >> 24), k01 = w01 * (c01 >> 24), k11 = w11 * (c11 >> 24);
    const uint32_t wa = k00 + k10 + k01 + k11;
    if (wa == 0) return 0;
    const float inv = 1.f / float(wa);  // one division for the three channels (integer ones cost far more)
    const auto sum = [&](int shift) {
        return uint32_t(float(k00 * ch(c00, shift) + k10 * ch(c10, shift) + k01 * ch(c01, shift) + k11 * ch(c11, shift)) *
                            inv + 0.5f);
    };
    return ToArgb((wa + 32768) >> 16, sum(16), sum(8), sum(0));
}

// The turned quad's bounds in target pixels (whole pixels around it).
SDL_Rect TurnedBounds(const Device::TurnedQuad& q, double cs, double sn) {
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (int i = 0; i < 4; ++i) {
        // Screen rows run down: a counter-clockwise turn on screen maps (x, y) to (x cos + y sin, -x sin + y cos).
        const double x = (i & 1 ? q.left + q.w : q.left) - q.cx, y = (i & 2 ? q.top + q.h : q.top) - q.cy;
        const double tx = q.cx + x * cs + y * sn, ty = q.cy - x * sn + y * cs;
        x0 = std::min(x0, tx), y0 = std::min(y0, ty), x1 = std::max(x1, tx), y1 = std::max(y1, ty);
    }
    const int bx0 = int(std::floor(x0)), by0 = int(std::floor(y0));
    return {bx0, by0, int(std::ceil(x1)) - bx0, int(std::ceil(y1)) - by0};
}

// Multiplies an ARGB word's colour by `tint` (0xRRGGBB) as the renderer's colour modulation does.
inline uint32_t Tinted(uint32_t c, uint32_t tint) {
    const uint32_t r = ((c >> 16) & 0xFF) * (tint >> 16) / 255, g = ((c >> 8) & 0xFF) * ((tint >> 8) & 0xFF) / 255,
                   b = (c & 0xFF) * (tint & 0xFF) / 255;
    return (c & 0xFF000000u) | r << 16 | g << 8 | b;
}

// Samples `src` of the device pixels at `from` (ARGB8888, `fromPitch` bytes a row) turned as `q` says into
// the ARGB8888 rows at `pixels`, for the target pixels of `at`, the colour multiplied by `tint` (0xRRGGBB;
// kWhite leaves it).
void Sample(const uint8_t* from, int fromPitch, const SDL_Rect& src, const Device::TurnedQuad& q, double cs,
            double sn, const SDL_Rect& at, void* pixels, int pitch, uint32_t tint) {
    const size_t stride = size_t(fromPitch);
    const uint8_t* base = from + size_t(src.y) * stride + size_t(src.x) * 4;
    const int sw = src.w, sh = src.h;
    // Source pixels per quad pixel, and the mirrors: a step of one target pixel along a row moves the
    // sample by (du, dv) source pixels (16.16 fixed point).
    const double kx = double(sw) / q.w * (q.flipX ? -1 : 1), ky = double(sh) / q.h * (q.flipY ? -1 : 1);
    const double ux = q.flipX ? q.left + q.w : q.left, vy = q.flipY ? q.top + q.h : q.top;
    const auto fixed = [](double v) { return int32_t(std::lround(v * 65536.0)); };
    const int32_t du = fixed(cs * kx), dv = fixed(sn * ky);
    for (int y = 0; y < at.h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch));
        // The row's first pixel centre turned back into the quad, then into the source (sampled between
        // pixel centres, hence the half pixel).
        const double dx = at.x + 0.5 - q.cx, dy = at.y + y + 0.5 - q.cy;
        const double qx = q.cx + dx * cs - dy * sn, qy = q.cy + dx * sn + dy * cs;
        int32_t u = fixed((qx - ux) * kx - 0.5), v = fixed((qy - vy) * ky - 0.5);
        for (int x = 0; x < at.w; ++x, u += du, v += dv) {
            const int ix = u >> 16, iy = v >> 16;  // arithmetic shifts: floor left of and above the picture
            if (ix < -1 || iy < -1 || ix >= sw || iy >= sh) {
                row[x] = 0;
                continue;
            }
            const uint32_t fx = (uint32_t(u) >> 8) & 0xFF, fy = (uint32_t(v) >> 8) & 0xFF;
            if ((fx | fy) == 0) {  // on a pixel centre (a mirrored 1:1 copy): that very pixel
                const uint32_t c = Tap(base, stride, sw, sh, ix, iy);
                row[x] = c >> 24 ? c : 0;
                continue;
            }
            uint32_t c00, c10, c01, c11;
            if (ix >= 0 && iy >= 0 && ix + 1 < sw && iy + 1 < sh) {
                const uint8_t* p = base + size_t(iy) * stride + size_t(ix) * 4;
                c00 = Load(p), c10 = Load(p + 4), c01 = Load(p + stride), c11 = Load(p + stride + 4);
            } else {
                c00 = Tap(base, stride, sw, sh, ix, iy), c10 = Tap(base, stride, sw, sh, ix + 1, iy);
                c01 = Tap(base, stride, sw, sh, ix, iy + 1), c11 = Tap(base, stride, sw, sh, ix + 1, iy + 1);
            }
            row[x] = Mix(c00, c10, c01, c11, fx, fy);
        }
        if (tint != kWhite)
            for (int x = 0; x < at.w; ++x) row[x] = Tinted(row[x], tint);
    }
}

// Samples the device pixels of `source` (read where they are: the CPU copy may be gone) into the top-left
// corner of the streaming texture `into` and measures its tiles.
bool SampleInto(SDL_Texture* into, SDL_Texture* source, const SDL_Rect& src, const Device::TurnedQuad& q, double cs,
                double sn, const SDL_Rect& at, uint32_t tint, TileCoverage& coverage) {
    void* from = nullptr;
    int fromPitch = 0;
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) return false;
    SDL_Rect area{0, 0, at.w, at.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(into, &area, &pixels, &pitch) != 0) {
        SDL_UnlockTexture(source);
        return false;
    }
    Sample(static_cast<const uint8_t*>(from), fromPitch, src, q, cs, sn, at, pixels, pitch, tint);
    // ARGB8888 words keep alpha in their fourth byte in memory, as RGBA bytes do.
    coverage.Build(static_cast<const uint8_t*>(pixels), at.w, at.h, pitch);
    SDL_UnlockTexture(into);
    SDL_UnlockTexture(source);
    return true;
}

bool SameKey(const TurnedCopy& c, const SDL_Rect& src, const Device::TurnedQuad& q, int halfDegrees, uint32_t tint) {
    return c.halfDegrees == halfDegrees && c.tint == tint && c.flipX == q.flipX && c.flipY == q.flipY && c.src.x == src.x &&
           c.src.y == src.y && c.src.w == src.w && c.src.h == src.h && c.w == q.w && c.h == q.h &&
           c.pivotX == q.cx - q.left && c.pivotY == q.cy - q.top;
}

}  // namespace

void NativeTexture::DropTurnedCopies() {
    for (TurnedCopy& c : turned) {
        if (device) device->turnedBytes -= c.bytes();
        if (c.texture) SDL_DestroyTexture(c.texture);
    }
    turned.clear();
}

const TurnedCopy* Device::TurnedCopyOf(Texture& t, const SDL_Rect& src, const TurnedQuad& q, uint32_t tint,
                                       SDL_Rect& at) {
    NativeTexture* n = t.native();
    if (!n || n->device != this) return nullptr;
    const int halfDegrees = int(std::lround(q.degrees * 2));
    auto it = std::find_if(n->turned.begin(), n->turned.end(),
                           [&](const TurnedCopy& c) { return SameKey(c, src, q, halfDegrees, tint); });
    if (it == n->turned.end()) {
        // Seen for the first time: remembered only. A particle shrinking and fading, or a tween's passing
        // tints, ask for a new picture every frame and would each cost one.
        if (n->turned.size() >= kTurnedPerTexture) {
            auto oldest = std::min_element(n->turned.begin(), n->turned.end(), [](const TurnedCopy& a, const TurnedCopy& b) {
                return a.lastFrame < b.lastFrame;
            });
            turnedBytes -= oldest->bytes();
            if (oldest->texture) SDL_DestroyTexture(oldest->texture);
            n->turned.erase(oldest);
        }
        TurnedCopy c;
        c.src = src, c.w = q.w, c.h = q.h, c.pivotX = q.cx - q.left, c.pivotY = q.cy - q.top;
        c.halfDegrees = halfDegrees, c.flipX = q.flipX, c.flipY = q.flipY, c.tint = tint;
        c.lastFrame = frame;
        n->turned.push_back(std::move(c));
        return nullptr;
    }
    TurnedCopy& c = *it;
    // The pivot's whole pixel: the kept picture is placed from there.
    const int px = int(std::lround(q.cx)), py = int(std::lround(q.cy));
    if (!c.texture && c.lastFrame != frame) {
        const double rad = halfDegrees * 0.5 * 3.14159265358979323846 / 180.0;
        const double cs = std::cos(rad), sn = std::sin(rad);
        const TurnedQuad snapped{px - c.pivotX, py - c.pivotY, q.w, q.h, double(px), double(py), halfDegrees * 0.5,
                                 q.flipX, q.flipY};
        const SDL_Rect bounds = TurnedBounds(snapped, cs, sn);
        const size_t bytes = size_t(std::max(bounds.w, 0)) * size_t(std::max(bounds.h, 0)) * 4;
        if (bounds.w > 0 && bounds.h > 0 && bounds.w * bounds.h <= kTurnedMaxPixels && turnedBytes + bytes <= kTurnedBudget) {
            c.at = {bounds.x - px, bounds.y - py, bounds.w, bounds.h};
            c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, bounds.w, bounds.h);
            if (c.texture && !SampleInto(c.texture, n->texture, src, snapped, cs, sn, bounds, tint, c.coverage)) {
                SDL_DestroyTexture(c.texture);
                c.texture = nullptr;
            }
            if (c.texture) turnedBytes += bytes;
        }
    }
    c.lastFrame = frame;
    if (!c.texture) return nullptr;
    at = {px + c.at.x, py + c.at.y, c.at.w, c.at.h};
    return &c;
}

bool Device::TurnOnce(Texture& t, const SDL_Rect& src, const TurnedQuad& q, const SDL_Rect& area, SDL_Rect& at) {
    at = {0, 0, 0, 0};
    const double rad = q.degrees * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const SDL_Rect b = TurnedBounds(q, cs, sn);
    const int x0 = std::max(b.x, area.x), y0 = std::max(b.y, area.y);
    const int x1 = std::min(b.x + b.w, area.x + area.w), y1 = std::min(b.y + b.h, area.y + area.h);
    if (x1 <= x0 || y1 <= y0) return true;  // nothing of it shows
    const SDL_Rect visible{x0, y0, x1 - x0, y1 - y0};
    if (!EnsureScratch(visible.w, visible.h)) return false;
    NativeTexture* n = t.native();
    if (!n || n->device != this) return false;
    if (!SampleInto(scratch, n->texture, src, q, cs, sn, visible, kWhite, scratchCoverage)) return false;
    scratchUsed = frame;
    at = visible;
    return true;
}

void Device::SweepTurnedCopies() {
    if (frame % 30 != 15 || turnedBytes == 0) return;
    for (Texture* t : textures)
        if (NativeTexture* n = t->native()) DropUnusedCopies(n->turned, frame, turnedBytes);
}

}  // namespace engine::render_detail
