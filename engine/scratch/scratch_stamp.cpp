// Stamping one brush capsule into the scratch mask.
//
// A capsule (the disc swept from a to b) is convex, so each pixel row meets it in one span: the hull of
// the spans of its two end discs and of its middle band. All three are cheap functions of the row's
// offset from a, set up once per stamp. Per row:
//   1. the span of the outer capsule (radius + softness/2, where the brush value reaches 0) and of the
//      inner one (radius - softness/2, full strength inside);
//   2. for a joined sample, the columns the previous sample already settled are cut out (behind the start
//      point, and the start's inner disc; see Stamp);
//   3. what is left is applied: full strength by the run kernel, the rim by the brush value at each pixel.
// Every step works on pixel centres, so the result equals evaluating the brush at every pixel.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scratch/scratch_kernels.h"
#include "engine/scratch/scratch_mask.h"

namespace engine {

namespace {

constexpr float kInf = 1e30f;
constexpr int kPrefetchRows = 4;

// floor() for values well inside int range, without the library call the baseline x86-64 target makes.
inline int FloorToInt(float v) {
    int i = int(v);
    return i - (float(i) > v);
}

// Pixel indices (columns or rows) whose centres lie in [x0, x1], clamped to [0, n - 1]; i0 > i1 when none.
inline void Centres(float x0, float x1, int n, int& i0, int& i1) {
    // Clamped first: a nearly vertical segment puts cut points far away, and float -> int must not overflow.
    x0 = std::clamp(x0, -2.f, float(n) + 2.f);
    x1 = std::clamp(x1, -2.f, float(n) + 2.f);
    i0 = std::max(0, -FloorToInt(0.5f - x0));
    i1 = std::min(n - 1, FloorToInt(x1 - 0.5f));
}

struct Geometry {
    float ax, ay, bx, by, dx, dy;
    float len = 0, invLen2 = 0, ux = 0, uy = 0;
};

// The x-span of a capsule of one radius on the row at offset dya = yc - a.y.
struct CapsuleRows {
    float ax = 0, bx = 0, dyab = 0, r2 = 0;
    bool band = false;
    float dmin = -kInf, dmax = kInf;       // rows (as dya) where the middle band exists
    float la0 = -kInf, la1 = 0, ha0 = kInf, ha1 = 0;  // along-segment limits: x' in [la0 + la1 dya, ha0 + ha1 dya]
    float lc0 = -kInf, lc1 = 0, hc0 = kInf, hc1 = 0;  // across-segment limits, likewise

    CapsuleRows(const Geometry& g, float r) : ax(g.ax), bx(g.bx), dyab(g.by - g.ay), r2(r * r) {
        if (g.len <= 0) return;
        band = true;
        // With x' = x - a.x: along = x' ux + dya uy in [0, len]; across = -x' uy + dya ux in [-r, r].
        if (std::fabs(g.ux) > 1e-6f) {
            float k = -g.uy / g.ux, span = g.len / g.ux;
            la0 = g.ux > 0 ? 0 : span;
            ha0 = g.ux > 0 ? span : 0;
            la1 = ha1 = k;
        } else {
            float end = g.len / g.uy;  // along depends on the row only
            dmin = std::min(0.f, end);
            dmax = std::max(0.f, end);
        }
        if (std::fabs(g.uy) > 1e-6f) {
            float k = g.ux / g.uy, w = r / g.uy;
            lc0 = -std::fabs(w);
            hc0 = std::fabs(w);
            lc1 = hc1 = k;
        } else {
            float lim = r / std::fabs(g.ux);
            dmin = std::max(dmin, -lim);
            dmax = std::min(dmax, lim);
        }
    }

