// Inner loop of the scratch mask (private to engine/scratch).
//
// A stroke sample is a few thousand mask bytes in runs of a few dozen per row, so per-run overhead matters
// as much as per-pixel cost. One run of a row is applied in steps of 16 pixels: a step inside the
// full-strength span uses the constant 255, any other step evaluates the brush at its 16 pixel centres.
// There is no scalar tail: the last step is masked (lanes past the run keep their old bytes), which needs
// 16 readable bytes past any run; the mask arrays carry that padding (kPad). Eligibility bytes are 0 or 1,
// so "eligible and crossed the threshold" is an AND and a byte sum. Targets without SSE2 get a plain loop
// with the same arithmetic.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::scratch_detail {

constexpr int kPad = 16;

// The brush around one row: the value at a pixel is (outer - distance to the segment) * scale, clamped to
// 0..255. (x0, y): the centre of the run's first pixel relative to the segment start.
struct RowBrush {
    float x0, y;
    float dx, dy, invLen2;
    float outer, scale;
};

struct RunResult {
    int delta = 0;         // change of the erased count
    bool changed = false;  // any mask byte changed
};

inline uint8_t BrushValue(const RowBrush& b, int i) {
    const float x = b.x0 + float(i);
    const float tt = std::min(std::max((x * b.dx + b.y * b.dy) * b.invLen2, 0.f), 1.f);
    const float qx = x - b.dx * tt, qy = b.y - b.dy * tt;
    const float v = (b.outer - std::sqrt(qx * qx + qy * qy)) * b.scale;
    return uint8_t(std::min(std::max(v, 0.f), 255.f) + 0.5f);
}

#if defined(__SSE2__)

inline __m128i LaneMask(int valid) {  // 0xFF in the first `valid` lanes (1..16)
    alignas(16) static const uint8_t kTable[32] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kTable + 16 - valid));
}

inline int ByteSum(__m128i bytes) {
    __m128i s = _mm_sad_epu8(bytes, _mm_setzero_si128());
    return _mm_cvtsi128_si32(s) + _mm_cvtsi128_si32(_mm_srli_si128(s, 8));
}

// The brush values of 16 pixels from index i on, the same arithmetic as BrushValue. Groups of four
// inside [full0, full1] are known to be 255 and skip the arithmetic, and groups wholly past the run's end
// (`valid` lanes from i are in it) are masked off by the caller and skipped: typically only the one or two
// groups holding the soft rim are evaluated.
// Always inlined: the run loop calls it once per 16 pixels of rim, and a call re-broadcasts every constant
// (about a tenth of a soft-rim sample's time).
[[gnu::always_inline]] inline __m128i BrushValues16(const RowBrush& b, int i, int full0, int full1, int valid) {
    const __m128 vdx = _mm_set1_ps(b.dx), vdy = _mm_set1_ps(b.dy), vinv = _mm_set1_ps(b.invLen2);
    const __m128 vy = _mm_set1_ps(b.y), vro = _mm_set1_ps(b.outer), vsc = _mm_set1_ps(b.scale);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.f), top = _mm_set1_ps(255.f), half = _mm_set1_ps(0.5f);
    const __m128 ydy = _mm_mul_ps(vy, vdy);
    const __m128 lane = _mm_set_ps(3, 2, 1, 0);
    const __m128i full32 = _mm_set1_epi32(255);
    const int end = i + valid;
    auto four = [&](int k) {
        if (k >= end) return _mm_setzero_si128();
        if (k >= full0 && k + 3 <= full1) return full32;
        __m128 x = _mm_add_ps(_mm_set1_ps(b.x0 + float(k)), lane);
        __m128 tt = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(x, vdx), ydy), vinv);
        tt = _mm_min_ps(_mm_max_ps(tt, zero), one);
        __m128 qx = _mm_sub_ps(x, _mm_mul_ps(vdx, tt));
        __m128 qy = _mm_sub_ps(vy, _mm_mul_ps(vdy, tt));
        __m128 dist = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(qx, qx), _mm_mul_ps(qy, qy)));
        __m128 v = _mm_mul_ps(_mm_sub_ps(vro, dist), vsc);
        return _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(v, zero), top), half));
    };
    __m128i lo = _mm_packs_epi32(four(i), four(i + 4));
    __m128i hi = _mm_packs_epi32(four(i + 8), four(i + 12));
    return _mm_packus_epi16(lo, hi);
}

