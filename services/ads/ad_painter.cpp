/*
 * Paints rounded shapes, strokes, stars, rays, gradients and text by filling rectangles and
 * tinting white textures. The disc, star and wedge pixels are computed once per process by testing
 * sample points against a shape, and each AdShapeMasks turns them into textures of its own. The
 * painter's constructor has those textures made, so the drawing methods use them without checking.
 * Mask rows run downwards while screen y runs upwards, which matters wherever part of a mask is
 * picked out.
 */
#include "services/ads/ad_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace services {

using engine::Color;
using engine::Quad;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr int kMaskSize = 256;

// A white mask whose alpha is the covered share of each pixel (4 x 4 samples), from an inside test in
// the unit square (x right, y down, both 0..1).
template <class Inside>
engine::Image MakeMask(Inside inside) {
    engine::Image img(kMaskSize, kMaskSize, 4);
    std::fill(img.pixels.begin(), img.pixels.end(), uint8_t(255));
    for (int y = 0; y < kMaskSize; ++y)
        for (int x = 0; x < kMaskSize; ++x) {
            // The 16 samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in each direction.
            // A pixel with 8 hits gets alpha 8 * 255 / 16 = 127, which smooths the shape's edge.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside((float(x) + (float(sx) + 0.5f) / 4) / kMaskSize,
                                   (float(y) + (float(sy) + 0.5f) / 4) / kMaskSize);
            img.At(x, y)[3] = uint8_t(hits * 255 / 16);
        }
    return img;
}

// A five-pointed star (point up) as a ten-corner polygon; even-odd crossing test.
struct StarOutline {
    float vx[10], vy[10];
    StarOutline() {
        // Corners step by 36 degrees from straight up, alternating between the outer radius 0.5
        // and the inner 0.2. Corner 0 lands at (0.5, 0) and corner 5 at (0.5, 0.7); the sine is
        // subtracted because y runs down here.
        for (int i = 0; i < 10; ++i) {
            const float a = engine::mathf::kPi / 2 + float(i) * engine::mathf::kPi / 5;
            const float r = i % 2 == 0 ? 0.5f : 0.2f;
            vx[i] = 0.5f + r * std::cos(a);
            vy[i] = 0.5f - r * std::sin(a);
        }
    }
    bool operator()(float x, float y) const {
        bool in = false;
        // j trails i by one corner, starting with the edge between 9 and 0. An edge with both ends
        // on the same side of y is skipped before the division, so its divisor cannot be zero.
        for (int i = 0, j = 9; i < 10; j = i++)
            if ((vy[i] > y) != (vy[j] > y) && x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i]) in = !in;
        return in;
    }
};

// The masks' pixels are the same for every run of the process: made once (on first use, any thread).
const engine::Image& DiscPixels() {
    static const engine::Image img =
        MakeMask([](float x, float y) { return (x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f) <= 0.25f; });
    return img;
}
const engine::Image& StarPixels() {
    static const engine::Image img = MakeMask(StarOutline());
    return img;
}
const engine::Image& WedgePixels() {
    // The point is at the middle of the left edge and the shape widens to the full height at the
    // right; at x = 0.5 it covers y from 0.25 to 0.75. Ray's pivot depends on this.
    static const engine::Image img = MakeMask([](float x, float y) { return std::fabs(y - 0.5f) <= x / 2; });
    return img;
}

engine::TextureRef MaskTexture(const engine::Image& pixels, const char* name) {
    auto t = engine::Texture::FromImage(pixels);
    t->name = name;
    return t;
}
}  // namespace

void AdShapeMasks::EnsureMade() {
    // disc alone stands for the whole set, so the four textures must be made together.
    if (disc) return;
    disc = MaskTexture(DiscPixels(), "ads/disc");
    star = MaskTexture(StarPixels(), "ads/star");
    wedge = MaskTexture(WedgePixels(), "ads/wedge");
    std::vector<uint8_t> w(8 * 8 * 4, 255);
    white = engine::Texture::Create(8, 8, w.data());
    white->name = "ads/white";
}

AdPainter::AdPainter(engine::DrawContext& ctx, AdShapeMasks& masks, engine::TextSystem* text)
    : ctx_(ctx), masks_(masks), text_(text) {
    masks_.EnsureMade();
}