    bool Span(float dya, float& x0, float& x1) const {
        float lo = kInf, hi = -kInf;
        float q = r2 - dya * dya;
        if (q >= 0) {
            float h = std::sqrt(q);
            lo = ax - h;
            hi = ax + h;
        }
        if (band) {
            float dyb = dya - dyab;
            q = r2 - dyb * dyb;
            if (q >= 0) {
                float h = std::sqrt(q);
                lo = std::min(lo, bx - h);
                hi = std::max(hi, bx + h);
            }
            if (dya >= dmin && dya <= dmax) {
                float bl = std::max(la0 + la1 * dya, lc0 + lc1 * dya);
                float bh = std::min(ha0 + ha1 * dya, hc0 + hc1 * dya);
                if (bl <= bh) {
                    lo = std::min(lo, ax + bl);
                    hi = std::max(hi, ax + bh);
                }
            }
        }
        x0 = lo;
        x1 = hi;
        return lo <= hi;
    }
};

}  // namespace

void ScratchMask::Stamp(Vec2 a, Vec2 b, bool skipStart) {
    if (width_ == 0 || height_ == 0) return;
    const float half = softness_ * 0.5f;
    const float ro = radius_ + half;                 // the brush value reaches 0 here
    const float ri = std::max(0.f, radius_ - half);  // full strength inside
    if (ro <= 0) return;

    Geometry g{a.x, a.y, b.x, b.y, b.x - a.x, b.y - a.y};
    float len2 = g.dx * g.dx + g.dy * g.dy;
    if (len2 > 1e-8f) {
        g.len = std::sqrt(len2);
        g.invLen2 = 1.f / len2;
        g.ux = g.dx / g.len;
        g.uy = g.dy / g.len;
    } else {
        g.dx = g.dy = 0;
        // The previous sample already stamped this very disc with the same brush: nothing can change.
        if (skipStart) return;
    }

    const bool hasRim = softness_ > 0;
    const float rimScale = hasRim ? 255.f / softness_ : 0.f;
    const CapsuleRows outerRows(g, ro), innerRows(g, ri);

    // A joined sample skips what the previous sample already settled:
    // - every pixel behind the start (where the nearest point of the segment is the start itself): its new
    //   value is that of the start disc, which the previous sample, ending there, met or exceeded;
    // - the start's inner disc, already at full strength.
    // One pixel of margin on both keeps float rounding between the two samples from mattering.
    const float skipR = ri - 1.f;
    const bool cutVertical = std::fabs(g.ux) <= 1e-6f;
    const float cut0 = cutVertical ? 0 : -1.f / g.ux, cut1 = cutVertical ? 0 : -g.uy / g.ux;

    const bool erase = mode_ == ScratchMode::Erase;
    uint8_t* const mask = mask_.data();
    const uint8_t* const elig = eligibleMap_.data();
    const uint8_t t = threshold_;

    int j0, j1;
    Centres(std::min(a.y, b.y) - ro, std::max(a.y, b.y) + ro, height_, j0, j1);
    for (int j = j0; j <= j1; ++j) {
        const float yc = float(j) + 0.5f;
        const float dya = yc - a.y;
        float x0, x1;
        if (!outerRows.Span(dya, x0, x1)) continue;
        int i0, i1;
        Centres(x0, x1, width_, i0, i1);
        if (i0 > i1) continue;

        int k0 = i0, k1 = i1;  // full-strength columns
        if (hasRim) {
            k0 = 1, k1 = 0;
            if (ri > 0 && innerRows.Span(dya, x0, x1)) Centres(x0, x1, width_, k0, k1);
        }

        // Columns to skip: s0 (behind the start) and s1 (the start's inner disc), as [lo, hi].
        int s0lo = 1, s0hi = 0, s1lo = 1, s1hi = 0;
        if (skipStart) {
            if (cutVertical) {
                if (dya * g.uy + 1.f <= 0) s0lo = i0, s0hi = i1;
            } else {
                float xcut = a.x + std::clamp(cut0 + cut1 * dya, -1e7f, 1e7f);
                if (g.ux > 0)
                    Centres(-1e7f, xcut, width_, s0lo, s0hi);
                else
                    Centres(xcut, 1e7f, width_, s0lo, s0hi);
            }
            if (skipR > 0 && dya * dya < skipR * skipR) {
                float h = std::sqrt(skipR * skipR - dya * dya);
                Centres(a.x - h, a.x + h, width_, s1lo, s1hi);
            }
        }

        const size_t rowBase = size_t(j) * size_t(width_);
        uint8_t* const m = mask + rowBase;
        const uint8_t* const e = elig + rowBase;
        // The mask is larger than the cache and each row of the stamp touches fresh lines: ask for the
        // lines a few rows ahead (the span moves little from row to row) so their misses overlap.
        if (j + kPrefetchRows <= j1) {
            const size_t ahead = rowBase + size_t(kPrefetchRows) * size_t(width_);
            for (int x = i0 & ~63; x <= i1; x += 64) {
                __builtin_prefetch(mask + ahead + size_t(x), 1);
                __builtin_prefetch(elig + ahead + size_t(x), 0);
            }
        }

        scratch_detail::RowBrush brush{0, dya, g.dx, g.dy, g.invLen2, ro, rimScale};
        int ch0 = INT_MAX, ch1 = INT_MIN;
        auto apply = [&](int x0i, int x1i) {  // one run of columns; [k0, k1] is at full strength
            brush.x0 = float(x0i) + 0.5f - a.x;
            scratch_detail::RunResult r = scratch_detail::ApplyRun(m + x0i, e + x0i, x1i - x0i + 1, k0 - x0i, k1 - x0i,
                                                                   hasRim ? &brush : nullptr, erase, t);
            erased_ += r.delta;
            if (r.changed) {
                ch0 = std::min(ch0, x0i);
                ch1 = std::max(ch1, x1i);
            }
        };

        // [i0, i1] minus the skipped intervals, left to right.
        if (s0lo > s0hi) s0lo = s1lo, s0hi = s1hi, s1lo = 1, s1hi = 0;
        if (s1lo <= s1hi && s1lo < s0lo) std::swap(s0lo, s1lo), std::swap(s0hi, s1hi);
        int x = i0;
        if (s0lo <= s0hi) {
            if (x < s0lo) apply(x, std::min(i1, s0lo - 1));
            x = std::max(x, s0hi + 1);
        }
        if (s1lo <= s1hi && x <= i1) {
            if (x < s1lo) apply(x, std::min(i1, s1lo - 1));
            x = std::max(x, s1hi + 1);
        }
        if (x <= i1) apply(x, i1);
        if (ch0 <= ch1) MarkDirty(j, ch0, ch1);
    }
}

}  // namespace engine
