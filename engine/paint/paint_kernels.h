// Inner loops of the paint canvas (private to engine/paint).
//
// - Dab coverage: the falloff is a function of squared distance (no square root, no table), and a line of
//   dabs is evaluated once per pixel (its nearest dab), 16 pixels at a time, merged into the stroke's
//   coverage with a byte max.
// - Blending: straight-alpha "source over" in integers; the one division (by the result's alpha) goes
//   through a reciprocal table. A flush blends 4 pixels at a time (SSE2, 16-bit lanes) with exactly the
//   arithmetic of the scalar OverPacked / ErasePacked, which stay for row ends and other targets: the
//   result is bit for bit the same (tests/engine/paint checks every alpha pair).
// The SSE2 path needs 16 readable bytes past any row run of the coverage buffer (kPad). Other targets get
// plain loops with the same arithmetic.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::paint_detail {

constexpr int kPad = 16;

// x * y / 255, rounded, for bytes.
inline unsigned Mul255(unsigned x, unsigned y) {
    unsigned v = x * y + 128u;
    return (v + (v >> 8)) >> 8;
}

// 2^16 / a, rounded (a = 1..255): n / a == (n * table[a] + 2^15) >> 16 within half a unit for
// n <= 255 * 255, and the product fits 32 bits.
inline const std::array<uint32_t, 256>& Reciprocals() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t a = 1; a < 256; ++a) t[a] = ((1u << 16) + a / 2) / a;
        return t;
    }();
    return table;
}

// Straight-alpha "source over": colour `src` (3 bytes) with alpha sa over the RGBA pixel dst, into out
// (which may be dst). `recip` is Reciprocals().
inline void Over(const uint8_t* src, unsigned sa, const uint8_t* dst, uint8_t* out, const uint32_t* recip) {
    const unsigned da = dst[3];
    if (sa >= 255 || da == 0) {  // nothing of dst shows: the common case of paint on an empty layer
        out[0] = src[0], out[1] = src[1], out[2] = src[2], out[3] = uint8_t(std::min(sa, 255u));
        return;
    }
    const unsigned t = Mul255(da, 255u - sa);  // what shows of dst
    const unsigned a = sa + t;
    const uint32_t r = recip[a];
    const unsigned c0 = (src[0] * sa + dst[0] * t) * r + (1u << 15);
    const unsigned c1 = (src[1] * sa + dst[1] * t) * r + (1u << 15);
    const unsigned c2 = (src[2] * sa + dst[2] * t) * r + (1u << 15);
    out[0] = uint8_t(std::min(255u, c0 >> 16));
    out[1] = uint8_t(std::min(255u, c1 >> 16));
    out[2] = uint8_t(std::min(255u, c2 >> 16));
    out[3] = uint8_t(a);
}

