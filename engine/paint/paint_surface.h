// PaintSurface: a paint canvas shown by the SpriteRenderer of its object.
//
// The surface's sprite at set-up is its scene picture: Initialise() makes `layers` transparent layers of
// `width` x `height` (512 x 512 unless the scene says otherwise) with the scene picture, scaled, in layer 1,
// and shows it where the sprite was, at the sprite's world size. Render() recomposes what is shown
// (only the changed area is uploaded); strokes render by themselves.
//
// Strokes: while the surface is enabled (and its object active) and the primary pointer is held over it,
// it paints with the scene's PaintController (tool, colour, brush radius in screen pixels). A stroke that
// leaves the surface is finished at the edge; a new press starts a new stroke. A disabled surface keeps
// showing its picture and takes no painting.
//
// With paintInsidePicture set, strokes stay inside the scene picture's shapes (its opaque pixels), as on
// nails that are painted with polish; pictures put in later do not change that area.
//
// The active layer's pixels and size are what the picture store saves (ActiveLayerPixels); a loaded picture
// goes into layer 1 (PutPicture). Inspect shows enabled, size [w, h], layers and paintInsidePicture.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/paint/paint_canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer;

class PaintSurface : public Behaviour {
public:
    int width = PaintCanvas::kDefaultSize;
    int height = PaintCanvas::kDefaultSize;
    int layers = 1;
    bool paintInsidePicture = false;

    PaintSurface();
    const char* TypeName() const override { return "PaintSurface"; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // Fresh layers of the current size and count, the scene picture in layer 1, shown at once.
    void Initialise();
    // Puts a picture (any size, scaled to the surface) into layer n (1 = the bottom layer).
    void PutPicture(const Image& picture, int layer = 1);
    void MergeLayers();
    // Uploads what changed since the last render.
    void Render();

    // What the picture store saves: the active layer's RGBA pixels (top row first) and their size.
    const Image& ActiveLayerPixels();
    int activeLayerWidth() const { return canvas_.width(); }
    int activeLayerHeight() const { return canvas_.height(); }

    PaintCanvas& canvas() { return canvas_; }
    const PaintCanvas& canvas() const { return canvas_; }
    // The scene picture, which Initialise puts into layer 1 (RGBA; may be empty).
    void SetScenePicture(const Image& picture) { scenePicture_ = picture.channels == 4 ? picture : picture.Converted(4); }
    // Paints at a world point as a pointer sample would (continuing the current stroke).
    void StrokeAtWorld(Vec3 world);
    void EndStroke() { canvas_.EndStroke(); }
    // True when the world point lies on the surface's picture.
    bool Contains(Vec3 world) const;

private:
    bool EnsureReady();
    void Show();  // (re)makes the texture and sprite for the canvas size
    bool WorldToCanvas(Vec3 world, Vec2& out) const;
    SpriteRenderer* renderer() const;

    PaintCanvas canvas_;
    Image scenePicture_;
    SpriteRef shown_;
    Vec2 worldSize_{5.12f, 5.12f};  // the picture's size in local units (the scene sprite's)
    Vec2 pivot_{0.5f, 0.5f};
    bool ready_ = false;
    bool wasOver_ = false;
};

}  // namespace engine
