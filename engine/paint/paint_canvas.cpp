// PaintCanvas: dabs through a per-stroke coverage buffer, layer compositing, pictures into layers.
// See paint_canvas.h for the contract.
#include "engine/paint/paint_canvas.h"

#include "engine/paint/paint_kernels.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// floor() for values well inside int range, without the library call the baseline x86-64 target makes.
inline int FloorToInt(float v) {
    // The cast truncates toward zero, so negative fractions come out one too high: -1.5 casts to
    // -1, which is greater than -1.5, and the result is -2.
    int i = int(v);
    return i - (float(i) > v);
}

using paint_detail::Over;

}  // namespace

// ---- set-up -------------------------------------------------------------------------------------------

PaintCanvas::PaintCanvas(int width, int height, int layers) { Reset(width, height, layers); }

void PaintCanvas::Reset(int width, int height, int layers) {
    assert(width > 0 && height > 0 && "PaintCanvas: size must be positive");
    assert(layers >= 1 && "PaintCanvas: at least one layer");
    // Asserts disappear when NDEBUG is defined; these limits still give a canvas of at least one
    // pixel and one layer.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    layers_.assign(size_t(std::max(1, layers)), Image(width_, height_, 4));
    active_ = 1;
    // Emptying the stroke buffers makes the next DabLine allocate them again at the new size.
    coverage_.clear();
    applied_.clear();
    before_.clear();
    px0_ = py0_ = 0;
    px1_ = py1_ = -1;
    inStroke_ = false;
    sx0_ = sy0_ = 0;
    sx1_ = sy1_ = -1;
    // Set directly instead of through Touch, which would join it with a rectangle from the old
    // size.
    dirty_ = {0, 0, width_, height_};
    area_.clear();
}

void PaintCanvas::SetPaintArea(const Image& shape) {
    // Coverage gathered so far was limited by the previous area, so the stroke cannot go on under
    // the new one.
    EndStroke();
    area_.clear();
    if (shape.width != width_ || shape.height != height_ || shape.channels != 4) return;
    area_.resize(size_t(width_) * size_t(height_));
    for (size_t i = 0; i < area_.size(); ++i) area_[i] = shape.pixels[i * 4 + 3];
}

void PaintCanvas::ClearPaintArea() {
    EndStroke();
    area_.clear();
}

void PaintCanvas::SetActiveLayer(int layer) {
    assert(layer >= 1 && layer <= layerCount() && "PaintCanvas::SetActiveLayer: no such layer");
    // This must come before active_ changes: before_ holds pixels of the old layer, and Flush
    // writes to whichever layer is active.
    EndStroke();
    active_ = std::clamp(layer, 1, layerCount());
}

const Image& PaintCanvas::layer(int n) const {
    assert(n >= 1 && n <= layerCount() && "PaintCanvas::layer: no such layer (layers count from 1)");
    return layers_[size_t(std::clamp(n, 1, layerCount()) - 1)];
}

// ---- brush --------------------------------------------------------------------------------------------

void PaintCanvas::SetTool(PaintTool t) {
    if (t == tool_) return;
    // A stroke's coverage means one tool and one colour; a change mid-stroke starts a fresh coverage
    // from the current pixels, and the stroke goes on from where it is.
    bool going = inStroke_;
    EndStroke();
    // EndStroke leaves last_ and carry_ alone, so putting the flag back lets the next StrokeTo
    // continue with the same dab spacing.
    inStroke_ = going;
    tool_ = t;
}

void PaintCanvas::SetColor(Color c) {
    if (c == color_) return;  // tools set their colour every frame: no change, no effect
    bool going = inStroke_;
    EndStroke();
    inStroke_ = going;
    color_ = c;
}

void PaintCanvas::SetRadius(float pixels) {
    assert(pixels > 0 && "PaintCanvas::SetRadius: the radius must be positive");
    radius_ = std::max(0.5f, pixels);
}

void PaintCanvas::SetHardness(float fraction) {
    hardness_ = std::clamp(fraction, 0.f, 1.f);
}

float PaintCanvas::spacing() const { return std::max(1.f, radius_ * 0.25f); }

// ---- strokes ------------------------------------------------------------------------------------------

