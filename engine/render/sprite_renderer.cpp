// SpriteRenderer: one sprite at its object's transform.
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/drawable.h"

namespace engine {

// The pointers let the named fields reach the members themselves, while the sprite goes through a
// getter that yields its name, or an empty string when none is set.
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
    // The side farther from the pivot counts on each axis, and fabs keeps mirrored scales
    // positive. With lo (-1, -2), hi (3, 4) and scale (-1, 1), rx is 3, ry is 4 and r is 5, so the
    // box is 10 by 10 around p.
    float rx = std::max(std::fabs(lo.x), std::fabs(hi.x)) * std::fabs(s.x);
    float ry = std::max(std::fabs(lo.y), std::fabs(hi.y)) * std::fabs(s.y);
    float r = std::sqrt(rx * rx + ry * ry);
    out = {p.x - r, p.y - r, 2 * r, 2 * r};
    return true;
}

bool SpriteRenderer::SpriteBox(Rect& out) const {
    if (!sprite) return false;
    const Vec2 lo = sprite->minLocal(), hi = sprite->maxLocal();
    const Vec3 corners[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3 w = transform().TransformPoint(corners[i]);
        // The first corner seeds all four limits; starting from the zeros would stretch the box to
        // the world origin. Under rotation any corner can be the outermost, so all four are
        // tested.
        if (i == 0 || w.x < x0) x0 = w.x;
        if (i == 0 || w.y < y0) y0 = w.y;
        if (i == 0 || w.x > x1) x1 = w.x;
        if (i == 0 || w.y > y1) y1 = w.y;
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace engine