// The same on pixels packed as 32-bit words in memory order (r, g, b, a bytes), for loops that keep the
// pixel in a register.
inline uint32_t Pack(unsigned r, unsigned g, unsigned b, unsigned a) {
    uint8_t bytes[4] = {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
    uint32_t v;
    std::memcpy(&v, bytes, 4);
    return v;
}
inline unsigned Channel(uint32_t px, int c) {
    uint8_t bytes[4];
    std::memcpy(bytes, &px, 4);
    return bytes[c];
}

inline uint32_t OverPacked(const uint8_t* src, unsigned sa, uint32_t dst, const uint32_t* recip) {
    const unsigned da = Channel(dst, 3);
    if (sa >= 255 || da == 0) return Pack(src[0], src[1], src[2], std::min(sa, 255u));
    const unsigned t = Mul255(da, 255u - sa);
    const unsigned a = sa + t;
    const uint32_t r = recip[a];
    const unsigned c0 = std::min(255u, ((src[0] * sa + Channel(dst, 0) * t) * r + (1u << 15)) >> 16);
    const unsigned c1 = std::min(255u, ((src[1] * sa + Channel(dst, 1) * t) * r + (1u << 15)) >> 16);
    const unsigned c2 = std::min(255u, ((src[2] * sa + Channel(dst, 2) * t) * r + (1u << 15)) >> 16);
    return Pack(c0, c1, c2, a);
}

// Erase: alpha scaled by (255 - coverage), colour kept.
inline uint32_t ErasePacked(uint32_t dst, unsigned cover) {
    return Pack(Channel(dst, 0), Channel(dst, 1), Channel(dst, 2), Mul255(Channel(dst, 3), 255u - cover));
}

// The falloff of a dab by squared distance: full strength inside h2 (hardness squared), easing
// (smoothstep) to 0 at the rim. q = squared distance / squared radius.
struct Falloff {
    float h2 = 0.25f;
    float invSpan = 1.f / 0.75f;  // 1 / (1 - h2)
    float strength = 255.f;       // 255 x the colour's alpha (255 for Erase)
};

inline uint8_t FalloffAt(const Falloff& f, float q) {
    float s = std::min(std::max((q - f.h2) * f.invSpan, 0.f), 1.f);
    return uint8_t((1.f - s * s * (3.f - 2.f * s)) * f.strength + 0.5f);
}

// A row of a line of equally spaced dabs: dab k is centred at (k * step) along the unit direction (ux, uy)
// from the first dab, k = 0..last. The falloff only grows towards a dab's centre, so the highest coverage
// a pixel gets from the line is that of its nearest dab, which is the one nearest along the line: each
// pixel is evaluated once, however many dabs overlap it. Raises cov[0..n) to that coverage; pixel i's
// centre is at (x0 + i, y) from the first dab's centre.
struct DabLine {
    float ux = 1, uy = 0;
    float step = 1, invStep = 1;
    float last = 0;   // index of the last dab, as a float
    float invR2 = 1;  // 1 / radius^2
};

inline uint8_t DabLineAt(const DabLine& l, const Falloff& f, float x, float y) {
    const float along = x * l.ux + y * l.uy, across = y * l.ux - x * l.uy;
    const float k = std::min(std::max(std::nearbyint(along * l.invStep), 0.f), l.last);
    const float off = along - k * l.step;
    return FalloffAt(f, (off * off + across * across) * l.invR2);
}

inline void DabLineRow(uint8_t* cov, int n, float x0, float y, const DabLine& l, const Falloff& f) {
#if defined(__SSE2__)
    const __m128 lane = _mm_set_ps(3, 2, 1, 0);
    const __m128 vux = _mm_set1_ps(l.ux), vuy = _mm_set1_ps(l.uy), vy = _mm_set1_ps(y);
    const __m128 vstep = _mm_set1_ps(l.step), vinvStep = _mm_set1_ps(l.invStep), vlast = _mm_set1_ps(l.last);
    const __m128 vinv = _mm_set1_ps(l.invR2);
    const __m128 vh2 = _mm_set1_ps(f.h2), vspan = _mm_set1_ps(f.invSpan), vstr = _mm_set1_ps(f.strength);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.f), three = _mm_set1_ps(3.f), half = _mm_set1_ps(0.5f);
    const __m128 yuy = _mm_mul_ps(vy, vuy), yux = _mm_mul_ps(vy, vux);
    auto four = [&](int k) {
        __m128 x = _mm_add_ps(_mm_set1_ps(x0 + float(k)), lane);
        __m128 along = _mm_add_ps(_mm_mul_ps(x, vux), yuy);
        __m128 across = _mm_sub_ps(yux, _mm_mul_ps(x, vuy));
        __m128 idx = _mm_cvtepi32_ps(_mm_cvtps_epi32(_mm_mul_ps(along, vinvStep)));  // nearest dab
        idx = _mm_min_ps(_mm_max_ps(idx, zero), vlast);
        __m128 off = _mm_sub_ps(along, _mm_mul_ps(idx, vstep));
        __m128 q = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(off, off), _mm_mul_ps(across, across)), vinv);
        __m128 s = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_sub_ps(q, vh2), vspan), zero), one);
        __m128 ease = _mm_mul_ps(_mm_mul_ps(s, s), _mm_sub_ps(three, _mm_add_ps(s, s)));
        return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, ease), vstr), half));
    };
    for (int i = 0; i < n; i += 16) {
        __m128i v = _mm_packus_epi16(_mm_packs_epi32(four(i), four(i + 4)), _mm_packs_epi32(four(i + 8), four(i + 12)));
        if (n - i < 16) {  // lanes past the run: coverage 0, so the max leaves them as they are
            alignas(16) static const uint8_t kTable[32] = {
                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            v = _mm_and_si128(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kTable + 16 - (n - i))));
        }
        __m128i* p = reinterpret_cast<__m128i*>(cov + i);
        _mm_storeu_si128(p, _mm_max_epu8(_mm_loadu_si128(p), v));
    }
#else
    for (int i = 0; i < n; ++i) cov[i] = std::max(cov[i], DabLineAt(l, f, x0 + float(i), y));
#endif
}

