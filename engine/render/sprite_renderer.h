// SpriteRenderer: draws its sprite at its object's transform, tinted by `color` (straight alpha), with
// optional flips, in the sorting layer and order it names. Inspect shows color, sprite (art name),
// sortingLayer, sortingOrder and enabled.
#pragma once

#include "engine/core/object.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Component, public Drawable {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;

    SpriteRenderer();
    explicit SpriteRenderer(SpriteRef s) : SpriteRenderer() { sprite = std::move(s); }
    const char* TypeName() const override { return "SpriteRenderer"; }

    void Draw(DrawContext& ctx) override;
    bool WorldBounds(Rect& out) const override;  // loose: a circle that holds the sprite at any rotation
    // The exact world-space box of the drawn sprite (its four corners through the transform); what
    // automation reports as the object's rect and screen point.
    bool SpriteBox(Rect& out) const;
    BoundsKind Bounds(Rect& out) const override { return SpriteBox(out) ? BoundsKind::Sprite : BoundsKind::None; }
};

}  // namespace engine