void PaintCanvas::BeginStroke(Vec2 p) {
    EndStroke();
    inStroke_ = true;
    last_ = p;
    carry_ = 0;
    DabLine(p, {1, 0}, 1);
    Flush();
}

void PaintCanvas::StrokeTo(Vec2 p) {
    if (!inStroke_) {
        BeginStroke(p);
        return;
    }
    const Vec2 d = p - last_;
    const float len = d.Length();
    const float step = spacing();
    // With spacing 3, carry_ 1 and a segment of length 10, first is 2 and count is 1 + int(8 / 3)
    // = 3. The dabs fall at 2, 5 and 8, and carry_ becomes 2.
    const float first = step - carry_;  // distance along this segment of the next dab
    if (first <= len) {
        const int count = 1 + int((len - first) / step);
        const Vec2 u = d / len;
        DabLine(last_ + u * first, u, count);
        carry_ = len - (first + float(count - 1) * step);
    } else {
        // The segment ends before the next dab is due. Keeping its length lets many tiny moves add
        // up to a dab.
        carry_ += len;
    }
    last_ = p;
    Flush();
}

// Can be called with no stroke in progress: both boxes are then empty, so nothing is blended or
// cleared. The layer and brush setters rely on this.
void PaintCanvas::EndStroke() {
    Flush();
    if (sx1_ >= sx0_ && sy1_ >= sy0_) {
        for (int y = sy0_; y <= sy1_; ++y) {
            std::memset(coverage_.data() + Index(sx0_, y), 0, size_t(sx1_ - sx0_ + 1));
            std::memset(applied_.data() + Index(sx0_, y), 0, size_t(sx1_ - sx0_ + 1));
        }
    }
    sx0_ = sy0_ = 0;
    sx1_ = sy1_ = -1;
    inStroke_ = false;
}

