// Inside engine/render: what of a frame must be drawn again when the previous frame's pixels are still
// on the target (the window's framebuffer, the headless surface). A frame is first walked without
// drawing into a list of DrawOps, one per copy or fill in drawing order; comparing it with the previous
// frame's list gives the rects where anything differs, and only those are drawn again (each draw
// clipped to them) and shown.
//
// Why that is exact: a pixel outside every such rect is covered, in both frames, by the same ops in the
// same order (an op that changed, came or went marks its old and new bounds), and every frame starts
// with an opaque fill of the whole target, so the pixel comes out the same as before. Inside a rect,
// ops are drawn clipped; a 1:1 copy or a fill gives each pixel the same value clipped or not. Other
// copies (scaled, turned, mirrored) may come out differently when clipped through them, so such an op
// is never cut by a rect: a rect it reaches grows to hold all of it. An op whose pixels may depend on
// what was drawn before (a turned or tinted copy, whose kept picture is made on its second frame) is
// drawn again in every frame, so it is always drawn the way a full frame would draw it.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/render/image.h"

namespace engine::render_detail {

// One copy or fill as the frame asks for it. The fields before `bounds` say everything that decides its
// pixels and are compared as bytes.
struct DrawOp {
    uint64_t texture = 0;  // Texture::id(), 0 for a fill
    uint64_t version = 0;  // Texture::version()
    int32_t src[4] = {};   // texture pixels
    float geometry[8] = {};  // the quad in target pixels and what places it (turn, pivot), or the fill
    uint32_t color = 0;    // tint or fill colour, RGBA bytes
    uint32_t flags = 0;    // flips, smooth scaling, kind
    int32_t clip[4] = {};  // the context's clip, viewport pixels (all 0: none)
    int32_t origin[2] = {};  // the viewport's top-left corner on the target

    bool SameAs(const DrawOp& o) const { return std::memcmp(this, &o, offsetof(DrawOp, bounds)) == 0; }

    // Not compared: where it can write (target pixels, rows down, inside the target), whether it is a
    // 1:1 copy or a fill (exact when clipped) and whether it must be drawn in every frame.
    PixelRect bounds;
    bool exact = true;
    bool everyFrame = false;
    bool cover = false;  // writes every pixel of `bounds` whatever was there (an opaque picture copied 1:1)
    bool clear = false;  // a camera's (or the screen's) clear
};
static_assert(offsetof(DrawOp, bounds) == 8 + 8 + 16 + 32 + 4 + 4 + 16 + 8, "no padding among the compared fields");

// The op of a clear of `r` (target pixels, rows down) to `rgba`: an unblended fill.
inline DrawOp ClearOp(const PixelRect& r, uint32_t rgba) {
    DrawOp op;
    op.geometry[0] = float(r.x), op.geometry[1] = float(r.y);
    op.geometry[2] = float(r.w), op.geometry[3] = float(r.h), op.geometry[4] = 1;
    op.color = rgba;
    op.bounds = r;
    op.clear = true;
    return op;
}

// The rects (target pixels, rows down; disjoint) to draw again so that a target showing `before` shows
// `now`: empty when nothing changed, the whole target when most of it did. Never cuts an inexact op of
// `now`, and holds every op marked everyFrame.
std::vector<PixelRect> RegionsToRedraw(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now,
                                       int targetW, int targetH);

// The parts of `rects` a frame's clear `ops[clearIndex]` must fill: none where a later op covers them
// (an opaque picture copied 1:1 over all of the part), since nothing of the clear would show there.
std::vector<PixelRect> ClearsThatShow(const std::vector<DrawOp>& ops, size_t clearIndex,
                                      const std::vector<PixelRect>& rects);

// Helpers shared by the renderer and the drawing context.
bool Overlap(const PixelRect& a, const PixelRect& b);  // a shared area (touching edges is not)
bool Holds(const PixelRect& outer, const PixelRect& inner);
PixelRect Intersection(const PixelRect& a, const PixelRect& b);
PixelRect Bounding(const PixelRect& a, const PixelRect& b);

}  // namespace engine::render_detail
