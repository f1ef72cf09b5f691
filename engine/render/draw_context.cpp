// DrawContext: maps quads of world or screen space to the SDL target and issues the copies.
//
// Space -> target pixels is a uniform scale plus an offset (y up); SDL wants y down, so rows flip with
// the target height. Unrotated quads are drawn with whole-pixel rects (rounded), so art rasterized at the
// drawn size copies 1:1, which is the software renderer's fast path. Fully opaque textures drawn without
// alpha take no blending at all; white tints set no colour modulation (both are several times cheaper).
// 1:1 copies go by the texture's tiles (coverage.h): empty tiles are skipped and opaque ones copied
// without blending, the same pixels as blending the whole picture. Smooth scaled copies are stretched
// here, kept when repeated from frame to frame (scaled_copies.cpp). Turned, mirrored and tinted copies are
// sampled here too, small ones kept per angle or tint (turned_copies.cpp). All of it only on the software
// renderer.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/device.h"
#include "engine/render/dirty_regions.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

// One axis of TrimToTarget: source span [s0, s0 + sw) drawn over [d0, d0 + dw), target [0, limit).
void TrimAxis(int& s0, int& sw, int& d0, int& dw, int limit, bool flip) {
    const int v0 = std::max(d0, 0), v1 = std::min(d0 + dw, limit);
    if (v0 == d0 && v1 == d0 + dw) return;
    const double k = double(dw) / double(sw);  // target pixels per source pixel
    // Source pixels, counted from the edge drawn first, that land inside; widened to whole pixels.
    const int a = std::clamp(int(std::floor((v0 - d0) / k)), 0, sw);
    const int b = std::clamp(int(std::ceil((v1 - d0) / k)), a, sw);
    const int nd0 = d0 + int(std::lround(a * k)), nd1 = d0 + int(std::lround(b * k));
    s0 = flip ? s0 + sw - b : s0 + a;
    sw = b - a;
    d0 = nd0;
    dw = nd1 - nd0;
}

// A scaled copy that reaches past the target's edges is trimmed to the source pixels that land inside:
// the software renderer would otherwise scale the whole picture into a temporary surface the size of the
// full destination and then blit a sliver of it (a wall hanging mostly off screen cost 8 ms a frame).
// The scale is kept exactly, so what is left may overhang by less than one scaled source pixel: the
// blitter then takes its slow path for the visible part only.
// Returns false when nothing is left to draw.
bool TrimToTarget(SDL_Rect& s, SDL_Rect& d, int width, int height, bool flipX, bool flipY) {
    if (s.w == d.w && s.h == d.h) return true;  // 1:1 copies are clipped by the blitter itself
    TrimAxis(s.x, s.w, d.x, d.w, width, flipX);
    TrimAxis(s.y, s.h, d.y, d.h, height, flipY);
    return s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0;
}

bool Inside(const SDL_Rect& d, const PixelRect& area) {
    return d.x >= area.x && d.y >= area.y && d.x + d.w <= area.x + area.w && d.y + d.h <= area.y + area.h;
}

// A 1:1 copy of `s` to `d` by the texture's tiles; false when nothing of it lands on the target.
bool CopyByTiles(render_detail::Device& device_, int width_, int height_, const TileCoverage& coverage,
                 SDL_Texture* tex, SDL_Rect s, SDL_Rect d, bool opaqueCopies) {
    // Only what lands on the target: the blitter would clip the rest anyway, and fewer tiles to walk.
    const int cx0 = std::max(d.x, 0), cy0 = std::max(d.y, 0);
    const int cx1 = std::min(d.x + d.w, width_), cy1 = std::min(d.y + d.h, height_);
    if (cx1 <= cx0 || cy1 <= cy0) return false;
    const PixelRect visible{s.x + cx0 - d.x, s.y + cy0 - d.y, cx1 - cx0, cy1 - cy0};
    std::vector<CoverageRun>& runs = device_.runs;
    CoverageRuns(coverage, visible, runs);
    if (runs.empty()) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    for (const CoverageRun& run : runs) {
        // Opaque runs come first: the blend mode changes at most once per picture.
        const SDL_BlendMode want = run.opaque && opaqueCopies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (want != mode) SDL_SetTextureBlendMode(tex, mode = want);
        const SDL_Rect rs{run.rect.x, run.rect.y, run.rect.w, run.rect.h};
        const SDL_Rect rd{d.x + run.rect.x - s.x, d.y + run.rect.y - s.y, run.rect.w, run.rect.h};
        SDL_RenderCopy(device_.renderer, tex, &rs, &rd);
    }
    return true;
}
}  // namespace

