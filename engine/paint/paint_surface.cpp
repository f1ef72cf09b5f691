// PaintSurface: the canvas behind a sprite, strokes from the held pointer, changed area into the texture.
// See paint_surface.h for the contract.
#include "engine/paint/paint_surface.h"

#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/paint/paint_controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

// Turns a held pointer into canvas strokes and copies the changed pixels into a texture shown by
// the object's SpriteRenderer. EnsureReady does its set-up once, reading size, pivot and pixels
// from the scene's sprite before Show puts the surface's own sprite in its place. Update then maps
// the pointer to the canvas, sets the brush from the PaintController and strokes through
// StrokeAtWorld, which ends in Render. Between frames, wasOver_ remembers whether the last sample
// was on the surface.
PaintSurface::PaintSurface() {
    FieldGetter("size", [this] { return Json::array({width, height}); });
    Field("layers", &layers);
    Field("paintInsidePicture", &paintInsidePicture);
}

SpriteRenderer* PaintSurface::renderer() const { return gameObject().GetComponent<SpriteRenderer>(); }

void PaintSurface::Awake() { EnsureReady(); }

void PaintSurface::OnDisable() {
    canvas_.EndStroke();
    wasOver_ = false;
}

bool PaintSurface::EnsureReady() {
    if (ready_) return true;
    // Set before the work is done, so the set-up is tried once even when there is no sprite to
    // read.
    ready_ = true;
    // The sprite the scene gave the surface is its picture: its pixels go into layer 1, and the canvas is
    // shown at its place and world size.
    if (SpriteRenderer* r = renderer(); r && r->sprite && r->sprite->texture) {
        const Sprite& s = *r->sprite;
        worldSize_ = s.size();
        pivot_ = s.pivot;
        // A picture given earlier through SetScenePicture wins over the sprite's pixels; size and
        // pivot still come from the sprite.
        if (scenePicture_.Empty()) {
            const Image& src = s.texture->image();
            scenePicture_ = Image(s.rect.w, s.rect.h, 4);
            // Row by row, because the sprite may be a small rectangle of a wider texture. Four
            // bytes per pixel are copied, so the image has to be RGBA.
            for (int y = 0; y < s.rect.h; ++y) std::copy_n(src.At(s.rect.x, s.rect.y + y), size_t(s.rect.w) * 4, scenePicture_.Row(y));
        }
    } else {
        // Without a sprite, 100 canvas pixels make one unit: 512 pixels become 5.12 units.
        worldSize_ = {float(width) / 100.f, float(height) / 100.f};
    }
    Initialise();
    return true;
}

void PaintSurface::Initialise() {
    // One unusable side replaces both: 9000 x 300 becomes 512 x 512.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Log::Warning("paint", "PaintSurface '" + gameObject().name + "': size " + std::to_string(width) + " x " +
                                  std::to_string(height) + " is not usable; using 512 x 512");
        width = height = PaintCanvas::kDefaultSize;
    }
    if (layers < 1) layers = 1;
    ready_ = true;
    canvas_.Reset(width, height, layers);
    if (!scenePicture_.Empty()) canvas_.PutPicture(1, scenePicture_);
    // The area is taken from layer 1, so this has to follow the PutPicture above.
    if (paintInsidePicture) canvas_.SetPaintArea(canvas_.layer(1));
    Show();
    Render();
}

void PaintSurface::Show() {
    const int w = canvas_.width(), h = canvas_.height();
    if (!shown_ || !shown_->texture || shown_->texture->width() != w || shown_->texture->height() != h) {
        TextureRef tex = Texture::Create(w, h);
        tex->name = gameObject().name + " (paint)";
        // The canvas width is fitted to the picture's width: 1024 pixels over 5.12 units give 200
        // pixels per unit. The same figure serves the height.
        const float ppu = worldSize_.x > 0 ? float(w) / worldSize_.x : 100.f;
        shown_ = Sprite::Create(tex, pivot_, ppu);
        shown_->name = gameObject().name;
    }
    // The pending dirty area is dropped because the next lines compose and upload the whole
    // canvas.
    canvas_.TakeDirty();
    canvas_.Composite({0, 0, w, h}, shown_->texture->mutablePixels(), w * 4);
    shown_->texture->MarkDirty({0, 0, w, h});
    if (SpriteRenderer* r = renderer())
        r->sprite = shown_;
    else
        Log::Warning("paint", "PaintSurface '" + gameObject().name + "' has no SpriteRenderer to show it");
}

void PaintSurface::PutPicture(const Image& picture, int layer) {
    // Set-up has to come first; run later, its Reset would replace the layers this picture went
    // into.
    EnsureReady();
    if (layer < 1 || layer > canvas_.layerCount()) {
        Log::Warning("paint", "PaintSurface '" + gameObject().name + "': no layer " + std::to_string(layer));
        return;
    }
    canvas_.PutPicture(layer, picture);
}