// Raises coverage for a whole run of dabs one pixel row at a time and records the touched bounds;
// the layer itself changes only in Flush. Expects u to have unit length and count to be at least
// 1.
void PaintCanvas::DabLine(Vec2 first, Vec2 u, int count) {
    dabs_ += count;
    // The buffers are made at the first dab, so a canvas that only shows pictures never pays for
    // them.
    if (coverage_.empty()) {
        const size_t n = size_t(width_) * size_t(height_);
        coverage_.assign(n + paint_detail::kPad, 0);
        applied_.assign(n + paint_detail::kPad, 0);
        before_.resize(n * 4);
    }
    const float r = radius_, r2 = r * r;
    const float step = spacing();
    const Vec2 lastDab = first + u * (step * float(count - 1));

    paint_detail::Falloff f;
    // The falloff works on squared distance, so hardness is squared too: 0.5 gives h2 0.25 and
    // invSpan 1.333. At hardness 1 the span is zero, and the large constant avoids the division.
    f.h2 = hardness_ * hardness_;
    f.invSpan = f.h2 < 1.f ? 1.f / (1.f - f.h2) : 1e6f;
    // The colour's alpha acts here as the peak coverage, which is why Flush passes only red, green
    // and blue. Erasing ignores it and works at full strength.
    f.strength = 255.f * (tool_ == PaintTool::Erase ? 1.f : std::clamp(color_.a, 0.f, 1.f));
    paint_detail::DabLine line;
    line.ux = u.x;
    line.uy = u.y;
    line.step = step;
    line.invStep = 1.f / step;
    line.last = float(count - 1);
    line.invR2 = 1.f / r2;

    // Rows of the capsule around the dab centres; per row, its span is the hull of the end discs' spans
    // and of the band between them.
    const float lenLine = step * float(count - 1);
    // Negating the floor of a negated value gives a ceiling, so the range covers rows whose
    // centres lie inside. With one dab at y 10 and radius 3, the rows are 7 to 12, with centres
    // 7.5 to 12.5.
    const int y0 = std::max(0, -FloorToInt(0.5f - (std::min(first.y, lastDab.y) - r)));
    const int y1 = std::min(height_ - 1, FloorToInt(std::max(first.y, lastDab.y) + r - 0.5f));
    int bx0 = width_, bx1 = -1;
    for (int y = y0; y <= y1; ++y) {
        const float dy = float(y) + 0.5f - first.y;
        float lo = 1e30f, hi = -1e30f;
        auto disc = [&](float cx, float ddy) {
            // Half the disc's width at this row: radius 5 and a vertical distance of 3 give 4. A
            // row that misses the disc leaves lo and hi as they were.
            float q = r2 - ddy * ddy;
            if (q <= 0) return;
            float h = std::sqrt(q);
            lo = std::min(lo, cx - h);
            hi = std::max(hi, cx + h);
        };
        disc(first.x, dy);
        if (count > 1) {
            disc(lastDab.x, float(y) + 0.5f - lastDab.y);
            // The band: 0 <= (x' ux + dy uy) <= len and |dy ux - x' uy| <= r, with x' = x - first.x.
            float bl = -1e30f, bh = 1e30f;
            bool any = true;
            if (std::fabs(u.x) > 1e-6f) {
                // Solves the along-the-line limits for x'. The min and max below put the two ends
                // in order, since u.x may be negative.
                float e0 = -dy * u.y / u.x, e1 = (lenLine - dy * u.y) / u.x;
                bl = std::max(bl, std::min(e0, e1));
                bh = std::min(bh, std::max(e0, e1));
            } else {
                // On a nearly vertical line x' hardly affects the distance along it, so the whole
                // row is either between the end centres or not; dividing by u.x would blow up.
                any = dy * u.y >= 0 && dy * u.y <= lenLine;
            }
            if (std::fabs(u.y) > 1e-6f) {
                // The same for the distance across the line, where a nearly horizontal line is the
                // case that cannot be divided.
                float e0 = (dy * u.x - r) / u.y, e1 = (dy * u.x + r) / u.y;
                bl = std::max(bl, std::min(e0, e1));
                bh = std::min(bh, std::max(e0, e1));
            } else {
                any = any && std::fabs(dy * u.x) <= r;
            }
            if (any && bl <= bh) {
                lo = std::min(lo, first.x + bl);
                hi = std::max(hi, first.x + bh);
            }
        }
        if (lo > hi) continue;
        // Holding lo at -2 or above and hi at width + 2 or below changes no result, as both limits
        // lie beyond the clip to the canvas columns.
        const int x0 = std::max(0, -FloorToInt(0.5f - std::max(lo, -2.f)));
        const int x1 = std::min(width_ - 1, FloorToInt(std::min(hi, float(width_) + 2.f) - 0.5f));
        if (x0 > x1) continue;
        bx0 = std::min(bx0, x0);
        bx1 = std::max(bx1, x1);
        paint_detail::DabLineRow(coverage_.data() + Index(x0, y), x1 - x0 + 1, float(x0) + 0.5f - first.x, dy,
                                 line, f);
    }
    // No row reached the canvas, so both boxes stay as they are.
    if (bx0 > bx1) return;
    // An empty box, marked by its right edge being less than its left, is replaced; otherwise it
    // is widened. The stroke box lasts until EndStroke, while the pending box lasts until the next
    // Flush.
    auto grow = [&](int& gx0, int& gy0, int& gx1, int& gy1) {
        if (gx1 < gx0) {
            gx0 = bx0, gx1 = bx1, gy0 = y0, gy1 = y1;
        } else {
            gx0 = std::min(gx0, bx0), gx1 = std::max(gx1, bx1);
            gy0 = std::min(gy0, y0), gy1 = std::max(gy1, y1);
        }
    };
    grow(sx0_, sy0_, sx1_, sy1_);
    grow(px0_, py0_, px1_, py1_);
}

