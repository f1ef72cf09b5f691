// ScratchLayer: an erasable cover on an object with a SpriteRenderer.
//
// On first use the layer copies its sprite's pixels as the cover, gives the renderer a texture of its
// own and from then on the renderer shows the cover through the mask: only the rows and columns that
// changed are recomposed and uploaded. The renderer's colour still tints it (colour fades work as usual).
//
// Input: while its object is active, the component enabled and `input` on, and the primary pointer held,
// the layer erases (mode Erase) or restores (mode Restore) a disc of `brushRadius` screen pixels around the
// pointer's world point (main camera), joining successive samples so that a fast drag leaves no gap. A
// new press starts a new stroke; release, input off or disabling ends it.
//
// progress is the erased fraction of the cover's opaque pixels (ScratchMask), exact and O(1).
// Inspect shows enabled, progress, mode ("Erase" / "Restore"), input and brushRadius.
//
// Not here: which tool is dragged over the layer (game/kit), colour fades (engine/tween).
#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scratch/scratch_mask.h"

namespace engine {

class SpriteRenderer;

class ScratchLayer : public Behaviour {
public:
    bool input = true;
    float brushRadius = 50;  // screen pixels

    ScratchLayer();
    const char* TypeName() const override { return "ScratchLayer"; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    float progress() const;
    ScratchMode mode() const { return mask_.mode(); }
    void SetMode(ScratchMode m) { mask_.SetMode(m); }
    // Every cover pixel erased and hidden (progress 1) / every one shown (progress 0).
    void Fill();
    void Clear();

    // Uses `cover` (RGBA) instead of the sprite's pixels; the sprite keeps its size and pivot in the
    // world. For scene builders that make covers at run time, and tests.
    void SetCover(const Image& cover);
    // The sprite renderer that shows the cover (the "card sprite"), or null when there is none.
    SpriteRenderer* cardRenderer() const;

    // Erases or restores at a world point as a pointer sample would (continuing the current stroke).
    void StrokeAtWorld(Vec3 world);
    void EndStroke() { mask_.EndStroke(); }

    const ScratchMask& mask() const { return mask_; }
    ScratchMask& mask() { return mask_; }
    bool ready() const { return ready_; }

private:
    bool EnsureReady();
    void Upload();
    // Cover pixel of a world point (x right, y down), and the brush radius in cover pixels.
    bool WorldToCover(Vec3 world, Vec2& out) const;
    float CoverRadius() const;

    ScratchMask mask_;
    Image cover_;           // the cover picture, RGBA
    SpriteRef shown_;       // the sprite the renderer draws: our own texture, the original's size and pivot
    bool ready_ = false;
    bool triedSetup_ = false;
    bool wasHeld_ = false;
};

}  // namespace engine
