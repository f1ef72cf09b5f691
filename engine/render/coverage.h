// TileCoverage: which 32 x 32 tiles of an RGBA picture are empty (alpha 0 everywhere), opaque (alpha 255
// everywhere) or mixed. A 1:1 copy of the picture then skips the empty tiles and copies the opaque ones
// without blending, which gives exactly the pixels of blending the whole picture (alpha 0 leaves the
// target as it was, alpha 255 replaces it) at a fraction of the cost: layered art such as the character's
// pieces, a hand close-up or a stain layer is mostly transparent margin and opaque inside.
//
// Kept up to date by the texture: tiles under a changed rect are measured again before the next draw.
// CoverageRuns turns a rect of the picture into few rects to copy (tiles of one kind merged along rows
// and then down columns of equal spans).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace engine {

enum class TileKind : uint8_t { Empty, Opaque, Mixed };

class TileCoverage {
public:
    static constexpr int kTile = 32;

    // Measures every tile of `rgba` (4 channels).
    void Build(const Image& rgba);
    // The same for 32-bit pixels whose fourth byte is alpha (RGBA bytes, or ARGB words in memory order).
    void Build(const uint8_t* pixels, int w, int h, int stride);
    // A w x h picture known to be fully transparent (nothing to measure).
    void SetEmpty(int w, int h);
    // Measures again the tiles that `rect` (picture pixels, top-left origin) touches.
    void Refresh(const Image& rgba, PixelRect rect);

    bool built() const { return width_ > 0; }
    int tilesX() const { return tilesX_; }
    int tilesY() const { return tilesY_; }
    TileKind At(int tx, int ty) const { return TileKind(kinds_[size_t(ty) * size_t(tilesX_) + size_t(tx)]); }
    // True when every tile is opaque.
    bool allOpaque() const { return mixedOrEmpty_ == 0; }

private:
    void Measure(const uint8_t* pixels, int stride, int tx, int ty);
    int width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0;
    int mixedOrEmpty_ = 0;  // tiles that are not opaque
    std::vector<uint8_t> kinds_;
};

struct CoverageRun {
    PixelRect rect;   // picture pixels, inside the rect asked for
    bool opaque;      // every pixel has alpha 255
};

// The parts of `rect` (picture pixels) that hold anything, as disjoint rects: opaque ones first, then the
// mixed ones (so a caller switching blend modes switches once). Empty tiles are left out.
void CoverageRuns(const TileCoverage& coverage, PixelRect rect, std::vector<CoverageRun>& out);

}  // namespace engine