// Blends the pending box into the active layer, marks it dirty and empties it. Tool, colour and
// active layer are read here, not when the dabs were placed, so changing any of them needs an
// EndStroke first.
void PaintCanvas::Flush() {
    if (px1_ < px0_ || py1_ < py0_) return;
    Image& img = layers_[size_t(active_ - 1)];
    paint_detail::FlushBrush brush;
    brush.erase = tool_ == PaintTool::Erase;
    brush.rgb[0] = ToByte(color_.r), brush.rgb[1] = ToByte(color_.g), brush.rgb[2] = ToByte(color_.b);
    brush.recip = paint_detail::Reciprocals().data();
    brush.recip16 = paint_detail::Reciprocals16().data();
    if (!area_.empty()) {
        // Clamping the stroke's coverage itself keeps "highest coverage so far" true inside the area, so
        // the blend below needs no second path.
        for (int y = py0_; y <= py1_; ++y) {
            uint8_t* cov = coverage_.data() + Index(0, y);
            const uint8_t* area = area_.data() + Index(0, y);
            for (int x = px0_; x <= px1_; ++x) cov[x] = std::min(cov[x], area[x]);
        }
    }
    for (int y = py0_; y <= py1_; ++y)
        paint_detail::FlushRow(coverage_.data() + Index(0, y), applied_.data() + Index(0, y), img.Row(y),
                               before_.data() + Index(0, y) * 4, px0_, px1_ + 1, width_, brush);
    Touch(px0_, py0_, px1_, py1_);
    px0_ = py0_ = 0;
    px1_ = py1_ = -1;
}

// ---- layers -------------------------------------------------------------------------------------------

void PaintCanvas::PutPicture(int n, const Image& picture, PictureFit fit) {
    assert(n >= 1 && n <= layerCount() && "PaintCanvas::PutPicture: no such layer (layers count from 1)");
    EndStroke();
    Image& dst = layers_[size_t(std::clamp(n, 1, layerCount()) - 1)];
    // Clearing first gives the right result for areas the picture does not cover, and for the
    // transparent pixels skipped below. An empty picture, or one with an unsupported channel
    // count, therefore leaves the layer clear.
    std::fill(dst.pixels.begin(), dst.pixels.end(), uint8_t(0));
    Touch(0, 0, width_ - 1, height_ - 1);
    if (picture.Empty() || (picture.channels != 3 && picture.channels != 4)) return;
    const int ch = picture.channels;
    auto fetch = [&](int x, int y, float out[4]) {  // premultiplied, so transparent pixels bleed no colour
        const uint8_t* s = picture.At(x, y);
        const float a = ch == 4 ? s[3] / 255.f : 1.f;
        out[0] = s[0] * a, out[1] = s[1] * a, out[2] = s[2] * a, out[3] = a;
    };
    // A picture of exactly the canvas size is copied byte for byte even under Scale, with no
    // resampling.
    if (fit == PictureFit::Place || (picture.width == width_ && picture.height == height_)) {
        // Lower-left corners together: the picture's bottom row lands on the canvas's bottom row.
        const int offY = height_ - picture.height;
        for (int y = 0; y < picture.height; ++y) {
            const int ty = y + offY;
            // A taller picture loses its top rows: 600 rows on a canvas of 512 give offY -88, so
            // the first 88 are skipped. A shorter one leaves clear rows above it.
            if (ty < 0 || ty >= height_) continue;
            for (int x = 0; x < std::min(picture.width, width_); ++x) {
                const uint8_t* s = picture.At(x, y);
                uint8_t* d = dst.At(x, ty);
                d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = ch == 4 ? s[3] : 255;
            }
        }
        return;
    }
    // Bilinear, sampling at pixel centres.
    const float sx = float(picture.width) / float(width_), sy = float(picture.height) / float(height_);
    for (int y = 0; y < height_; ++y) {
        // For a picture half the canvas size, column 3 maps to 3.5 * 0.5 - 0.5 = 1.25, a blend of
        // columns 1 and 2 with weight 0.25 on the latter. Column 0 maps to -0.25 and is clamped to
        // the edge.
        const float v = std::clamp((float(y) + 0.5f) * sy - 0.5f, 0.f, float(picture.height - 1));
        const int y0 = int(v), y1 = std::min(picture.height - 1, y0 + 1);
        const float fy = v - float(y0);
        for (int x = 0; x < width_; ++x) {
            const float u = std::clamp((float(x) + 0.5f) * sx - 0.5f, 0.f, float(picture.width - 1));
            const int x0 = int(u), x1 = std::min(picture.width - 1, x0 + 1);
            const float fx = u - float(x0);
            float a[4], b[4], c[4], d[4], m[4];
            fetch(x0, y0, a), fetch(x1, y0, b), fetch(x0, y1, c), fetch(x1, y1, d);
            for (int k = 0; k < 4; ++k)
                m[k] = (a[k] * (1 - fx) + b[k] * fx) * (1 - fy) + (c[k] * (1 - fx) + d[k] * fx) * fy;
            uint8_t* out = dst.At(x, y);
            if (m[3] <= 0) continue;
            // Dividing by alpha returns to straight colour. Halfway between opaque white and a
            // clear pixel, m holds 127.5 and alpha 0.5, so the result is still pure white, at
            // alpha 128.
            for (int k = 0; k < 3; ++k) out[k] = uint8_t(std::clamp(m[k] / m[3], 0.f, 255.f) + 0.5f);
            out[3] = ToByte(m[3]);
        }
    }
}