// The reciprocal table in 16 bits for the SIMD blend: 2^16 / a for a >= 2 fits, and for a == 1 the
// numerator is at most 255, where 65535 rounds to the same quotient as 65536.
inline const std::array<uint16_t, 256>& Reciprocals16() {
    static const std::array<uint16_t, 256> table = [] {
        std::array<uint16_t, 256> t{};
        for (uint32_t a = 1; a < 256; ++a) t[a] = uint16_t(std::min<uint32_t>(65535u, Reciprocals()[a]));
        return t;
    }();
    return table;
}

// What a flush blends with: the brush colour, the tool, the tables.
struct FlushBrush {
    uint8_t rgb[3] = {0, 0, 0};
    bool erase = false;
    const uint32_t* recip = nullptr;    // Reciprocals()
    const uint16_t* recip16 = nullptr;  // Reciprocals16()
};

// One pixel of a flush: the pixel at px takes its value from before the stroke (remembered in orig at
// the stroke's first touch) blended with the stroke's coverage, and `done` records what was applied.
inline void FlushPixel(uint8_t cov, uint8_t& done, uint8_t* px, uint8_t* orig, const FlushBrush& b) {
    uint32_t was;
    if (done == 0) {  // first touch in this stroke: remember the pixel
        std::memcpy(&was, px, 4);
        std::memcpy(orig, &was, 4);
    } else {
        std::memcpy(&was, orig, 4);
    }
    done = cov;
    const uint32_t now = b.erase ? ErasePacked(was, cov) : OverPacked(b.rgb, cov, was, b.recip);
    std::memcpy(px, &now, 4);
}

#if defined(__SSE2__)
// OverPacked on 8 lanes (two pixels: r g b a r g b a) in the same integer steps. Every intermediate fits
// 16 bits: src * sa + dst * t <= 255 * (sa + t) <= 255 * 255, and the quotient by the table is
// hi(n * r) + (the carry of the rounding half) = (n * r + 2^15) >> 16.
struct OverLanes {
    __m128i t, a;
};
inline OverLanes OverAlpha(__m128i d, __m128i sa) {
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    OverLanes o;
    const __m128i da = _mm_shufflehi_epi16(_mm_shufflelo_epi16(d, 0xFF), 0xFF);
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(da, _mm_sub_epi16(c255, sa)), c128);
    o.t = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);  // Mul255(da, 255 - sa)
    o.a = _mm_add_epi16(sa, o.t);
    return o;
}
// No special case for "nothing of dst shows" (sa == 255 or da == 0): then t = 0 and a = sa, and
// src * sa * round(2^16 / sa) is within 255 * 255 / 2 < 2^15 of src * 2^16, so the quotient is src
// exactly. Only sa == 0 would differ, and a flushed pixel always has coverage >= 1.
inline __m128i OverColour(__m128i d, __m128i sa, const OverLanes& o, __m128i src, __m128i r, __m128i alpha) {
    const __m128i n = _mm_add_epi16(_mm_mullo_epi16(src, sa), _mm_mullo_epi16(d, o.t));
    const __m128i q = _mm_add_epi16(_mm_mulhi_epu16(n, r), _mm_srli_epi16(_mm_mullo_epi16(n, r), 15));
    return _mm_or_si128(_mm_andnot_si128(alpha, q), _mm_and_si128(alpha, o.a));
}
// The reciprocals of two pixels' result alphas (lanes 0 and 4 of a), each spread over its pixel's lanes.
inline __m128i RecipLanes(__m128i a, const uint16_t* recip16) {
    const int r0 = recip16[_mm_extract_epi16(a, 0)], r1 = recip16[_mm_extract_epi16(a, 4)];
    const __m128i x = _mm_cvtsi32_si128(r0 | (r1 << 16));
    const __m128i y = _mm_unpacklo_epi16(x, x);
    return _mm_unpacklo_epi32(y, y);
}

// ErasePacked on 8 lanes: alpha scaled by (255 - coverage), colour kept.
inline __m128i EraseTwo(__m128i d, __m128i sa, __m128i alpha) {
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(c255, sa)), c128);
    const __m128i m = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    return _mm_or_si128(_mm_andnot_si128(alpha, d), _mm_and_si128(alpha, m));
}