DrawContext::DrawContext(render_detail::Device& device, const Camera* camera, int width, int height, float scale,
                         float offsetX, float offsetY, bool wholeTarget)
    : device_(device), camera_(camera), width_(width), height_(height), scale_(scale), offsetX_(offsetX),
      offsetY_(offsetY), wholeTarget_(wholeTarget) {}

DrawContext::~DrawContext() {
    if (!clips_.empty() && !plan_ && !survey_) SDL_RenderSetClipRect(device_.renderer, nullptr);
}

Rect DrawContext::visibleArea() const {
    float x0 = (0 - offsetX_) / scale_, y0 = (0 - offsetY_) / scale_;
    return {x0, y0, width_ / scale_, height_ / scale_};
}

void DrawContext::ClipOpTo(render_detail::DrawOp& op, PixelRect bounds) const {
    using render_detail::Intersection;
    bounds = Intersection(bounds, {0, 0, width_, height_});
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        bounds = Intersection(bounds, c);
        op.clip[0] = c.x, op.clip[1] = c.y, op.clip[2] = c.w, op.clip[3] = c.h;
    }
    if (!bounds.Empty()) bounds.x += originX_, bounds.y += originY_;
    op.bounds = bounds;
    op.origin[0] = originX_, op.origin[1] = originY_;
}

bool DrawContext::OpOf(Texture& texture, const PixelRect& src, const Quad& quad, Color tint,
                       render_detail::DrawOp& op) const {
    // The geometry of DrawTexture below, step by step.
    const bool flipX = quad.flipX != (quad.size.x < 0);
    const bool flipY = quad.flipY != (quad.size.y < 0);
    const float pvx = flipX ? 1 - quad.pivot.x : quad.pivot.x;
    const float pvy = flipY ? 1 - quad.pivot.y : quad.pivot.y;
    const float wpx = std::fabs(quad.size.x) * scale_, hpx = std::fabs(quad.size.y) * scale_;
    if (wpx < 0.01f || hpx < 0.01f) return false;
    const Vec2 p = ToPixels(quad.position);
    const float left = p.x - pvx * wpx;
    const float top = (height_ - p.y) - (1 - pvy) * hpx;
    const Uint8 r = Color::Byte(tint.r), g = Color::Byte(tint.g), b = Color::Byte(tint.b), a = Color::Byte(tint.a);
    const float rot = std::fmod(quad.rotation, 360.f);
    const bool rotated = std::fabs(rot) >= 1e-3f;
    op.texture = texture.id();
    op.version = texture.version();
    op.src[0] = src.x, op.src[1] = src.y, op.src[2] = src.w, op.src[3] = src.h;
    op.geometry[0] = left, op.geometry[1] = top, op.geometry[2] = wpx, op.geometry[3] = hpx;
    op.geometry[4] = rotated ? rot : 0.f, op.geometry[5] = p.x, op.geometry[6] = p.y;
    op.color = uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a;
    op.flags = (flipX ? 1u : 0u) | (flipY ? 2u : 0u) | (texture.smooth ? 4u : 0u) | 0x100u;
    if (!rotated) {
        const int x0 = int(std::lround(left)), y0 = int(std::lround(top));
        const int x1 = int(std::lround(left + wpx)), y1 = int(std::lround(top + hpx));
        if (x1 <= x0 || y1 <= y0 || x1 <= 0 || y1 <= 0 || x0 >= width_ || y0 >= height_) return false;
        SDL_Rect s{src.x, src.y, src.w, src.h}, d{x0, y0, x1 - x0, y1 - y0};
        if (!TrimToTarget(s, d, width_, height_, flipX, flipY)) return false;
        const bool flip = flipX || flipY;
        op.exact = !flip && s.w == d.w && s.h == d.h;
        // Mirrored and tinted copies may come from pictures kept from earlier frames.
        op.everyFrame = flip || (r & g & b) != 255;
        // Opaque pictures copied 1:1 untinted-in-alpha go unblended (DrawTexture, CopyByTiles).
        op.cover = op.exact && a == 255 && texture.opaque();
        ClipOpTo(op, {d.x, d.y, d.w, d.h});
    } else {
        const float reach = wpx + hpx;
        if (p.x + reach < 0 || p.x - reach > width_ || (height_ - p.y) + reach < 0 || (height_ - p.y) - reach > height_)
            return false;
        // The turned quad's corners about the pivot, either way round (a bound, not the exact shape), and
        // a margin for the samplers' rounding.
        const double cx = p.x, cy = height_ - p.y, rad = double(rot) * 3.14159265358979323846 / 180.0;
        const double c = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
        double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
        for (double dx : {double(left) - cx, double(left + wpx) - cx})
            for (double dy : {double(top) - cy, double(top + hpx) - cy})
                for (double sx : {-1.0, 1.0})
                    for (double sy : {-1.0, 1.0}) {
                        const double ex = std::fabs(dx) * c + std::fabs(dy) * sn, ey = std::fabs(dx) * sn + std::fabs(dy) * c;
                        x0 = std::min(x0, cx + sx * ex), x1 = std::max(x1, cx + sx * ex);
                        y0 = std::min(y0, cy + sy * ey), y1 = std::max(y1, cy + sy * ey);
                    }
        constexpr int kMargin = 3;
        const int bx0 = int(std::floor(x0)) - kMargin, by0 = int(std::floor(y0)) - kMargin;
        const int bx1 = int(std::ceil(x1)) + kMargin, by1 = int(std::ceil(y1)) + kMargin;
        op.exact = false;
        op.everyFrame = true;  // a kept turned picture is made on its second frame
        ClipOpTo(op, {bx0, by0, bx1 - bx0, by1 - by0});
    }
    return !op.bounds.Empty();
}