void PaintCanvas::FillLayer(int n, Color c) {
    assert(n >= 1 && n <= layerCount() && "PaintCanvas::FillLayer: no such layer (layers count from 1)");
    // Ending the stroke first matters: its later dabs would recompute pixels from before_ and
    // bring back what the fill replaced.
    EndStroke();
    Image& dst = layers_[size_t(std::clamp(n, 1, layerCount()) - 1)];
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < dst.pixels.size(); i += 4) std::memcpy(dst.pixels.data() + i, px, 4);
    Touch(0, 0, width_ - 1, height_ - 1);
}

void PaintCanvas::MergeLayers() {
    EndStroke();
    if (layerCount() == 1) return;
    // Composited into a separate image because every layer has to be read before any is cleared.
    Image merged = Composite();
    for (Image& l : layers_) std::fill(l.pixels.begin(), l.pixels.end(), uint8_t(0));
    layers_[size_t(active_ - 1)] = std::move(merged);
    Touch(0, 0, width_ - 1, height_ - 1);
}

// Needs dst to have room for r.h rows, each with r.w * 4 bytes written. Bytes between the end of a
// row and the next pitch are left alone.
void PaintCanvas::Composite(PixelRect r, uint8_t* dst, int dstPitch) const {
    assert(r.x >= 0 && r.y >= 0 && r.x + r.w <= width_ && r.y + r.h <= height_ &&
           "PaintCanvas::Composite: rect outside the canvas");
    const uint32_t* recip = paint_detail::Reciprocals().data();
    for (int y = 0; y < r.h; ++y) {
        uint8_t* out = dst + size_t(y) * size_t(dstPitch);
        // The bottom layer is copied with its alpha, so whatever dst held before does not matter.
        std::memcpy(out, layers_[0].At(r.x, r.y + y), size_t(r.w) * 4);
        for (size_t l = 1; l < layers_.size(); ++l) {
            const uint8_t* src = layers_[l].At(r.x, r.y + y);
            for (int x = 0; x < r.w; ++x) {
                const uint8_t* s = src + size_t(x) * 4;
                if (s[3] == 0) continue;
                Over(s, s[3], out + size_t(x) * 4, out + size_t(x) * 4, recip);
            }
        }
    }
}

Image PaintCanvas::Composite() const {
    Image out(width_, height_, 4);
    Composite({0, 0, width_, height_}, out.pixels.data(), out.stride());
    return out;
}

// ---- dirty tracking -----------------------------------------------------------------------------------

void PaintCanvas::Touch(int x0, int y0, int x1, int y1) {
    // Turns inclusive bounds into a size: columns 3 to 5 give a width of 3.
    PixelRect r{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    if (dirty_.Empty()) {
        dirty_ = r;
        return;
    }
    // The joined rectangle can include unchanged pixels: columns 0 to 9 and 100 to 109 become one
    // span of 110.
    int nx0 = std::min(dirty_.x, r.x), ny0 = std::min(dirty_.y, r.y);
    int nx1 = std::max(dirty_.x + dirty_.w, r.x + r.w), ny1 = std::max(dirty_.y + dirty_.h, r.y + r.h);
    dirty_ = {nx0, ny0, nx1 - nx0, ny1 - ny0};
}

// Taking the rectangle also forgets it, so the caller has to handle it all; a second reader would
// miss the change.
PixelRect PaintCanvas::TakeDirty() {
    PixelRect r = dirty_;
    dirty_ = {};
    return r;
}

}  // namespace engine