// Four pixels of a flush at once, as FlushPixel on each whose coverage rose; the others keep their value
// (their orig may take the pixel when done is 0, which nothing reads before their first touch rewrites
// it). `src` is the brush colour on 8 lanes with 0 in the alpha lanes.
inline void FlushFour(const uint8_t* cov, uint8_t* done, uint8_t* px, uint8_t* orig, const FlushBrush& b,
                      __m128i src) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    uint32_t c4, d4;
    std::memcpy(&c4, cov, 4);
    std::memcpy(&d4, done, 4);
    std::memcpy(done, &c4, 4);
    // Byte masks -> one 32-bit lane per pixel.
    const __m128i cb = _mm_cvtsi32_si128(int(c4)), db = _mm_cvtsi32_si128(int(d4));
    auto widen = [](__m128i m) {
        m = _mm_unpacklo_epi8(m, m);
        return _mm_unpacklo_epi16(m, m);
    };
    const __m128i same = widen(_mm_cmpeq_epi8(cb, db));
    const __m128i first = widen(_mm_cmpeq_epi8(db, zero));
    const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(orig));
    was = _mm_or_si128(_mm_and_si128(first, now), _mm_andnot_si128(first, was));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(orig), was);

    const __m128i sa4 = widen(cb);  // each pixel's coverage in its 4 bytes
    const __m128i saLo = _mm_unpacklo_epi8(sa4, zero), saHi = _mm_unpackhi_epi8(sa4, zero);
    __m128i blended;
    if (b.erase) {
        const __m128i dLo = _mm_unpacklo_epi8(was, zero), dHi = _mm_unpackhi_epi8(was, zero);
        blended = _mm_packus_epi16(EraseTwo(dLo, saLo, alpha), EraseTwo(dHi, saHi, alpha));
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(was, _mm_set1_epi32(int(0xFF000000u))), zero)) ==
               0xFFFF) {
        // Four empty pixels (painting on a fresh layer): the colour with alpha = coverage.
        const __m128i plain = _mm_or_si128(src, _mm_and_si128(alpha, saLo));
        const __m128i plainHi = _mm_or_si128(src, _mm_and_si128(alpha, saHi));
        blended = _mm_packus_epi16(plain, plainHi);
    } else {
        const __m128i dLo = _mm_unpacklo_epi8(was, zero), dHi = _mm_unpackhi_epi8(was, zero);
        const OverLanes lo = OverAlpha(dLo, saLo), hi = OverAlpha(dHi, saHi);
        blended = _mm_packus_epi16(OverColour(dLo, saLo, lo, src, RecipLanes(lo.a, b.recip16), alpha),
                                   OverColour(dHi, saHi, hi, src, RecipLanes(hi.a, b.recip16), alpha));
    }
    // Every lane is <= 255 after the quotient, so the saturating pack is exact.
    const __m128i out = _mm_or_si128(_mm_andnot_si128(same, blended), _mm_and_si128(same, now));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), out);
}
#endif

// First index in [i, n) where a[k] != b[k], or n; skips 16 equal bytes at a time.
inline int NextDifference(const uint8_t* a, const uint8_t* b, int i, int n) {
#if defined(__SSE2__)
    while (i + 16 <= n) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        int same = _mm_movemask_epi8(_mm_cmpeq_epi8(x, y));
        if (same != 0xFFFF) return i + __builtin_ctz(unsigned(~same) & 0xFFFFu);
        i += 16;
    }
#endif
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// One row of a flush: the pixels in [x0, n) whose coverage rose since the last flush. Pixels of the row
// outside [x0, n) must have cov == done (everything outside the flush rectangle does), so a group of four
// may reach past n as long as it stays inside the row (`width`).
inline void FlushRow(const uint8_t* cov, uint8_t* done, uint8_t* px, uint8_t* orig, int x0, int n, int width,
                     const FlushBrush& b) {
#if defined(__SSE2__)
    const __m128i src = _mm_set_epi16(0, b.rgb[2], b.rgb[1], b.rgb[0], 0, b.rgb[2], b.rgb[1], b.rgb[0]);
#endif
    int x = NextDifference(cov, done, x0, n);
    while (x < n) {
#if defined(__SSE2__)
        if (x + 4 <= width) {
            if (std::memcmp(cov + x, done + x, 4) == 0) {
                x = NextDifference(cov, done, x + 4, n);
                continue;
            }
            FlushFour(cov + x, done + x, px + size_t(x) * 4, orig + size_t(x) * 4, b, src);
            x += 4;
            continue;
        }
#endif
        if (cov[x] != done[x]) FlushPixel(cov[x], done[x], px + size_t(x) * 4, orig + size_t(x) * 4, b);
        ++x;
    }
}

}  // namespace engine::paint_detail
