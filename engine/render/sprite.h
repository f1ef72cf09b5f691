// Sprites: a rect of a texture with a pivot and a pixels-per-unit ratio. The rect is in texture pixels
// (top-left origin, as the texture's memory); the pivot is normalized over the rect with (0, 0) at its
// lower left and (1, 1) at its upper right, like world space (y up). A sprite is `rect.w / pixelsPerUnit`
// world units wide. Art rasterized at a screen density d has pixelsPerUnit = 100 * d, so its world size
// does not depend on the screen.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    TextureRef texture;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::string name;  // the art name ("bath/ball") or a caller's label
    // Art that declares data-anchor: the point of its author's layout (SVG user units, y down) that the
    // pivot sits on, so pieces drawn on one layout can be put back together (a character rig).
    bool hasAnchor = false;
    Vec2 anchor{};

    // Size in world units.
    Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    // The sprite's corners relative to the pivot, in world units: lower-left and upper-right.
    Vec2 minLocal() const { return {-pivot.x * size().x, -pivot.y * size().y}; }
    Vec2 maxLocal() const { return {(1 - pivot.x) * size().x, (1 - pivot.y) * size().y}; }

    // The whole or a part of a texture; rect is clipped to the texture.
    static std::shared_ptr<Sprite> Create(TextureRef texture, PixelRect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
    static std::shared_ptr<Sprite> Create(TextureRef texture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // A sprite made at run time from a picture (the level-end snapshot).
    static std::shared_ptr<Sprite> FromImage(Image image, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                             std::string name = "");
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace engine
