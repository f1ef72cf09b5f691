// TileCoverage: per-tile alpha classes of a picture, and the rects a 1:1 copy needs (see coverage.h).
#include "engine/render/coverage.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {

void TileCoverage::SetEmpty(int w, int h) {
    width_ = w, height_ = h;
    tilesX_ = (w + kTile - 1) / kTile;
    tilesY_ = (h + kTile - 1) / kTile;
    kinds_.assign(size_t(tilesX_) * size_t(tilesY_), uint8_t(TileKind::Empty));
    mixedOrEmpty_ = int(kinds_.size());
}

void TileCoverage::Build(const Image& rgba) {
    assert(rgba.channels == 4 && "TileCoverage: RGBA pictures only");
    Build(rgba.pixels.data(), rgba.width, rgba.height, rgba.stride());
}

void TileCoverage::Build(const uint8_t* pixels, int w, int h, int stride) {
    SetEmpty(w, h);
    mixedOrEmpty_ = 0;
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx) {
            Measure(pixels, stride, tx, ty);
            if (At(tx, ty) != TileKind::Opaque) ++mixedOrEmpty_;
        }
}

void TileCoverage::Refresh(const Image& rgba, PixelRect r) {
    if (rgba.width != width_ || rgba.height != height_) {
        Build(rgba);
        return;
    }
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, width_), y1 = std::min(r.y + r.h, height_);
    if (x1 <= x0 || y1 <= y0) return;
    for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty)
        for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) {
            const bool was = At(tx, ty) == TileKind::Opaque;
            Measure(rgba.pixels.data(), rgba.stride(), tx, ty);
            const bool is = At(tx, ty) == TileKind::Opaque;
            mixedOrEmpty_ += int(was) - int(is);
        }
}

void TileCoverage::Measure(const uint8_t* pixels, int stride, int tx, int ty) {
    const int x0 = tx * kTile, x1 = std::min(x0 + kTile, width_);
    const int y0 = ty * kTile, y1 = std::min(y0 + kTile, height_);
    // Alpha is the fourth byte of each pixel: OR and AND of the words tell "any alpha" and "all 255".
    uint32_t any = 0, all = 0xFFFFFFFFu;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* p = pixels + size_t(y) * size_t(stride) + size_t(x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
            any |= p[3];
            all &= p[3];
        }
        if (any && all != 0xFF) break;  // mixed already
    }
    TileKind k = !any ? TileKind::Empty : all == 0xFF ? TileKind::Opaque : TileKind::Mixed;
    kinds_[size_t(ty) * size_t(tilesX_) + size_t(tx)] = uint8_t(k);
}

void CoverageRuns(const TileCoverage& c, PixelRect r, std::vector<CoverageRun>& out) {
    out.clear();
    if (!c.built()) return;
    constexpr int T = TileCoverage::kTile;
    const int w = c.tilesX() * T, h = c.tilesY() * T;  // the picture's size rounded up to whole tiles
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
    if (x1 <= x0 || y1 <= y0) return;
    const int tx0 = x0 / T, tx1 = (x1 - 1) / T + 1, ty0 = y0 / T, ty1 = (y1 - 1) / T + 1;

    struct Span {
        int a, b;  // tiles [a, b)
        TileKind kind;
        int top;   // first tile row
    };
    std::vector<Span> open, row, next;
    std::vector<CoverageRun> mixed;
    auto emit = [&](const Span& s, int bottom) {
        PixelRect p{std::max(s.a * T, x0), std::max(s.top * T, y0), 0, 0};
        p.w = std::min(s.b * T, x1) - p.x;
        p.h = std::min(bottom * T, y1) - p.y;
        if (s.kind == TileKind::Opaque) out.push_back({p, true});
        else mixed.push_back({p, false});
    };
    for (int ty = ty0; ty <= ty1; ++ty) {
        row.clear();
        if (ty < ty1) {
            for (int tx = tx0; tx < tx1;) {
                const TileKind k = c.At(tx, ty);
                int e = tx + 1;
                while (e < tx1 && c.At(e, ty) == k) ++e;
                if (k != TileKind::Empty) row.push_back({tx, e, k, ty});
                tx = e;
            }
        }
        // A span of this row that repeats one of the rows above (same tiles, same kind) extends it; the
        // rest of the rows above end here. Both lists run left to right without overlaps.
        next.clear();
        size_t i = 0;
        for (Span s : row) {
            while (i < open.size() && open[i].a < s.a) emit(open[i++], ty);
            if (i < open.size() && open[i].a == s.a && open[i].b == s.b && open[i].kind == s.kind) s.top = open[i++].top;
            next.push_back(s);
        }
        while (i < open.size()) emit(open[i++], ty);
        open.swap(next);
    }
    out.insert(out.end(), mixed.begin(), mixed.end());
}

}  // namespace engine
