// SpriteRenderer: one sprite at its object's transform.
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/drawable.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    Field("color", &color);
    FieldGetter("sprite", [this] { return Json(sprite ? sprite->name : std::string()); });
    Field("sortingLayer", &sortingLayerName);
    Field("sortingOrder", &sortingOrder);
    Field("flipX", &flipX);
    Field("flipY", &flipY);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite || !sprite->texture || color.a <= 0) return;
    ctx.DrawSprite(*sprite, transform(), color, flipX, flipY);
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
    if (!sprite) return false;
    // A circle around the pivot that holds the sprite at any rotation: cheap and never culls wrongly.
    const Transform& t = transform();
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    Vec2 lo = sprite->minLocal(), hi = sprite->maxLocal();
    float rx = std::max(std::fabs(lo.x), std::fabs(hi.x)) * std::fabs(s.x);
    float ry = std::max(std::fabs(lo.y), std::fabs(hi.y)) * std::fabs(s.y);
    float r = std::sqrt(rx * rx + ry * ry);
    out = {p.x - r, p.y - r, 2 * r, 2 * r};
    return true;
}

}  // namespace engine
