// ScratchMask: set-up, fill and clear, progress, composition and dirty tracking. The stamping of strokes
// lives in scratch_stamp.cpp. See scratch_mask.h for the contract.
#include "engine/scratch/scratch_mask.h"

#include "engine/scratch/scratch_kernels.h"

#include <bit>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {


// ---- set-up -------------------------------------------------------------------------------------------

void ScratchMask::InitCommon(int width, int height) {
    // Mode, radius, softness and threshold are not touched here, so they survive a change of
    // cover.
    assert(width >= 0 && height >= 0 && "ScratchMask: negative size");
    width_ = width;
    height_ = height;
    // Padding past the last pixel: the run kernels read (and rewrite unchanged) up to 16 bytes past a run.
    size_t n = size_t(width) * size_t(height);
    mask_.assign(n + scratch_detail::kPad, 0);
    eligibleMap_.assign(n + scratch_detail::kPad, 0);
    pixelCount_ = n;
    erased_ = 0;
    eligible_ = 0;
    inStroke_ = false;
    joinValid_ = false;
    // Rounded up, so a partial last band gets its own entry.
    int bands = (height + kBandRows - 1) / kBandRows;
    // A minimum above the maximum marks a clean band, and lets MarkDirty widen it with plain min
    // and max, with no first-time case.
    bandMinX_.assign(size_t(bands), INT_MAX);
    bandMaxX_.assign(size_t(bands), INT_MIN);
    anyDirty_ = false;
}

// Expects tightly packed rows of four bytes per pixel. The new mask is all zero, meaning fully
// covered, which agrees with the erased count of 0 left by InitCommon.
void ScratchMask::Reset(int width, int height, const uint8_t* rgba) {
    InitCommon(width, height);
    size_t n = pixelCount_;
    assert((n == 0 || rgba) && "ScratchMask::Reset: no cover pixels");
    for (size_t i = 0; i < n; ++i) {
        // The comparison yields exactly 0 or 1, which both the sum here and the AND in Recount
        // rely on.
        uint8_t e = rgba[i * 4 + 3] >= kEligibleAlpha;
        eligibleMap_[i] = e;
        eligible_ += e;
    }
    MarkAllDirty();
}

// Same set-up as Reset, from one alpha byte per pixel.
void ScratchMask::ResetFromAlpha(int width, int height, const uint8_t* alpha) {
    InitCommon(width, height);
    size_t n = pixelCount_;
    assert((n == 0 || alpha) && "ScratchMask::ResetFromAlpha: no cover alpha");
    for (size_t i = 0; i < n; ++i) {
        uint8_t e = alpha[i] >= kEligibleAlpha;
        eligibleMap_[i] = e;
        eligible_ += e;
    }
    MarkAllDirty();
}

// joinValid_ says that the disc at last_ still stands as stamped with the current settings. A new
// mode ends that, but inStroke_ and last_ stay, so the next sample still connects to the previous
// one.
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
    // The running count was taken against the old threshold, so all pixels are counted again.
    // Nothing becomes dirty, because Compose uses the mask value and not the threshold.
    erased_ = Recount();
}

// ---- progress -----------------------------------------------------------------------------------------

float ScratchMask::progress() const {
    // A cover without eligible pixels reports 0, which also avoids a division by zero.
    if (erased_ <= 0 || eligible_ == 0) return 0.f;
    if (erased_ >= eligible_) return 1.f;
    return float(double(erased_) / double(eligible_));
}

int64_t ScratchMask::Recount() const {
    int64_t count = 0;
    const uint8_t* m = mask_.data();
    const uint8_t* e = eligibleMap_.data();
    const uint8_t t = threshold_;
    size_t n = pixelCount_;
    // Uses the same "at or above the threshold" test as the run kernels, so their deltas add up to
    // this full count.
    for (size_t i = 0; i < n; ++i) count += e[i] & (m[i] >= t);
    return count;
}

// ---- fill and clear -----------------------------------------------------------------------------------

void ScratchMask::Fill() {
    if (pixelCount_ > 0) std::memset(mask_.data(), 255, pixelCount_);
    // No counting is needed: 255 reaches any threshold, so every eligible pixel is erased.
    erased_ = eligible_;
    inStroke_ = false;
    joinValid_ = false;
    MarkAllDirty();
}

void ScratchMask::Clear() {
    if (pixelCount_ > 0) std::memset(mask_.data(), 0, pixelCount_);
    // SetThreshold keeps the threshold at 1 or more, so a zero byte never counts as erased.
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

// last_ and inStroke_ are left alone, so an open stroke continues from its own last point and not
// from b.
void ScratchMask::StampSegment(Vec2 a, Vec2 b) {
    Stamp(a, b, false);
    // An outside stamp may have changed the stroke's last disc (Restore over it), so it is not trusted.
    joinValid_ = false;
}

// ---- composition --------------------------------------------------------------------------------------

void ScratchMask::Compose(const uint8_t* coverRgba, PixelRect r, uint8_t* dst, int dstPitch) const {
    assert(r.x >= 0 && r.y >= 0 && r.x + r.w <= width_ && r.y + r.h <= height_ &&
           "ScratchMask::Compose: rect outside the cover");
    // Whole pixels as 32-bit words (byte order r, g, b, a in memory): colour copied, alpha scaled.
    const uint32_t alphaShift = 24;
    for (int y = 0; y < r.h; ++y) {
        const size_t row = size_t(r.y + y) * size_t(width_) + size_t(r.x);
        const uint8_t* src = coverRgba + row * 4;
        const uint8_t* m = mask_.data() + row;
        uint8_t* out = dst + size_t(y) * size_t(dstPitch);
        for (int x = 0; x < r.w; ++x) {
            uint32_t px;
            std::memcpy(&px, src + size_t(x) * 4, 4);
            uint32_t a = src[size_t(x) * 4 + 3];
            uint32_t v = a * (255u - m[x]) + 128u;
            // For a = 200 and m = 55, v starts at 200 * 200 + 128 = 40128; adding 40128 >> 8 = 156
            // gives 40284, and 40284 >> 8 = 157, the rounded value of 156.86.
            v = (v + (v >> 8)) >> 8;  // exact rounding of a * (255 - m) / 255
            // Alpha is the fourth byte in memory: the top byte of the word on little-endian
            // targets, the lowest on big-endian ones.
            if constexpr (std::endian::native == std::endian::little)
                px = (px & 0x00FFFFFFu) | (v << alphaShift);
            else
                px = (px & 0xFFFFFF00u) | v;
            std::memcpy(out + size_t(x) * 4, &px, 4);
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

// Reading consumes the record: each band returned is reset to clean, so the caller must process
// every rectangle it gets.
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
        // The last band may reach past the cover, hence the clamp. With 16-row bands, height 40
        // and bands 1 and 2 dirty over 5..9 and 20..30, the result is x 5, y 16, width 26, height
        // 24.
        int y1 = std::min(height_, b * kBandRows);
        out.push_back({x0, y0, x1 - x0 + 1, y1 - y0});
    }
    anyDirty_ = false;
    return out;
}

}  // namespace engine
