// ScratchLayer: the cover from the sprite, pointer samples into the mask, changed rows into the texture.
// See scratch_layer.h for the contract.
#include "engine/scratch/scratch_layer.h"

#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

// The mode and progress lambdas compute their values at each read, while input and brushRadius are
// registered by address.
ScratchLayer::ScratchLayer() {
    FieldGetter("progress", [this] { return Json(progress()); });
    FieldGetter("mode", [this] { return Json(mode() == ScratchMode::Erase ? "Erase" : "Restore"); });
    Field("input", &input);
    Field("brushRadius", &brushRadius);
}

void ScratchLayer::Awake() { EnsureReady(); }

// Ending the stroke here keeps a later enable from drawing a line from the old point. With
// wasHeld_ false, a pointer that is still down then counts as a new press in Update.
void ScratchLayer::OnDisable() {
    mask_.EndStroke();
    wasHeld_ = false;
}

SpriteRenderer* ScratchLayer::cardRenderer() const { return gameObject().GetComponent<SpriteRenderer>(); }

float ScratchLayer::progress() const { return ready_ ? mask_.progress() : 0.f; }

void ScratchLayer::Fill() {
    if (!EnsureReady()) return;
    mask_.Fill();
    Upload();
}

void ScratchLayer::Clear() {
    if (!EnsureReady()) return;
    mask_.Clear();
    Upload();
}

// Four channels are required because the mask reads alpha at every fourth byte and Compose steps
// by four. Dropping both flags makes EnsureReady run again even after a failed attempt; its mask
// Reset discards all earlier strokes.
void ScratchLayer::SetCover(const Image& cover) {
    cover_ = cover.channels == 4 ? cover : cover.Converted(4);
    ready_ = false;
    triedSetup_ = false;
    EnsureReady();
}

// Set-up is tried once: after a failure, later calls return false without repeating the warning
// until SetCover clears triedSetup_. cover_ is never written by strokes, so Restore can bring back
// the exact original pixels.
bool ScratchLayer::EnsureReady() {
    if (ready_) return true;
    if (triedSetup_) return false;
    triedSetup_ = true;
    SpriteRenderer* renderer = cardRenderer();
    // A raw pointer into the renderer's sprite, so everything needed from it is read before the
    // renderer is given shown_ at the end.
    const Sprite* original = renderer ? renderer->sprite.get() : nullptr;
    if (cover_.Empty()) {
        if (!original || !original->texture) {
            Log::Warning("scratch", "ScratchLayer on '" + gameObject().name + "' has no sprite to cover with");
            return false;
        }
        // The cover is the sprite's own pixels: its rect of its texture.
        const Image& src = original->texture->image();
        const PixelRect r = original->rect;
        cover_ = Image(r.w, r.h, 4);
        for (int y = 0; y < r.h; ++y) std::copy_n(src.At(r.x, r.y + y), size_t(r.w) * 4, cover_.Row(y));
    }
    if (cover_.Empty()) {
        Log::Warning("scratch", "ScratchLayer on '" + gameObject().name + "' has an empty cover");
        return false;
    }
    mask_.Reset(cover_.width, cover_.height, cover_.pixels.data());
    mask_.TakeDirty();  // the texture starts as the cover itself

    // Our own texture, drawn where the original sprite was, at the same world size and pivot.
    Vec2 pivot{0.5f, 0.5f};
    float ppu = 100;
    std::string name = gameObject().name;
    if (original) {
        pivot = original->pivot;
        // Scaling pixels per unit by the width ratio keeps the world width. A 200 pixel wide
        // sprite at 100 per unit spans 2 units; a 400 pixel cover gets 200 per unit and spans 2 as
        // well.
        ppu = original->rect.w > 0 ? original->pixelsPerUnit * float(cover_.width) / float(original->rect.w)
                                   : original->pixelsPerUnit;
        name = original->name;
    }
    TextureRef texture = Texture::Create(cover_.width, cover_.height, cover_.pixels.data());
    texture->name = name + " (scratch)";
    shown_ = Sprite::Create(texture, pivot, ppu);
    shown_->name = name;
    if (renderer) renderer->sprite = shown_;
    ready_ = true;
    return true;
}