void AdPainter::VerticalGradient(Rect r, Color top, Color bottom, int bands) {
    // At least one band, as the count is a divisor below.
    bands = std::max(1, bands);
    for (int i = 0; i < bands; ++i) {
        const float y0 = r.y + r.h * float(i) / float(bands), y1 = r.y + r.h * float(i + 1) / float(bands);
        // The colour is taken at the band's middle, so with 48 bands t runs from about 0.01 to
        // 0.99, and a single band gets the even mix.
        const float t = (float(i) + 0.5f) / float(bands);  // 0 at the bottom band
        ctx_.FillRect({r.x, y0, r.w, y1 - y0}, Color::Lerp(bottom, top, t));
    }
}

void AdPainter::RoundRect(Rect r, float radius, Color c) {
    // Half the shorter side is the limit: a 100 x 40 rect asked for radius 50 gets 20, which makes
    // its ends half circles.
    radius = std::clamp(radius, 0.f, std::min(r.w, r.h) / 2);
    if (radius < 1) return ctx_.FillRect(r, c);
    // Three rects that do not overlap (so translucent colours stay even) and four quarter discs.
    ctx_.FillRect({r.x + radius, r.y, r.w - 2 * radius, r.h}, c);
    ctx_.FillRect({r.x, r.y + radius, radius, r.h - 2 * radius}, c);
    ctx_.FillRect({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, c);
    const int q = kMaskSize / 2;
    // Copies one quarter of the disc mask, starting at pixel (sx, sy), with its lower left corner
    // at (x, y). Row 0 is the top of the mask, so the upper corners use sy = 0.
    auto corner = [&](int sx, int sy, float x, float y) {
        Quad quad;
        quad.position = {x, y};
        quad.size = {radius, radius};
        quad.pivot = {0, 0};
        ctx_.DrawTexture(*masks_.disc, {sx, sy, q, q}, quad, c);
    };
    corner(0, 0, r.x, r.y + r.h - radius);                 // upper left
    corner(q, 0, r.x + r.w - radius, r.y + r.h - radius);  // upper right
    corner(0, q, r.x, r.y);                                // lower left
    corner(q, q, r.x + r.w - radius, r.y);                 // lower right
}

void AdPainter::Disc(Vec2 center, float radius, Color c) { Ellipse(center, {radius, radius}, 0, c); }

void AdPainter::Ellipse(Vec2 center, Vec2 radii, float rotationDeg, Color c) {
    Quad q;
    q.position = center;
    q.size = {2 * radii.x, 2 * radii.y};
    q.rotation = rotationDeg;
    ctx_.DrawTexture(*masks_.disc, {0, 0, kMaskSize, kMaskSize}, q, c);
}

void AdPainter::Bar(Vec2 a, Vec2 b, float thickness, Color c) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    Quad q;
    // The quad turns about its middle, so it is placed at the midpoint. From (0, 0) to (30, 40)
    // the centre is (15, 20), the length 50 and the angle about 53 degrees.
    q.position = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    q.size = {std::sqrt(dx * dx + dy * dy), thickness};
    q.rotation = std::atan2(dy, dx) * engine::mathf::kRad2Deg;
    ctx_.DrawTexture(*masks_.white, {0, 0, 8, 8}, q, c);
}

void AdPainter::Star(Vec2 center, float radius, float rotationDeg, Color c) {
    Quad q;
    q.position = center;
    q.size = {2 * radius, 2 * radius};
    q.rotation = rotationDeg;
    ctx_.DrawTexture(*masks_.star, {0, 0, kMaskSize, kMaskSize}, q, c);
}

void AdPainter::Ray(Vec2 center, float length, float width, float angleDeg, Color c) {
    Quad q;
    q.position = center;
    q.size = {length, width};
    // Pivoting on the middle of the left edge, where the wedge has its point, keeps that point on
    // center at every angle.
    q.pivot = {0, 0.5f};
    q.rotation = angleDeg;
    ctx_.DrawTexture(*masks_.wedge, {0, 0, kMaskSize, kMaskSize}, q, c);
}

void AdPainter::Text(const std::string& text, Rect r, float size, Color c, bool bold, engine::TextAlign align) {
    // Without a text system the words are left out and the shapes still appear.
    if (!text_) return;
    engine::TextStyle style;
    style.size = size;
    style.color = c;
    style.align = align;
    style.bold = bold;
    text_->Draw(ctx_, text, r, style);
}

void AdPainter::ShadowText(const std::string& text, Rect r, float size, Color c, bool bold) {
    // The shadow moves right and down by at least 2 pixels; size 54 gives 3. It is drawn first so
    // the text covers it, and its alpha follows c.a so both fade together.
    const float d = std::max(2.f, size / 18);
    Text(text, {r.x + d, r.y - d, r.w, r.h}, size, {0, 0, 0, 0.35f * c.a}, bold);
    Text(text, r, size, c, bold);
}

}  // namespace services