bool DrawContext::Admit(const render_detail::DrawOp& op) {
    if (survey_) {
        survey_->push_back(op);
        return false;
    }
    if (!redraw_) return true;
    bool reaches = false;
    for (const PixelRect& r : *redraw_) reaches |= render_detail::Overlap(r, op.bounds);
    if (!reaches) return false;
    opBounds_ = {op.bounds.x - originX_, op.bounds.y - originY_, op.bounds.w, op.bounds.h};
    return true;
}

template <typename Draw>
void DrawContext::Issue(const Draw& draw) {
    if (!redraw_) {
        draw();
        return;
    }
    for (const PixelRect& r : *redraw_) {
        PixelRect c = render_detail::Intersection({r.x - originX_, r.y - originY_, r.w, r.h}, {0, 0, width_, height_});
        if (!clips_.empty()) c = render_detail::Intersection(c, clips_.back());
        if (!render_detail::Overlap(c, opBounds_)) continue;
        const SDL_Rect sr{c.x, c.y, c.w, c.h};
        SDL_RenderSetClipRect(device_.renderer, &sr);
        draw();
    }
    RestoreClip();
}

void DrawContext::RestoreClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(device_.renderer, nullptr);
    } else {
        // An empty SDL clip rect means "no clip": a 0-size clip is kept off-target instead.
        const PixelRect& c = clips_.back();
        SDL_Rect r = c.Empty() ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{c.x, c.y, c.w, c.h};
        SDL_RenderSetClipRect(device_.renderer, &r);
    }
}

