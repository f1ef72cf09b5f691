// ScratchMask: spans of the capsule per row, tight loops for the full-strength interior, distance only on
// the rim, an integer erased count kept per changed pixel. See scratch_mask.h for the contract.
#include "engine/scratch/scratch_mask.h"

#include <cassert>
#include <climits>
#include <cmath>

namespace engine {

namespace {

constexpr float kInf = 1e30f;

// Intersects the x-interval with c * x + k in [p, q]. Returns false when it becomes empty.
bool Constrain(float c, float k, float p, float q, float& lo, float& hi) {
    if (std::fabs(c) < 1e-9f) return k >= p && k <= q;
    float a = (p - k) / c, b = (q - k) / c;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return lo <= hi;
}

// Pixel columns whose centres lie in [x0, x1], clamped to [0, w - 1]; i0 > i1 when none.
void Columns(float x0, float x1, int w, int& i0, int& i1) {
    i0 = std::max(0, int(std::ceil(x0 - 0.5f)));
    i1 = std::min(w - 1, int(std::floor(x1 - 0.5f)));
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
    float r2 = r * r;
    float dya = yc - s.a.y;
    if (dya * dya <= r2) {
        float h = std::sqrt(r2 - dya * dya);
        lo = std::min(lo, s.a.x - h);
        hi = std::max(hi, s.a.x + h);
    }
    if (s.len > 0) {
        float dyb = yc - s.b.y;
        if (dyb * dyb <= r2) {
            float h = std::sqrt(r2 - dyb * dyb);
            lo = std::min(lo, s.b.x - h);
            hi = std::max(hi, s.b.x + h);
        }
        // The middle band: along-segment coordinate in [0, len], across-segment in [-r, r].
        float bl = -kInf, bh = kInf;
        if (Constrain(s.ux, dya * s.uy, 0, s.len, bl, bh) && Constrain(-s.uy, dya * s.ux, -r, r, bl, bh)) {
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
    } else {
        s.len = 0;
        s.len2 = 0;
    }

    int j0 = std::max(0, int(std::ceil(std::min(a.y, b.y) - ro - 0.5f)));
    int j1 = std::min(height_ - 1, int(std::floor(std::max(a.y, b.y) + ro - 0.5f)));
    const bool hasRim = softness_ > 0;
    // The previous sample stamped the inner disc at `a` at full strength; one pixel of margin keeps
    // rounding differences between the two span computations from leaving a pixel unstamped.
    const float skipR = ri - 1.f;
    skipStart = skipStart && skipR > 0;

    for (int j = j0; j <= j1; ++j) {
        const float yc = float(j) + 0.5f;
        Span outer;
        if (!CapsuleSpan(s, yc, ro, outer)) continue;
        int i0, i1;
        Columns(outer.x0, outer.x1, width_, i0, i1);
        if (i0 > i1) continue;

        int k0 = i1 + 1, k1 = i1;  // full-strength columns; empty unless the inner span exists
        if (!hasRim) {
            k0 = i0;
        } else {
            Span inner;
            if (ri > 0 && CapsuleSpan(s, yc, ri, inner)) {
                Columns(inner.x0, inner.x1, width_, k0, k1);
                k0 = std::max(k0, i0);
                k1 = std::min(k1, i1);
                if (k0 > k1) k0 = i1 + 1, k1 = i1;
            }
        }

        // Columns that actually changed, so a pass over already erased pixels uploads nothing.
        int ch0 = INT_MAX, ch1 = INT_MIN;
        auto run = [&](bool full, int x0, int x1) {
            if (x0 > x1) return;
            bool changed = false;
            if (full)
                ApplyFull(j, x0, x1, changed);
            else
                ApplyRim(j, x0, x1, s, changed);
            if (changed) {
                ch0 = std::min(ch0, x0);
                ch1 = std::max(ch1, x1);
            }
        };
        if (k0 > k1) {
            run(false, i0, i1);
        } else {
            run(false, i0, k0 - 1);
            run(false, k1 + 1, i1);
            int e0 = k1 + 1, e1 = k1;  // skipped columns
            float dy = yc - a.y;
            if (skipStart && dy * dy < skipR * skipR) {
                float h = std::sqrt(skipR * skipR - dy * dy);
                Columns(a.x - h, a.x + h, width_, e0, e1);
                e0 = std::max(e0, k0);
                e1 = std::min(e1, k1);
            }
            if (e0 > e1) {
                run(true, k0, k1);
            } else {
                run(true, k0, e0 - 1);
                run(true, e1 + 1, k1);
            }
        }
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

// The soft rim: the brush value falls linearly from 255 at radius - softness/2 to 0 at radius + softness/2.
void ScratchMask::ApplyRim(int row, int i0, int i1, const Segment& s, bool& changed) {
    const size_t base = size_t(row) * size_t(width_);
    uint8_t* m = mask_.data() + base;
    const uint8_t* e = eligibleMap_.data() + base;
    const uint8_t t = threshold_;
    const float ro = radius_ + softness_ * 0.5f;
    const float inv = softness_ > 0 ? 255.f / softness_ : 0.f;
    const float yc = float(row) + 0.5f;
    const bool erase = mode_ == ScratchMode::Erase;
    int delta = 0;
    for (int i = i0; i <= i1; ++i) {
        Vec2 p{float(i) + 0.5f, yc};
        Vec2 ap = p - s.a;
        float tt = s.len2 > 0 ? std::clamp(ap.Dot(s.d) / s.len2, 0.f, 1.f) : 0.f;
        Vec2 q = ap - s.d * tt;
        float dist = std::sqrt(q.Dot(q));
        int v;
        if (softness_ > 0)
            v = int(std::lround(std::clamp((ro - dist) * inv, 0.f, 255.f)));
        else
            v = dist <= ro ? 255 : 0;
        uint8_t o = m[i];
        uint8_t n = erase ? uint8_t(std::max<int>(o, v)) : uint8_t(std::min<int>(o, 255 - v));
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
