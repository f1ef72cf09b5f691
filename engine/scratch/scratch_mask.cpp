// ScratchMask: spans of the capsule per row, tight loops for the full-strength interior, distance only on
// the rim, an integer erased count kept per changed pixel. See scratch_mask.h for the contract.
#include "engine/scratch/scratch_mask.h"

#include <cassert>
#include <climits>
#include <cmath>

namespace engine {

namespace {

constexpr float kInf = 1e30f;

// floor() for values well inside int range, without the library call the baseline x86-64 target makes.
inline int FloorToInt(float v) {
    int i = int(v);
    return i - (float(i) > v);
}

// Pixel columns whose centres lie in [x0, x1], clamped to [0, w - 1]; i0 > i1 when none.
void Columns(float x0, float x1, int w, int& i0, int& i1) {
    // Clamped first: a nearly vertical segment puts cut points far away, and float -> int must not overflow.
    x0 = std::clamp(x0, -2.f, float(w) + 2.f);
    x1 = std::clamp(x1, -2.f, float(w) + 2.f);
    i0 = std::max(0, -FloorToInt(0.5f - x0));
    i1 = std::min(w - 1, FloorToInt(x1 - 0.5f));
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------------------

void ScratchMask::InitCommon(int width, int height) {
    assert(width >= 0 && height >= 0 && "ScratchMask: negative size");
    width_ = width;
    height_ = height;
    size_t n = size_t(width) * size_t(height);
    mask_.assign(n, 0);
    eligibleMap_.assign(n, 0);
    erased_ = 0;
    eligible_ = 0;
    inStroke_ = false;
    joinValid_ = false;
    int bands = (height + kBandRows - 1) / kBandRows;
    bandMinX_.assign(size_t(bands), INT_MAX);
    bandMaxX_.assign(size_t(bands), INT_MIN);
    anyDirty_ = false;
}

void ScratchMask::Reset(int width, int height, const uint8_t* rgba) {
    InitCommon(width, height);
    size_t n = mask_.size();
    assert((n == 0 || rgba) && "ScratchMask::Reset: no cover pixels");
    for (size_t i = 0; i < n; ++i) {
        uint8_t e = rgba[i * 4 + 3] >= kEligibleAlpha;
        eligibleMap_[i] = e;
        eligible_ += e;
    }
    MarkAllDirty();
}

void ScratchMask::ResetFromAlpha(int width, int height, const uint8_t* alpha) {
    InitCommon(width, height);
    size_t n = mask_.size();
    assert((n == 0 || alpha) && "ScratchMask::ResetFromAlpha: no cover alpha");
    for (size_t i = 0; i < n; ++i) {
        uint8_t e = alpha[i] >= kEligibleAlpha;
        eligibleMap_[i] = e;
        eligible_ += e;
    }
    MarkAllDirty();
}

void ScratchMask::SetMode(ScratchMode m) {
    if (m != mode_) joinValid_ = false;
    mode_ = m;
}

void ScratchMask::SetRadius(float pixels) {
    assert(pixels >= 0 && "ScratchMask::SetRadius: negative radius");
    if (pixels != radius_) joinValid_ = false;
    radius_ = std::max(0.f, pixels);
}

void ScratchMask::SetSoftness(float pixels) {
    assert(pixels >= 0 && "ScratchMask::SetSoftness: negative softness");
    if (pixels != softness_) joinValid_ = false;
    softness_ = std::max(0.f, pixels);
}

void ScratchMask::SetThreshold(uint8_t value) {
    assert(value >= 1 && "ScratchMask::SetThreshold: 0 would count every pixel as erased");
    threshold_ = std::max<uint8_t>(1, value);
    erased_ = Recount();
}

// ---- progress -----------------------------------------------------------------------------------------

float ScratchMask::progress() const {
    if (erased_ <= 0 || eligible_ == 0) return 0.f;
    if (erased_ >= eligible_) return 1.f;
    return float(double(erased_) / double(eligible_));
}

int64_t ScratchMask::Recount() const {
    int64_t count = 0;
    const uint8_t* m = mask_.data();
    const uint8_t* e = eligibleMap_.data();
    const uint8_t t = threshold_;
    size_t n = mask_.size();
    for (size_t i = 0; i < n; ++i) count += e[i] & (m[i] >= t);
    return count;
}

// ---- fill and clear -----------------------------------------------------------------------------------

void ScratchMask::Fill() {
    std::fill(mask_.begin(), mask_.end(), uint8_t(255));
    erased_ = eligible_;
    inStroke_ = false;
    joinValid_ = false;
    MarkAllDirty();
}

void ScratchMask::Clear() {
    std::fill(mask_.begin(), mask_.end(), uint8_t(0));
    erased_ = 0;
    inStroke_ = false;
    joinValid_ = false;
    MarkAllDirty();
}

// ---- strokes ------------------------------------------------------------------------------------------

void ScratchMask::StrokeTo(Vec2 p) {
    if (!inStroke_) {
        Stamp(p, p, false);
        inStroke_ = true;
    } else {
        Stamp(last_, p, joinValid_);
    }
    last_ = p;
    joinValid_ = true;
}

void ScratchMask::StampSegment(Vec2 a, Vec2 b) {
    Stamp(a, b, false);
    // An outside stamp may have changed the stroke's last disc (Restore over it), so it is not trusted.
    joinValid_ = false;
}

bool ScratchMask::CapsuleSpan(const Segment& s, float yc, float r, Span& out) {
    float lo = kInf, hi = -kInf;
    const float r2 = r * r;
    const float dya = yc - s.a.y;
    if (dya * dya <= r2) {
        float h = std::sqrt(r2 - dya * dya);
        lo = s.a.x - h;
        hi = s.a.x + h;
    }
    if (s.len > 0) {
        const float dyb = yc - s.b.y;
        if (dyb * dyb <= r2) {
            float h = std::sqrt(r2 - dyb * dyb);
            lo = std::min(lo, s.b.x - h);
            hi = std::max(hi, s.b.x + h);
        }
        // The middle band: along-segment coordinate (x' ux + dya uy) in [0, len], across-segment
        // (-x' uy + dya ux) in [-r, r], with x' = x - a.x. Each is an interval of x' (or all or nothing).
        float bl = -kInf, bh = kInf;
        bool any = true;
        const float along = dya * s.uy, across = dya * s.ux;
        if (s.invUx != 0) {
            float p = -along * s.invUx, q = (s.len - along) * s.invUx;
            bl = std::max(bl, std::min(p, q));
            bh = std::min(bh, std::max(p, q));
        } else {
            any = along >= 0 && along <= s.len;
        }
        if (s.invUy != 0) {
            float p = (across + r) * s.invUy, q = (across - r) * s.invUy;
            bl = std::max(bl, std::min(p, q));
            bh = std::min(bh, std::max(p, q));
        } else {
            any = any && std::fabs(across) <= r;
        }
        if (any && bl <= bh) {
            lo = std::min(lo, s.a.x + bl);
            hi = std::max(hi, s.a.x + bh);
        }
    }
    if (lo > hi) return false;
    out = {lo, hi};
    return true;
}

void ScratchMask::Stamp(Vec2 a, Vec2 b, bool skipStart) {
    if (width_ == 0 || height_ == 0) return;
    const float half = softness_ * 0.5f;
    const float ro = radius_ + half;                  // brush value reaches 0 here
    const float ri = std::max(0.f, radius_ - half);   // full strength inside
    if (ro <= 0) return;

    Segment s;
    s.a = a;
    s.b = b;
    s.d = b - a;
    s.len2 = s.d.Dot(s.d);
    s.len = std::sqrt(s.len2);
    if (s.len > 1e-4f) {
        s.ux = s.d.x / s.len;
        s.uy = s.d.y / s.len;
        s.invLen2 = 1.f / s.len2;
        s.invUx = std::fabs(s.ux) > 1e-6f ? 1.f / s.ux : 0.f;
        s.invUy = std::fabs(s.uy) > 1e-6f ? 1.f / s.uy : 0.f;
    } else {
        s.len = 0;
        s.len2 = 0;
        // The previous sample already stamped this very disc with the same brush: nothing can change.
        if (skipStart) return;
    }

    // What a joined sample may skip, because the previous sample already gave it its final value:
    // - every pixel behind the start point (the half-plane where the nearest point of the segment is the
    //   start itself): its new value is that of the start disc, which the previous sample met or exceeded;
    // - the full-strength inner disc around the start.
    // One pixel of margin on both keeps float rounding between the two samples from mattering.
    const float skipR = ri - 1.f;

    int j0, j1;
    Columns(std::min(a.y, b.y) - ro, std::max(a.y, b.y) + ro, height_, j0, j1);  // rows, the same way
    const bool hasRim = softness_ > 0;
    const float invSoft = hasRim ? 255.f / softness_ : 0.f;

    for (int j = j0; j <= j1; ++j) {
        const float yc = float(j) + 0.5f;
        Span outer;
        if (!CapsuleSpan(s, yc, ro, outer)) continue;
        int i0, i1;
        Columns(outer.x0, outer.x1, width_, i0, i1);
        if (i0 > i1) continue;

        int k0 = i0, k1 = i1;  // full-strength columns
        if (hasRim) {
            Span inner;
            k0 = i1 + 1;
            k1 = i1;
            if (ri > 0 && CapsuleSpan(s, yc, ri, inner)) {
                Columns(inner.x0, inner.x1, width_, k0, k1);
                k0 = std::max(k0, i0);
                k1 = std::min(k1, i1);
            }
        }

        // Skipped columns: [b0, b1] behind the start, [e0, e1] its inner disc.
        int b0 = 1, b1 = 0, e0 = 1, e1 = 0;
        if (skipStart) {
            const float dya = yc - a.y;
            const float along = dya * s.uy + 1.f;  // (p - a) . u <= -1  <=>  x' ux <= -along
            if (s.invUx == 0) {
                if (along <= 0) b0 = i0, b1 = i1;
            } else {
                float xcut = a.x + std::clamp(-along * s.invUx, -1e7f, 1e7f);
                if (s.ux > 0)
                    Columns(-1e7f, xcut, width_, b0, b1);
                else
                    Columns(xcut, 1e7f, width_, b0, b1);
            }
            if (skipR > 0 && dya * dya < skipR * skipR) {
                float h = std::sqrt(skipR * skipR - dya * dya);
                Columns(a.x - h, a.x + h, width_, e0, e1);
            }
        }

        // Columns that actually changed, so a pass over already erased pixels uploads nothing.
        int ch0 = INT_MAX, ch1 = INT_MIN;
        auto apply = [&](int x0, int x1) {  // one run of columns: rim, full, rim
            bool changed = false;
            int f0 = std::max(x0, k0), f1 = std::min(x1, k1);
            if (f0 > f1) {
                ApplyRim(j, x0, x1, s, ro, invSoft, changed);
            } else {
                if (x0 < f0) ApplyRim(j, x0, f0 - 1, s, ro, invSoft, changed);
                ApplyFull(j, f0, f1, changed);
                if (f1 < x1) ApplyRim(j, f1 + 1, x1, s, ro, invSoft, changed);
            }
            if (changed) {
                ch0 = std::min(ch0, x0);
                ch1 = std::max(ch1, x1);
            }
        };
        // [i0, i1] minus the two skipped intervals, left to right.
        int lo1 = b0, hi1 = b1, lo2 = e0, hi2 = e1;
        if (lo1 > hi1) lo1 = lo2, hi1 = hi2, lo2 = 1, hi2 = 0;
        if (lo2 <= hi2 && lo2 < lo1) std::swap(lo1, lo2), std::swap(hi1, hi2);
        int x = i0;
        for (int pass = 0; pass < 2 && x <= i1; ++pass) {
            int sl = pass == 0 ? lo1 : lo2, sh = pass == 0 ? hi1 : hi2;
            if (sl > sh) continue;
            if (x < sl) apply(x, std::min(i1, sl - 1));
            x = std::max(x, sh + 1);
        }
        if (x <= i1) apply(x, i1);
        if (ch0 <= ch1) MarkDirty(j, ch0, ch1);
    }
}

// Full strength: Erase sets 255, Restore sets 0. Written as branch-free loops the compiler vectorizes.
void ScratchMask::ApplyFull(int row, int i0, int i1, bool& changed) {
    const size_t base = size_t(row) * size_t(width_);
    uint8_t* m = mask_.data() + base;
    const uint8_t* e = eligibleMap_.data() + base;
    const uint8_t t = threshold_;
    int delta = 0;
    uint8_t diff = 0;
    if (mode_ == ScratchMode::Erase) {
        for (int i = i0; i <= i1; ++i) {
            uint8_t o = m[i];
            diff |= uint8_t(o ^ 255);
            delta += e[i] & (o < t);
            m[i] = 255;
        }
        erased_ += delta;
    } else {
        for (int i = i0; i <= i1; ++i) {
            uint8_t o = m[i];
            diff |= o;
            delta += e[i] & (o >= t);
            m[i] = 0;
        }
        erased_ -= delta;
    }
    changed = changed || diff != 0;
}

// The soft rim: the brush value falls linearly from 255 at radius - softness/2 to 0 at radius + softness/2
// (a hard brush has no rim: its spans are all full strength).
void ScratchMask::ApplyRim(int row, int i0, int i1, const Segment& s, float ro, float invSoft, bool& changed) {
    const size_t base = size_t(row) * size_t(width_);
    uint8_t* m = mask_.data() + base;
    const uint8_t* e = eligibleMap_.data() + base;
    const uint8_t t = threshold_;
    const float yc = float(row) + 0.5f;
    const bool erase = mode_ == ScratchMode::Erase;
    const float apy = yc - s.a.y;
    int delta = 0;
    for (int i = i0; i <= i1; ++i) {
        const float apx = float(i) + 0.5f - s.a.x;
        const float tt = std::clamp((apx * s.d.x + apy * s.d.y) * s.invLen2, 0.f, 1.f);
        const float qx = apx - s.d.x * tt, qy = apy - s.d.y * tt;
        const float dist = std::sqrt(qx * qx + qy * qy);
        const int v = int(std::clamp((ro - dist) * invSoft, 0.f, 255.f) + 0.5f);
        const uint8_t o = m[i];
        const uint8_t n = erase ? uint8_t(std::max<int>(o, v)) : uint8_t(std::min<int>(o, 255 - v));
        if (n != o) {
            changed = true;
            m[i] = n;
            if (e[i]) delta += int(n >= t) - int(o >= t);
        }
    }
    erased_ += delta;
}

// ---- composition --------------------------------------------------------------------------------------

void ScratchMask::Compose(const uint8_t* coverRgba, PixelRect r, uint8_t* dst, int dstPitch) const {
    assert(r.x >= 0 && r.y >= 0 && r.x + r.w <= width_ && r.y + r.h <= height_ &&
           "ScratchMask::Compose: rect outside the cover");
    for (int y = 0; y < r.h; ++y) {
        const size_t row = size_t(r.y + y) * size_t(width_) + size_t(r.x);
        const uint8_t* src = coverRgba + row * 4;
        const uint8_t* m = mask_.data() + row;
        uint8_t* out = dst + size_t(y) * size_t(dstPitch);
        for (int x = 0; x < r.w; ++x) {
            out[x * 4 + 0] = src[x * 4 + 0];
            out[x * 4 + 1] = src[x * 4 + 1];
            out[x * 4 + 2] = src[x * 4 + 2];
            unsigned v = unsigned(src[x * 4 + 3]) * (255u - m[x]) + 128u;
            out[x * 4 + 3] = uint8_t((v + (v >> 8)) >> 8);  // exact rounding of / 255
        }
    }
}

// ---- dirty tracking -----------------------------------------------------------------------------------

void ScratchMask::MarkDirty(int row, int i0, int i1) {
    size_t b = size_t(row / kBandRows);
    bandMinX_[b] = std::min(bandMinX_[b], i0);
    bandMaxX_[b] = std::max(bandMaxX_[b], i1);
    anyDirty_ = true;
}

void ScratchMask::MarkAllDirty() {
    if (width_ == 0 || height_ == 0) return;
    for (size_t b = 0; b < bandMinX_.size(); ++b) {
        bandMinX_[b] = 0;
        bandMaxX_[b] = width_ - 1;
    }
    anyDirty_ = true;
}

std::vector<PixelRect> ScratchMask::TakeDirty() {
    std::vector<PixelRect> out;
    if (!anyDirty_) return out;
    const int bands = int(bandMinX_.size());
    int b = 0;
    while (b < bands) {
        if (bandMinX_[size_t(b)] > bandMaxX_[size_t(b)]) {
            ++b;
            continue;
        }
        // A run of consecutive dirty bands becomes one rectangle: one upload per stroke sample.
        int first = b, x0 = INT_MAX, x1 = INT_MIN;
        while (b < bands && bandMinX_[size_t(b)] <= bandMaxX_[size_t(b)]) {
            x0 = std::min(x0, bandMinX_[size_t(b)]);
            x1 = std::max(x1, bandMaxX_[size_t(b)]);
            bandMinX_[size_t(b)] = INT_MAX;
            bandMaxX_[size_t(b)] = INT_MIN;
            ++b;
        }
        int y0 = first * kBandRows;
        int y1 = std::min(height_, b * kBandRows);
        out.push_back({x0, y0, x1 - x0 + 1, y1 - y0});
    }
    anyDirty_ = false;
    return out;
}

}  // namespace engine