void DrawContext::DrawTexture(Texture& texture, PixelRect src, const Quad& quad, Color tint) {
    if (src.Empty() || tint.a <= 0) return;
    if ((survey_ || redraw_) && !plan_) {
        render_detail::DrawOp op;
        if (!OpOf(texture, src, quad, tint, op) || !Admit(op)) return;
    }
    SDL_Texture* tex = device_.Realize(texture);
    if (!tex) return;

    bool flipX = quad.flipX != (quad.size.x < 0);
    bool flipY = quad.flipY != (quad.size.y < 0);
    // A flip mirrors the picture about its pivot, so the pivot moves to the mirrored spot of the rect.
    float pvx = flipX ? 1 - quad.pivot.x : quad.pivot.x;
    float pvy = flipY ? 1 - quad.pivot.y : quad.pivot.y;
    float wpx = std::fabs(quad.size.x) * scale_, hpx = std::fabs(quad.size.y) * scale_;
    if (wpx < 0.01f || hpx < 0.01f) return;
    Vec2 p = ToPixels(quad.position);
    float left = p.x - pvx * wpx;
    float top = (height_ - p.y) - (1 - pvy) * hpx;  // SDL rows run down

    Uint8 r = Color::Byte(tint.r), g = Color::Byte(tint.g), b = Color::Byte(tint.b), a = Color::Byte(tint.a);
    SDL_Rect s{src.x, src.y, src.w, src.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    float rot = std::fmod(quad.rotation, 360.f);
    const bool rotated = std::fabs(rot) >= 1e-3f;
    if (plan_) {
        // The same geometry and the same tests as the stretched copies below, nothing drawn.
        if (rotated || flip || !device_.tiledCopies || !device_.software() || !texture.smooth) return;
        int x0 = int(std::lround(left)), y0 = int(std::lround(top));
        int x1 = int(std::lround(left + wpx)), y1 = int(std::lround(top + hpx));
        if (x1 <= x0 || y1 <= y0 || x1 <= 0 || y1 <= 0 || x0 >= width_ || y0 >= height_) return;
        SDL_Rect d{x0, y0, x1 - x0, y1 - y0};
        if (!TrimToTarget(s, d, width_, height_, flipX, flipY) || (s.w == d.w && s.h == d.h)) return;
        if (Inside(d, {0, 0, width_, height_}) && (clips_.empty() || Inside(d, clips_.back())))
            plan_->push_back({&texture, {s.x, s.y, s.w, s.h}, d.w, d.h});
        return;
    }
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    // Rotated copies always blend: the software renderer's unblended rotation writes alpha 0 around and
    // inside the turned rect into render targets.
    SDL_SetTextureBlendMode(tex, (a == 255 && texture.opaque() && !rotated) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

    if (!rotated) {
        // Whole pixels: 1:1 copies stay 1:1 and neighbouring tiles meet without seams.
        int x0 = int(std::lround(left)), y0 = int(std::lround(top));
        int x1 = int(std::lround(left + wpx)), y1 = int(std::lround(top + hpx));
        if (x1 <= x0 || y1 <= y0) return;
        if (x1 <= 0 || y1 <= 0 || x0 >= width_ || y0 >= height_) return;
        SDL_Rect d{x0, y0, x1 - x0, y1 - y0};
        if (!TrimToTarget(s, d, width_, height_, flipX, flipY)) return;
        if (!flip && device_.tiledCopies && device_.software()) {
            const bool opaqueCopies = a == 255 && ((r & g & b) == 255 || texture.opaque());
            if (s.w == d.w && s.h == d.h) {
                // Tinted: a kept picture with the tint multiplied in, once the same tint comes again.
                if ((r & g & b) != 255 && TurnedCopy(texture, {s.x, s.y, s.w, s.h}, d.x, d.y, d.w, d.h, d.x, d.y, 0,
                                                     false, false, tint, false))
                    return;
                bool drawn = false;
                Issue([&] { drawn |= CopyByTiles(device_, width_, height_, texture.coverage(), tex, s, d, opaqueCopies); });
                if (drawn) ++drawCalls_, ++tiledCopies_;
                return;
            }
            // A scaled copy wholly inside the target and the clip: the renderer would stretch exactly this
            // rect to exactly this size, so a smooth stretch of it made here (kept, or in the scratch) gives
            // its very pixels. A pixelated one only where the renderer's nearest-pixel stretch is a plain
            // one (an opaque picture copied unblended and untinted); blended, it samples by another routine.
            // Over the edge of the whole target, the renderer stretches the copy into a temporary picture of
            // the copy's size and copies that 1:1, clipped: a kept stretch of that size is that very picture,
            // smooth or pixelated, for any tint.
            const bool inside = Inside(d, {0, 0, width_, height_}) && (clips_.empty() || Inside(d, clips_.back()));
            const bool plainCopy = opaqueCopies && (r & g & b) == 255 && texture.opaque();
            const bool overEdge = wholeTarget_ && !Inside(d, {0, 0, width_, height_});
            // Stretched ahead for this capture (Renderer::PrepareCapture): a 1:1 copy, opaque or not.
            // A stretch made before (ahead for a capture, or kept from earlier frames), copied 1:1.
            auto copyStretch = [&](render_detail::ScaledCopy& c, int& counter) {
                SDL_SetTextureColorMod(c.texture, r, g, b);
                SDL_SetTextureAlphaMod(c.texture, a);
                bool drawn = false;
                Issue([&] {
                    drawn |= CopyByTiles(device_, width_, height_, c.coverage, c.texture, {0, 0, d.w, d.h}, d, opaqueCopies);
                });
                if (drawn) ++drawCalls_, ++counter;
            };
            render_detail::ScaledCopy* ready =
                inside && texture.smooth ? device_.PreparedStretchOf(texture, s, d.w, d.h) : nullptr;
            if (ready) return copyStretch(*ready, preparedStretches_);
            const bool keepable = (inside && (texture.smooth || plainCopy)) || overEdge;
            if (render_detail::ScaledCopy* kept = keepable ? device_.ScaledCopyOf(texture, s, d.w, d.h) : nullptr)
                return copyStretch(*kept, keptStretches_);
            if (inside && texture.smooth) {
                // An opaque picture copied unblended and untinted is stretched straight onto the target by
                // the renderer itself, with no temporary pictures: nothing to gain there.
                if (SDL_Texture* once = plainCopy ? nullptr : device_.StretchOnce(texture, s, d.w, d.h)) {
                    SDL_SetTextureColorMod(once, r, g, b);
                    SDL_SetTextureAlphaMod(once, a);
                    bool drawn = false;
                    Issue([&] {
                        drawn |= CopyByTiles(device_, width_, height_, device_.scratchCoverage, once, {0, 0, d.w, d.h},
                                             d, opaqueCopies);
                    });
                    if (drawn) ++drawCalls_, ++onceStretches_;
                    return;
                }
            }
        }
        // A mirrored 1:1 copy: the same pixels mirrored, by tiles, without the renderer's turning path.
        if (flip && s.w == d.w && s.h == d.h &&
            TurnedCopy(texture, {s.x, s.y, s.w, s.h}, d.x, d.y, d.w, d.h, d.x, d.y, 0, flipX, flipY, tint, true))
            return;
        if (flip)
            Issue([&] { SDL_RenderCopyEx(device_.renderer, tex, &s, &d, 0, nullptr, SDL_RendererFlip(flip)); });
        else
            Issue([&] { SDL_RenderCopy(device_.renderer, tex, &s, &d); });
    } else {
        float reach = wpx + hpx;  // bound of the rotated quad around the pivot
        if (p.x + reach < 0 || p.x - reach > width_ || (height_ - p.y) + reach < 0 || (height_ - p.y) - reach > height_)
            return;
        if (texture.smooth && TurnedCopy(texture, src, left, top, wpx, hpx, p.x, height_ - p.y, rot, flipX, flipY, tint, true))
            return;
        SDL_FRect d{left, top, wpx, hpx};
        SDL_FPoint c{pvx * wpx, (1 - pvy) * hpx};
        // SDL turns clockwise on a y-down screen; ours is counter-clockwise with y up.
        Issue([&] { SDL_RenderCopyExF(device_.renderer, tex, &s, &d, -double(rot), &c, SDL_RendererFlip(flip)); });
    }
    ++drawCalls_;
}

bool DrawContext::TurnedCopy(Texture& texture, const PixelRect& src, double left, double top, double w, double h,
                             double cx, double cy, double degrees, bool flipX, bool flipY, Color tint,
                             bool turnAlways) {
    if (!device_.tiledCopies || !device_.software()) return false;
    const bool opaqueTexture = texture.opaque();
    SDL_Rect area{0, 0, width_, height_};
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        const int x0 = std::max(0, c.x), y0 = std::max(0, c.y);
        area = {x0, y0, std::max(0, std::min(width_, c.x + c.w) - x0), std::max(0, std::min(height_, c.y + c.h) - y0)};
    }
    SDL_Rect at;
    const SDL_Rect s{src.x, src.y, src.w, src.h};
    const render_detail::Device::TurnedQuad q{left, top, w, h, cx, cy, degrees, flipX, flipY};
    SDL_Texture* picture = nullptr;
    const TileCoverage* coverage = &device_.scratchCoverage;
    const Uint8 r = Color::Byte(tint.r), g = Color::Byte(tint.g), b = Color::Byte(tint.b);
    Uint8 mr = r, mg = g, mb = b;  // the modulation left for the renderer
    if (const render_detail::TurnedCopy* kept =
            device_.TurnedCopyOf(texture, s, q, uint32_t(r) << 16 | uint32_t(g) << 8 | b, at)) {
        picture = kept->texture, coverage = &kept->coverage;
        mr = mg = mb = 255;  // multiplied in
    } else {
        if (!turnAlways) return false;
        if (!device_.TurnOnce(texture, s, q, area, at)) return false;
        if (at.w <= 0 || at.h <= 0) return true;  // nothing of it shows
        picture = device_.scratch;
    }
    SDL_SetTextureColorMod(picture, mr, mg, mb);
    SDL_SetTextureAlphaMod(picture, Color::Byte(tint.a));
    const bool opaqueCopies = Color::Byte(tint.a) == 255 && ((mr & mg & mb) == 255 || opaqueTexture);
    bool drawn = false;
    Issue([&] { drawn |= CopyByTiles(device_, width_, height_, *coverage, picture, {0, 0, at.w, at.h}, at, opaqueCopies); });
    if (drawn) ++drawCalls_, ++turnedCopies_;
    return true;
}

void DrawContext::DrawSprite(const Sprite& sprite, const Transform& transform, Color tint, bool flipX, bool flipY) {
    if (!sprite.texture) return;
    Vec3 pos = transform.position();
    Vec3 scale = transform.lossyScale();
    Vec2 size = sprite.size();
    Quad q;
    q.position = {pos.x, pos.y};
    q.size = {size.x * scale.x, size.y * scale.y};
    q.rotation = transform.rotation();
    q.pivot = sprite.pivot;
    q.flipX = flipX;
    q.flipY = flipY;
    DrawTexture(*sprite.texture, sprite.rect, q, tint);
}

void DrawContext::FillRect(Rect rect, Color color) {
    if (color.a <= 0) return;
    Vec2 lo = ToPixels({rect.x, rect.y}), hi = ToPixels({rect.x + rect.w, rect.y + rect.h});
    SDL_Rect d{int(std::lround(lo.x)), int(std::lround(height_ - hi.y)), 0, 0};
    d.w = int(std::lround(hi.x)) - d.x;
    d.h = int(std::lround(height_ - lo.y)) - d.y;
    if (d.w <= 0 || d.h <= 0) return;
    // An opaque fill over the whole target, unclipped, hides everything drawn into it before.
    auto coversTarget = [&](int x, int y, int w, int h) { return x <= 0 && y <= 0 && x + w >= width_ && y + h >= height_; };
    if (Color::Byte(color.a) == 255 && coversTarget(d.x, d.y, d.w, d.h) &&
        (clips_.empty() || coversTarget(clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h)))
        ++coveringFills_;
    if (plan_) return;
    if (survey_ || redraw_) {
        render_detail::DrawOp op;
        op.geometry[0] = float(d.x), op.geometry[1] = float(d.y), op.geometry[2] = float(d.w), op.geometry[3] = float(d.h);
        op.geometry[4] = color.a >= 1 ? 1.f : 0.f;  // unblended
        op.color = uint32_t(Color::Byte(color.r)) << 24 | uint32_t(Color::Byte(color.g)) << 16 |
                   uint32_t(Color::Byte(color.b)) << 8 | Color::Byte(color.a);
        ClipOpTo(op, {d.x, d.y, d.w, d.h});
        if (op.bounds.Empty() || !Admit(op)) return;
    }
    SDL_SetRenderDrawBlendMode(device_.renderer, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(device_.renderer, Color::Byte(color.r), Color::Byte(color.g), Color::Byte(color.b),
                           Color::Byte(color.a));
    Issue([&] { SDL_RenderFillRect(device_.renderer, &d); });
    ++drawCalls_;
}

void DrawContext::PushClip(Rect rect) {
    Vec2 lo = ToPixels({rect.x, rect.y}), hi = ToPixels({rect.x + rect.w, rect.y + rect.h});
    int x0 = int(std::lround(lo.x)), x1 = int(std::lround(hi.x));
    int y0 = int(std::lround(height_ - hi.y)), y1 = int(std::lround(height_ - lo.y));
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        x0 = std::max(x0, c.x), y0 = std::max(y0, c.y);
        x1 = std::min(x1, c.x + c.w), y1 = std::min(y1, c.y + c.h);
    }
    PixelRect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clips_.push_back(clip);
    if (plan_ || survey_) return;
    RestoreClip();
}

void DrawContext::PopClip() {
    assert(!clips_.empty() && "DrawContext::PopClip without PushClip");
    clips_.pop_back();
    if (plan_ || survey_) return;
    RestoreClip();
}

}  // namespace engine