// Applies the brush to n mask bytes: Erase keeps max(old, v), Restore min(old, 255 - v). Pixels in
// [full0, full1] (relative to the run) take v = 255 without evaluation; with brush null every pixel does.
// Compiled once per edge kind (kRim: a brush is given), so the hard edge's loop carries none of the rim's
// code.
template <bool kRim>
inline RunResult ApplyRunOf(uint8_t* m, const uint8_t* e, int n, int full0, int full1, const RowBrush* brush,
                            bool erase, uint8_t threshold) {
    RunResult r;
    const __m128i t = _mm_set1_epi8(char(threshold));
    const __m128i ones = _mm_set1_epi8(1);
    const __m128i full = _mm_set1_epi8(char(0xFF));
    __m128i before = _mm_setzero_si128(), after = _mm_setzero_si128(), same = full;
    for (int i = 0; i < n; i += 16) {
        const int valid = std::min(16, n - i);
        const __m128i lanes = valid == 16 ? full : LaneMask(valid);
        __m128i v = full;
        if constexpr (kRim)
            if (i < full0 || i + valid - 1 > full1) v = BrushValues16(*brush, i, full0, full1, valid);
        __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i));
        __m128i nv = erase ? _mm_max_epu8(o, v) : _mm_min_epu8(o, _mm_xor_si128(v, full));
        nv = _mm_or_si128(_mm_and_si128(lanes, nv), _mm_andnot_si128(lanes, o));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m + i), nv);
        __m128i el = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e + i)), ones);
        // x >= t  <=>  max(x, t) == x
        __m128i wasErased = _mm_cmpeq_epi8(_mm_max_epu8(o, t), o);
        __m128i isErased = _mm_cmpeq_epi8(_mm_max_epu8(nv, t), nv);
        before = _mm_add_epi8(before, _mm_and_si128(wasErased, el));
        after = _mm_add_epi8(after, _mm_and_si128(isErased, el));
        same = _mm_and_si128(same, _mm_cmpeq_epi8(nv, o));
        if (((i >> 4) & 127) == 127) {  // byte counters would overflow after 255 steps: fold them
            r.delta += ByteSum(after) - ByteSum(before);
            before = after = _mm_setzero_si128();
        }
    }
    r.delta += ByteSum(after) - ByteSum(before);
    r.changed = _mm_movemask_epi8(same) != 0xFFFF;
    return r;
}

inline RunResult ApplyRun(uint8_t* m, const uint8_t* e, int n, int full0, int full1, const RowBrush* brush,
                          bool erase, uint8_t threshold) {
    return brush ? ApplyRunOf<true>(m, e, n, full0, full1, brush, erase, threshold)
                 : ApplyRunOf<false>(m, e, n, full0, full1, nullptr, erase, threshold);
}

#else

inline RunResult ApplyRun(uint8_t* m, const uint8_t* e, int n, int full0, int full1, const RowBrush* brush,
                          bool erase, uint8_t threshold) {
    RunResult r;
    for (int i = 0; i < n; ++i) {
        const uint8_t o = m[i];
        const uint8_t v = !brush || (i >= full0 && i <= full1) ? 255 : BrushValue(*brush, i);
        const uint8_t nv = erase ? std::max(o, v) : std::min<uint8_t>(o, uint8_t(255 - v));
        if (nv == o) continue;
        m[i] = nv;
        r.changed = true;
        if (e[i]) r.delta += int(nv >= threshold) - int(o >= threshold);
    }
    return r;
}

#endif

}  // namespace engine::scratch_detail
