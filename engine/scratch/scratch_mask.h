// ScratchMask: the pixel core of a scratch layer. No engine state, no SDL: a test or a benchmark can use it
// on its own.
//
// Contract
// - One 8-bit mask value per cover pixel, rows top-down like the cover picture: 0 = cover fully shown,
//   255 = cover fully erased. The visible cover is the cover picture with its alpha scaled by (255 - mask).
// - Eligible pixels are the cover's opaque ones (alpha >= 128). Only they count for progress; a cover with
//   none has progress 0.
// - A pixel counts as erased when its mask value is >= threshold (128 unless set). Progress is
//   erased / eligible, exactly 1 when every eligible pixel is erased and exactly 0 when none is.
// - The brush is a disc of `radius` cover pixels with a soft rim `softness` pixels wide, centred on the
//   radius so the erased area (at the default threshold) matches the nominal disc whatever the softness.
//   Erase raises mask values to the brush value, Restore lowers them to 255 - brush value; both are
//   idempotent, so going over the same place twice changes nothing.
// - Successive samples of a stroke are joined by a capsule (the disc swept along the segment), so a fast
//   stroke leaves no gap.
//
// Algorithm
// - A capsule is convex, so each pixel row meets it in one span; the span is the hull of the spans of
//   its two end discs and of its middle band, computed in closed form per row. Pixels inside the inner
//   capsule (radius - softness/2) take the full brush value by a tight loop; only the rim is evaluated by
//   distance to the segment.
// - When a sample continues a stroke, the inner disc around the segment's start was already stamped at
//   full strength by the previous sample and is skipped: a sample only touches the new crescent.
// - The erased count is an integer updated per changed pixel (before/after the threshold), never by
//   recounting, so the progress query is O(1) and exact.
// - Changed pixels are recorded per band of kBandRows rows (the band's x-extent), so an upload touches only
//   the rows and columns that changed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"  // PixelRect only: header-only, no renderer needed

namespace engine {

enum class ScratchMode { Erase, Restore };

class ScratchMask {
public:
    static constexpr uint8_t kEligibleAlpha = 128;
    static constexpr int kBandRows = 16;

    ScratchMask() = default;
    // A mask for a cover of width x height RGBA8 pixels (rows top-down, 4 bytes per pixel, alpha last).
    // The mask starts cleared: the whole cover shows, progress 0.
    void Reset(int width, int height, const uint8_t* rgba);
    // As Reset, from one alpha byte per pixel.
    void ResetFromAlpha(int width, int height, const uint8_t* alpha);

    int width() const { return width_; }
    int height() const { return height_; }

    // ---- brush
    ScratchMode mode() const { return mode_; }
    void SetMode(ScratchMode m);
    float radius() const { return radius_; }
    void SetRadius(float pixels);        // >= 0
    float softness() const { return softness_; }
    void SetSoftness(float pixels);      // 0 = hard edge
    uint8_t threshold() const { return threshold_; }
    void SetThreshold(uint8_t value);    // 1..255; recounts once (a setting change, not a per-frame cost)

    // ---- strokes (points in cover pixels: x right, y down, pixel (i, j) covers [i, i+1) x [j, j+1))
    // Continues the current stroke to `p` (a disc at `p` when no stroke is in progress).
    void StrokeTo(Vec2 p);
    // Ends the current stroke; the next StrokeTo starts a new one.
    void EndStroke() { inStroke_ = false; }
    bool inStroke() const { return inStroke_; }
    // One capsule from a to b with the current brush, outside any stroke.
    void StampSegment(Vec2 a, Vec2 b);

    // Every pixel erased (progress 1) / every pixel shown (progress 0). Both end the current stroke.
    void Fill();
    void Clear();

    // ---- progress
    float progress() const;
    int64_t erasedCount() const { return erased_; }
    int64_t eligibleCount() const { return eligible_; }
    // Counts erased eligible pixels from scratch. For tests and checks; never needed per frame.
    int64_t Recount() const;

    // ---- pixels
    uint8_t value(int x, int y) const { return mask_[size_t(y) * size_t(width_) + size_t(x)]; }
    bool IsEligible(int x, int y) const { return eligibleMap_[size_t(y) * size_t(width_) + size_t(x)] != 0; }
    bool IsErased(int x, int y) const { return value(x, y) >= threshold_; }
    const uint8_t* data() const { return mask_.data(); }

    // Writes the visible cover for `r` (cover RGBA with alpha scaled by the mask) into `dst`, whose rows
    // are `dstPitch` bytes apart; dst's first pixel is r's top-left pixel.
    void Compose(const uint8_t* coverRgba, PixelRect r, uint8_t* dst, int dstPitch) const;

    // ---- changed pixels since the last TakeDirty
    bool hasDirty() const { return anyDirty_; }
    // The changed area as rectangles (runs of dirty bands with their joint x-extent), then forgets it.
    std::vector<PixelRect> TakeDirty();
    void MarkAllDirty();

private:
    // One capsule from a to b with the current brush (scratch_stamp.cpp). With skipStart, the previous
    // sample of the stroke ended at `a` with the same brush and nothing changed the mask since.
    void Stamp(Vec2 a, Vec2 b, bool skipStart);
    void MarkDirty(int row, int i0, int i1);
    void InitCommon(int width, int height);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> mask_;
    std::vector<uint8_t> eligibleMap_;  // 1 where the cover pixel is opaque enough to count
    size_t pixelCount_ = 0;             // width * height; both arrays carry padding past it
    int64_t eligible_ = 0;
    int64_t erased_ = 0;

    ScratchMode mode_ = ScratchMode::Erase;
    float radius_ = 30;
    float softness_ = 0;  // hard by default: a soft rim costs about as much again per sample (see bench)
    uint8_t threshold_ = 128;

    bool inStroke_ = false;
    bool joinValid_ = false;  // the last stroke point's inner disc is stamped with the current brush
    Vec2 last_{};

    std::vector<int> bandMinX_, bandMaxX_;

    bool anyDirty_ = false;
};

}  // namespace engine
