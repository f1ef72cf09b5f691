// The renderer's extension point. Any component that also derives from Drawable is collected by the
// Renderer from the active and persistent scenes, every frame, when the component is enabled and its
// object active and in the camera's culling mask; it is sorted with the others (see sorting.h) and asked
// to Draw through a DrawContext, which offers SDL-free drawing calls. Screen-overlay drawables (UI
// canvases) are drawn after every camera, in screen pixels, sorted by the same keys.
//
// A DrawContext's "space" is world units for cameras and screen pixels (origin lower left, y up) for
// overlays; its calls take quads in that space and map them to the target.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

class Camera;
class Texture;
class Transform;
struct Sprite;
class DrawContext;

enum class DrawSpace { World, ScreenOverlay };

class Drawable {
public:
    virtual ~Drawable() = default;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // A screen overlay that may cover the whole screen (a fade): walked first every frame without drawing,
    // and while an opaque fill of it covers the screen, nothing below it is drawn.
    bool mayCoverScreen = false;

    virtual void Draw(DrawContext& ctx) = 0;
    // World bounds for culling; false means "always draw".
    virtual bool WorldBounds(Rect& out) const { return false; }
    virtual DrawSpace space() const { return DrawSpace::World; }
};

namespace render_detail {
struct Device;
struct DrawOp;
}

// A quad in the context's space: the pivot point sits at `position`; `size` is the unrotated size; the
// quad turns about the pivot by `rotation` degrees counter-clockwise.
struct Quad {
    Vec2 position;
    Vec2 size;
    float rotation = 0;
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false, flipY = false;
};

class DrawContext {
public:
    // Size in pixels of what is drawn into (the camera's viewport, or the whole screen for overlays).
    int width() const { return width_; }
    int height() const { return height_; }
    const Camera* camera() const { return camera_; }
    // Target pixels per unit of the context's space (1 for overlays).
    float pixelsPerUnit() const { return scale_; }
    // A point of the context's space in target pixels, origin lower left, y up.
    Vec2 ToPixels(Vec2 p) const { return {p.x * scale_ + offsetX_, p.y * scale_ + offsetY_}; }
    // The visible area in the context's space.
    Rect visibleArea() const;

    // `src` in texture pixels (top-left origin); `tint` multiplies colour and alpha.
    void DrawTexture(Texture& texture, PixelRect src, const Quad& quad, Color tint = {});
    // A sprite placed by a transform (world position, rotation, lossy scale); negative scale flips.
    void DrawSprite(const Sprite& sprite, const Transform& transform, Color tint = {}, bool flipX = false,
                    bool flipY = false);
    void FillRect(Rect rect, Color color);
    // Restricts drawing to a rect of the context's space until PopClip (nested clips intersect).
    void PushClip(Rect rect);
    void PopClip();

    // Internal: made by the renderer. `wholeTarget`: the context covers the whole render target (no
    // smaller viewport), so a copy over its edge is over the target's edge too.
    DrawContext(render_detail::Device& device, const Camera* camera, int width, int height, float scale,
                float offsetX, float offsetY, bool wholeTarget);
    ~DrawContext();
    int drawCalls() const { return drawCalls_; }
    int tiledCopies() const { return tiledCopies_; }
    int keptStretches() const { return keptStretches_; }
    int onceStretches() const { return onceStretches_; }
    int preparedStretches() const { return preparedStretches_; }
    // Opaque fills so far that covered the whole target (planning contexts count them too).
    int coveringFills() const { return coveringFills_; }

    // A smooth scaled copy the software renderer would stretch, as a capture asks for it.
    struct Stretch {
        Texture* texture;
        PixelRect src;
        int w, h;
    };
    // Internal: a planning context draws nothing and lists the stretches its copies would ask for instead
    // (Renderer::PrepareCapture).
    void PlanInto(std::vector<Stretch>* plan) { plan_ = plan; }
    int turnedCopies() const { return turnedCopies_; }
    // Internal: a surveying context draws nothing and lists the copies and fills it would make instead;
    // a redrawing one draws only inside `rects` (target pixels, rows down), ops outside them not at all
    // (dirty_regions.h). `originX/Y`: the context's top-left corner on the target.
    void SurveyInto(std::vector<render_detail::DrawOp>* ops) { survey_ = ops; }
    void RedrawOnly(const std::vector<PixelRect>* rects) { redraw_ = rects; }
    void SetOrigin(int originX, int originY) { originX_ = originX, originY_ = originY; }

private:
    render_detail::Device& device_;
    const Camera* camera_;
    int width_, height_;
    float scale_, offsetX_, offsetY_;
    bool wholeTarget_;
    std::vector<PixelRect> clips_;
    std::vector<Stretch>* plan_ = nullptr;
    std::vector<render_detail::DrawOp>* survey_ = nullptr;
    const std::vector<PixelRect>* redraw_ = nullptr;
    int originX_ = 0, originY_ = 0;
    PixelRect opBounds_;  // the op being drawn, viewport pixels (a redrawing context)
    // The op a copy makes (false when it draws nothing), the same geometry as DrawTexture's.
    bool OpOf(Texture& texture, const PixelRect& src, const Quad& quad, Color tint, render_detail::DrawOp& op) const;
    void ClipOpTo(render_detail::DrawOp& op, PixelRect bounds) const;
    // Lists the op (surveying) or tells whether it is to be drawn (redrawing: it reaches a rect).
    bool Admit(const render_detail::DrawOp& op);
    // Runs `draw` (something that writes the target) once, or once per redrawn rect the op reaches,
    // clipped to it.
    template <typename Draw>
    void Issue(const Draw& draw);
    void RestoreClip();
    // A turned, mirrored or tinted copy by a picture the engine samples (turned_copies.cpp): a kept one, or
    // (when `turnAlways`) one sampled into the scratch; false when the renderer must draw it.
    bool TurnedCopy(Texture& texture, const PixelRect& src, double left, double top, double w, double h, double cx,
                    double cy, double degrees, bool flipX, bool flipY, Color tint, bool turnAlways);
    int drawCalls_ = 0, tiledCopies_ = 0, keptStretches_ = 0, onceStretches_ = 0, preparedStretches_ = 0,
        turnedCopies_ = 0, coveringFills_ = 0;
};

}  // namespace engine