void PaintSurface::MergeLayers() {
    EnsureReady();
    canvas_.MergeLayers();
}

void PaintSurface::Render() {
    // Tested before TakeDirty, so the changed area is not taken while there is no texture to
    // receive it.
    if (!shown_ || !shown_->texture) return;
    const PixelRect r = canvas_.TakeDirty();
    if (r.Empty()) return;
    Texture& tex = *shown_->texture;
    // Address of the rectangle's first pixel; the stride stays a full texture row. In a 512-wide
    // texture, (10, 2) starts at byte (2 * 512 + 10) * 4 = 4136.
    uint8_t* dst = tex.mutablePixels() + (size_t(r.y) * size_t(tex.width()) + size_t(r.x)) * 4;
    canvas_.Composite(r, dst, tex.width() * 4);
    tex.MarkDirty(r);
}

const Image& PaintSurface::ActiveLayerPixels() {
    EnsureReady();
    canvas_.EndStroke();  // a stroke in progress belongs in what is saved
    return canvas_.activePixels();
}

bool PaintSurface::WorldToCanvas(Vec3 world, Vec2& out) const {
    if (!shown_) return false;
    const Vec3 local = transform().InverseTransformPoint(world);
    const Vec2 lo = shown_->minLocal(), size = shown_->size();
    if (size.x <= 0 || size.y <= 0) return false;
    float u = (local.x - lo.x) / size.x, v = (local.y - lo.y) / size.y;  // 0..1, v up
    if (const SpriteRenderer* r = renderer()) {
        if (r->flipX) u = 1 - u;
        if (r->flipY) v = 1 - v;
    }
    if (!std::isfinite(u) || !std::isfinite(v)) return false;
    // Canvas rows run downwards while v runs up: on a 512-high canvas v = 0.75 gives y = 128.
    // Points off the picture are not clamped.
    out = {u * float(canvas_.width()), (1 - v) * float(canvas_.height())};
    return true;
}

// False before set-up, when there is no shown sprite. The far edges count as inside, so p.x may
// equal the canvas width.
bool PaintSurface::Contains(Vec3 world) const {
    Vec2 p;
    return WorldToCanvas(world, p) && p.x >= 0 && p.y >= 0 && p.x <= float(canvas_.width()) &&
           p.y <= float(canvas_.height());
}

void PaintSurface::StrokeAtWorld(Vec3 world) {
    EnsureReady();
    Vec2 p;
    // Only an unmappable point is refused. One beyond the edge is still stroked, which Update
    // needs to carry a stroke out to the rim.
    if (!WorldToCanvas(world, p)) return;
    canvas_.StrokeTo(p);
    Render();
}

void PaintSurface::Update() {
    EnsureReady();
    const Input& in = runtime().input;
    if (!in.GetMouseButton(0)) {
        canvas_.EndStroke();
        wasOver_ = false;
        return;
    }
    if (in.GetMouseButtonDown(0)) {  // a new press is a new stroke
        canvas_.EndStroke();
        wasOver_ = false;
    }
    PaintController* pc = PaintController::Find(runtime());
    Camera* cam = Camera::main();
    if (!pc || !cam || !shown_) return;
    const Vec2 screen = in.mousePosition();
    const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    const bool over = Contains(world);
    // The first sample off the surface goes on, to finish the stroke; later ones stop here.
    if (!over && !wasOver_) return;

    // The controller's brush, its radius from screen pixels to canvas pixels.
    const float worldPerPixel = cam->pixelHeight() > 0 ? 2.f * cam->orthographicSize / cam->pixelHeight() : 0.01f;
    const Vec3 s = transform().lossyScale();
    // The brush stays round under uneven scale by using the geometric mean: scales 4 and 1 count
    // as 2.
    const float scale = std::sqrt(std::fabs(s.x * s.y));
    const float canvasPerLocal = shown_->size().x > 0 ? float(canvas_.width()) / shown_->size().x : 0.f;
    if (scale <= 0 || canvasPerLocal <= 0) return;
    canvas_.SetTool(pc->tool);
    canvas_.SetColor(pc->color);
    canvas_.SetHardness(pc->hardness);
    // With orthographicSize 5 and 1000 screen pixels of height, a pixel is 0.01 units, so radius
    // 20 is 0.2 units. At scale 2 and 100 canvas pixels per local unit that gives 10 canvas
    // pixels.
    canvas_.SetRadius(std::max(0.5f, pc->brushRadius * worldPerPixel / scale * canvasPerLocal));
    StrokeAtWorld(world);
    if (!over) canvas_.EndStroke();  // left the surface: the stroke ends at its edge
    wasOver_ = over;
}

}  // namespace engine
