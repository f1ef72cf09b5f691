// The flush blend (4 pixels at a time where SSE2 is there) must give exactly what the per-pixel integer
// blend gave before it: every coverage / alpha pair through the row kernel, and whole strokes on a canvas
// whose width is no multiple of 4 (row ends take the single-pixel path).
#include "engine/paint/paint_canvas.h"
#include "engine/paint/paint_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// ---- the previous per-pixel blend, kept verbatim as the reference ----------------------------------------

unsigned RefMul255(unsigned x, unsigned y) {
    unsigned v = x * y + 128u;
    return (v + (v >> 8)) >> 8;
}

void RefOver(const uint8_t* src, unsigned sa, const uint8_t* dst, uint8_t* out) {
    const unsigned da = dst[3];
    if (sa >= 255 || da == 0) {
        out[0] = src[0], out[1] = src[1], out[2] = src[2], out[3] = uint8_t(std::min(sa, 255u));
        return;
    }
    const unsigned t = RefMul255(da, 255u - sa);
    const unsigned a = sa + t;
    const uint32_t r = ((1u << 16) + a / 2) / a;
    for (int c = 0; c < 3; ++c)
        out[c] = uint8_t(std::min(255u, ((src[c] * sa + dst[c] * t) * r + (1u << 15)) >> 16));
    out[3] = uint8_t(a);
}

void RefErase(const uint8_t* dst, unsigned cover, uint8_t* out) {
    out[0] = dst[0], out[1] = dst[1], out[2] = dst[2], out[3] = uint8_t(RefMul255(dst[3], 255u - cover));
}

// ---- the row kernel, every pair ---------------------------------------------------------------------------

paint_detail::FlushBrush Brush(const uint8_t rgb[3], bool erase) {
    paint_detail::FlushBrush b;
    std::copy(rgb, rgb + 3, b.rgb);
    b.erase = erase;
    b.recip = paint_detail::Reciprocals().data();
    b.recip16 = paint_detail::Reciprocals16().data();
    return b;
}

TEST(PaintBlend, RowKernelMatchesThePerPixelBlendForEveryCoverageAndAlpha) {
    const uint8_t colours[][3] = {{230, 77, 128}, {0, 0, 0}, {255, 255, 255}, {1, 254, 37}};
    const uint8_t grounds[][3] = {{12, 200, 99}, {255, 255, 255}, {0, 0, 0}, {128, 3, 250}};
    // One row per (tool, colour, ground, dst alpha): pixel i has coverage 1 + i % 255. The row is 259 px
    // wide so it ends in a partial group of four, and odd pixels were touched before (done = coverage / 2)
    // so both the first-touch and the repeat path run.
    constexpr int n = 259;
    for (bool erase : {false, true})
        for (const auto& colour : colours)
            for (const auto& ground : grounds)
                for (unsigned da = 0; da < 256; ++da) {
                    std::vector<uint8_t> cov(n + paint_detail::kPad), done(n + paint_detail::kPad);
                    std::vector<uint8_t> px(size_t(n) * 4), orig(size_t(n) * 4), start(size_t(n) * 4);
                    for (int i = 0; i < n; ++i) {
                        cov[size_t(i)] = uint8_t(1 + i % 255);
                        done[size_t(i)] = i % 2 ? uint8_t(cov[size_t(i)] / 2) : 0;
                        uint8_t* s = start.data() + size_t(i) * 4;
                        s[0] = ground[0], s[1] = ground[1], s[2] = uint8_t(ground[2] ^ i), s[3] = uint8_t(da);
                    }
                    // What was there before the stroke: in orig for touched pixels, else in the layer.
                    for (int i = 0; i < n; ++i) {
                        uint8_t* p = px.data() + size_t(i) * 4;
                        const uint8_t* s = start.data() + size_t(i) * 4;
                        if (done[size_t(i)]) {
                            std::memcpy(orig.data() + size_t(i) * 4, s, 4);
                            std::memset(p, 0x5A, 4);  // an earlier blend: must not be read
                        } else {
                            std::memcpy(p, s, 4);
                        }
                    }
                    const paint_detail::FlushBrush b = Brush(colour, erase);
                    paint_detail::FlushRow(cov.data(), done.data(), px.data(), orig.data(), 0, n, n, b);
                    for (int i = 0; i < n; ++i) {
                        uint8_t want[4];
                        const uint8_t* s = start.data() + size_t(i) * 4;
                        if (erase)
                            RefErase(s, cov[size_t(i)], want);
                        else
                            RefOver(colour, cov[size_t(i)], s, want);
                        const uint8_t* got = px.data() + size_t(i) * 4;
                        ASSERT_TRUE(std::equal(want, want + 4, got))
                            << (erase ? "erase" : "brush") << " coverage " << int(cov[size_t(i)]) << " over alpha "
                            << da << " at pixel " << i << ": got " << int(got[0]) << "," << int(got[1]) << ","
                            << int(got[2]) << "," << int(got[3]) << " want " << int(want[0]) << "," << int(want[1])
                            << "," << int(want[2]) << "," << int(want[3]);
                        ASSERT_EQ(done[size_t(i)], cov[size_t(i)]);
                    }
                }
}

