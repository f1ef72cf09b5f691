// PaintCanvas: the pixel core of a paint surface. No engine state, no SDL: tests and benchmarks use it on
// its own; the PaintSurface component shows it.
//
// Contract
// - Layers of RGBA pixels (straight alpha, rows top-down like a picture), all of one size (512 x 512
//   unless the scene says otherwise). Layers are numbered from 1, bottom first, as the game's data names
//   them: "layer 1" is the bottom one. One layer is the active layer: strokes go there, and it is what the
//   picture store saves.
// - Tool Brush paints the colour; tool Erase clears alpha. The brush is a round soft dab (full strength
//   inside `hardness` x radius, easing to 0 at the radius, smoothly over the squared distance, which needs
//   no square root) placed every quarter radius along the stroke;
//   the distance left over at the end of one segment carries into the next, so dabs stay evenly spaced
//   however the pointer samples arrive.
// - A stroke paints through a coverage buffer that keeps, per pixel, the highest coverage of the stroke so
//   far, and each touched pixel is recomputed from its value before the stroke. Overlapping dabs and a
//   stroke crossing itself therefore never darken: one stroke is as if painted in one go. The next stroke
//   starts from the result. Dabs only raise coverage; the pixels whose coverage rose are blended once at
//   the end of each stroke call (BeginStroke / StrokeTo), not once per dab.
// - What is shown is the layers composited bottom to top (source over). Merge folds them all into the
//   active layer (what is shown does not change). A picture of any size can be put into a layer: scaled to
//   the canvas (bilinear) or placed at its lower left corner (cropped), as its caller chooses.
// - A paint area (optional) keeps strokes inside a shape: a pixel's coverage never exceeds the area's
//   value there (0 outside, 255 inside, soft in between), for either tool, like a stencil. Without one,
//   strokes reach the whole canvas. Reset drops it (a new size needs a new area).
// - Changed pixels are tracked as one rectangle (in canvas pixels) until taken, for texture uploads.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"  // Image and PixelRect only: header-only, no renderer needed

namespace engine {

enum class PaintTool { Brush, Erase };
enum class PictureFit { Scale, Place };

class PaintCanvas {
public:
    static constexpr int kDefaultSize = 512;

    PaintCanvas() : PaintCanvas(kDefaultSize, kDefaultSize, 1) {}
    PaintCanvas(int width, int height, int layers);
    // New size and layer count; every layer transparent, layer 1 active, no stroke.
    void Reset(int width, int height, int layers);

    int width() const { return width_; }
    int height() const { return height_; }
    int layerCount() const { return int(layers_.size()); }
    int activeLayer() const { return active_; }
    void SetActiveLayer(int layer);  // 1..layerCount; ends a stroke in progress

    // ---- brush
    PaintTool tool() const { return tool_; }
    void SetTool(PaintTool t);
    Color color() const { return color_; }
    void SetColor(Color c);
    float radius() const { return radius_; }
    void SetRadius(float pixels);      // > 0
    float hardness() const { return hardness_; }
    void SetHardness(float fraction);  // 0..1: the part of the radius at full strength
    float spacing() const;             // distance between dabs: a quarter of the radius, at least 1 px

    // ---- strokes (points in canvas pixels: x right, y down)
    void BeginStroke(Vec2 p);  // the first dab at p
    void StrokeTo(Vec2 p);     // dabs along the segment from the last point (BeginStroke if none)
    void EndStroke();
    bool inStroke() const { return inStroke_; }
    int64_t dabCount() const { return dabs_; }  // dabs placed since the canvas was made (for checks)

    // ---- layers
    const Image& layer(int n) const;
    const Image& activePixels() const { return layer(active_); }
    // Puts a picture (RGB or RGBA, any size) into layer n, replacing what it held.
    void PutPicture(int n, const Image& picture, PictureFit fit = PictureFit::Scale);
    void FillLayer(int n, Color c);
    void ClearLayer(int n) { FillLayer(n, {0, 0, 0, 0}); }
    // Composites every layer, bottom to top, into the active layer and clears the others.
    void MergeLayers();
    // Writes what is shown (all layers composited) for rect `r` into dst (rows `dstPitch` bytes apart).
    void Composite(PixelRect r, uint8_t* dst, int dstPitch) const;
    Image Composite() const;

    // ---- paint area
    // The alpha of `shape` (RGBA at the canvas size) becomes the area strokes stay inside; an empty or
    // differently sized picture (or ClearPaintArea) lets strokes reach the whole canvas again.
    void SetPaintArea(const Image& shape);
    void ClearPaintArea();
    bool hasPaintArea() const { return !area_.empty(); }

    // ---- changed area since the last TakeDirty (empty when nothing changed)
    PixelRect TakeDirty();
    bool hasDirty() const { return !dirty_.Empty(); }

private:
    // `count` dabs from `first` on, `spacing()` apart along the unit direction u.
    void DabLine(Vec2 first, Vec2 u, int count);
    void Flush();  // blends the pixels whose coverage rose since the last flush
    void Touch(int x0, int y0, int x1, int y1);  // inclusive pixel bounds
    size_t Index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }

    int width_ = 0, height_ = 0;
    std::vector<Image> layers_;
    int active_ = 1;

    PaintTool tool_ = PaintTool::Brush;
    Color color_{0, 0, 0, 1};
    float radius_ = 12;
    float hardness_ = 0.5f;

    // Stroke state: per-pixel highest coverage of this stroke, the coverage last blended into the layer,
    // the pixels as they were before the stroke, the bounds the stroke touched (so its end clears only
    // what it used) and those touched since the last flush. Both byte buffers carry kPad bytes of padding.
    std::vector<uint8_t> coverage_;
    std::vector<uint8_t> applied_;
    std::vector<uint8_t> before_;
    int sx0_ = 0, sy0_ = 0, sx1_ = -1, sy1_ = -1;
    int px0_ = 0, py0_ = 0, px1_ = -1, py1_ = -1;
    bool inStroke_ = false;
    Vec2 last_{};
    float carry_ = 0;  // distance travelled since the last dab
    int64_t dabs_ = 0;

    std::vector<uint8_t> area_;  // width x height, or empty: no paint area

    PixelRect dirty_{};
};

}  // namespace engine