// The early return comes before TakeDirty, so changes stay recorded while there is no texture to
// receive them.
void ScratchLayer::Upload() {
    if (!shown_ || !shown_->texture) return;
    Texture& tex = *shown_->texture;
    const int w = tex.width();
    for (const PixelRect& r : mask_.TakeDirty()) {
        // Compose writes relative to dst but reads cover and mask by absolute position, so dst
        // must be the rectangle's first pixel. In a texture 100 wide, (10, 16) lies at byte (1600
        // + 10) * 4 = 6440.
        uint8_t* dst = tex.mutablePixels() + (size_t(r.y) * size_t(w) + size_t(r.x)) * 4;
        mask_.Compose(cover_.pixels.data(), r, dst, w * 4);
        tex.MarkDirty(r);
    }
}

void ScratchLayer::Update() {
    if (!EnsureReady()) return;
    const Input& in = runtime().input;
    const bool held = in.GetMouseButton(0);
    if (!input || !held) {
        mask_.EndStroke();
        wasHeld_ = held;
        return;
    }
    if (in.GetMouseButtonDown(0) || !wasHeld_) mask_.EndStroke();  // a new press is a new stroke
    wasHeld_ = true;
    Camera* cam = Camera::main();
    // Without a camera the frame adds no sample but leaves the stroke open, so the next sample
    // joins from the last stamped point.
    if (!cam) return;
    const Vec2 screen = in.mousePosition();
    StrokeAtWorld(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

void ScratchLayer::StrokeAtWorld(Vec3 world) {
    if (!EnsureReady()) return;
    Vec2 p;
    if (!WorldToCover(world, p)) return;
    // Set for each sample, since camera zoom or object scale may have changed; an equal radius
    // leaves the join with the previous disc valid.
    mask_.SetRadius(CoverRadius());
    mask_.StrokeTo(p);
    Upload();
}

// Points outside the cover are still returned, so a drag that crosses the edge keeps its path. For
// a 200 x 100 cover at 100 pixels per unit with lo at (-1, -0.5), local (0, 0.25) gives x = 100
// and yUp = 75, hence out = (100, 25).
bool ScratchLayer::WorldToCover(Vec3 world, Vec2& out) const {
    if (!shown_) return false;
    const Vec3 local = transform().InverseTransformPoint(world);
    const Vec2 lo = shown_->minLocal();
    float x = (local.x - lo.x) * shown_->pixelsPerUnit;
    float yUp = (local.y - lo.y) * shown_->pixelsPerUnit;
    const float w = float(cover_.width), h = float(cover_.height);
    if (const SpriteRenderer* r = cardRenderer()) {
        // A flipped sprite is drawn mirrored, so the coordinate is mirrored too and the stroke
        // lands under the pointer.
        if (r->flipX) x = w - x;
        if (r->flipY) yUp = h - yUp;
    }
    if (!std::isfinite(x) || !std::isfinite(yUp)) return false;  // a zero scale: nothing to hit
    out = {x, h - yUp};
    return true;
}

// With brushRadius 50, orthographicSize 5, pixelHeight 1000, scale 2 and 100 pixels per unit: 50 *
// 0.01 / 2 * 100 = 25 cover pixels.
float ScratchLayer::CoverRadius() const {
    // Screen pixels -> world units (main camera) -> the object's local units -> cover pixels.
    const Camera* cam = Camera::main();
    const float worldPerPixel = cam && cam->pixelHeight() > 0 ? 2.f * cam->orthographicSize / cam->pixelHeight() : 0.01f;
    const Vec3 s = transform().lossyScale();
    // The geometric mean gives one radius for uneven scales, for example 2 for (4, 1); the
    // absolute value admits mirrored objects.
    const float scale = std::sqrt(std::fabs(s.x * s.y));
    if (scale <= 0 || !shown_) return 0;
    return brushRadius * worldPerPixel / scale * shown_->pixelsPerUnit;
}

}  // namespace engine