TEST(PaintBlend, RowKernelLeavesPixelsWhoseCoverageDidNotRise) {
    constexpr int n = 37;
    std::vector<uint8_t> cov(n + paint_detail::kPad), done(n + paint_detail::kPad);
    std::vector<uint8_t> px(size_t(n) * 4), orig(size_t(n) * 4, 0);
    for (int i = 0; i < n; ++i) {
        cov[size_t(i)] = done[size_t(i)] = uint8_t(i % 3 ? 90 : 0);
        for (int c = 0; c < 4; ++c) px[size_t(i) * 4 + size_t(c)] = uint8_t(i * 5 + c);
    }
    cov[17] = 200;  // the only pixel whose coverage rose
    std::memcpy(orig.data() + 17 * 4, "\x10\x20\x30\x40", 4);
    const std::vector<uint8_t> was = px;
    const uint8_t colour[3] = {9, 99, 199};
    paint_detail::FlushRow(cov.data(), done.data(), px.data(), orig.data(), 0, n, n, Brush(colour, false));
    for (int i = 0; i < n; ++i) {
        if (i == 17) continue;
        EXPECT_TRUE(std::equal(px.begin() + i * 4, px.begin() + i * 4 + 4, was.begin() + i * 4)) << "pixel " << i;
    }
    uint8_t want[4];
    RefOver(colour, 200, reinterpret_cast<const uint8_t*>("\x10\x20\x30\x40"), want);
    EXPECT_TRUE(std::equal(want, want + 4, px.begin() + 17 * 4));
}

// ---- whole strokes --------------------------------------------------------------------------------------

// A fixed stroke that crosses itself and leaves the canvas on the right and at the bottom.
void FixedStroke(PaintCanvas& c, float shift) {
    c.BeginStroke({20 + shift, 30});
    c.StrokeTo({120 + shift, 70});
    c.StrokeTo({215, 40 + shift});
    c.StrokeTo({60, 160});
    c.StrokeTo({40 + shift, 20});
    c.StrokeTo({200, 145});
    c.EndStroke();
}

Image Ground(int w, int h) {
    Image g(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = g.At(x, y);
            p[0] = uint8_t(x * 3), p[1] = uint8_t(y * 5), p[2] = uint8_t((x ^ y) * 7);
            p[3] = (x / 9 + y / 7) % 4 == 0 ? 0 : uint8_t((x * 11 + y * 13) % 256);
        }
    return g;
}

// The coverage a stroke leaves: on an empty layer the blend gives alpha = coverage exactly.
std::vector<uint8_t> CoverageOf(int w, int h, float radius, float hardness, float strength, float shift) {
    PaintCanvas c(w, h, 1);
    c.SetRadius(radius);
    c.SetHardness(hardness);
    c.SetColor({1, 1, 1, strength});
    FixedStroke(c, shift);
    std::vector<uint8_t> cov(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) cov[size_t(y) * size_t(w) + size_t(x)] = c.activePixels().At(x, y)[3];
    return cov;
}

TEST(PaintBlend, StrokesOverPaintMatchThePerPixelBlend) {
    constexpr int w = 203, h = 150;  // no multiple of 4
    const Color colour{0.9f, 0.3f, 0.5f, 0.8f};
    const uint8_t rgb[3] = {230, 77, 128};  // colour in bytes, as the canvas rounds it
    for (PaintTool tool : {PaintTool::Brush, PaintTool::Erase}) {
        const bool erase = tool == PaintTool::Erase;
        const float strength = erase ? 1.f : colour.a;
        const auto covA = CoverageOf(w, h, 24, 0.3f, strength, 0);
        const auto covB = CoverageOf(w, h, 11, 0.8f, strength, 7);
        ASSERT_GT(std::count_if(covA.begin(), covA.end(), [](uint8_t v) { return v > 0 && v < 200; }), 1000);

        PaintCanvas c(w, h, 1);
        const Image ground = Ground(w, h);
        c.PutPicture(1, ground);
        c.SetTool(tool);
        c.SetColor(colour);
        c.SetRadius(24);
        c.SetHardness(0.3f);
        FixedStroke(c, 0);
        c.SetRadius(11);
        c.SetHardness(0.8f);
        FixedStroke(c, 7);  // a second stroke blends over the first one's result

        int painted = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                uint8_t want[4];
                std::memcpy(want, ground.At(x, y), 4);
                for (uint8_t cv : {covA[i], covB[i]}) {
                    if (cv == 0) continue;
                    uint8_t next[4];
                    if (erase)
                        RefErase(want, cv, next);
                    else
                        RefOver(rgb, cv, want, next);
                    std::memcpy(want, next, 4);
                }
                painted += covA[i] > 0 || covB[i] > 0;
                const uint8_t* got = c.activePixels().At(x, y);
                ASSERT_TRUE(std::equal(want, want + 4, got))
                    << (erase ? "erase" : "brush") << " at " << x << "," << y << " coverage " << int(covA[i]) << "/"
                    << int(covB[i]);
            }
        EXPECT_GT(painted, w * h / 4);
    }
}

}  // namespace
}  // namespace engine
