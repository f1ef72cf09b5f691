// Sprite construction.
#include "engine/render/sprite.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Builds sprites from a whole texture, part of one or a fresh image, all ending in this overload,
// which clips the rect and takes the texture's name.
std::shared_ptr<Sprite> Sprite::Create(TextureRef texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit) {
    assert(texture && "Sprite::Create: null texture");
    assert(pixelsPerUnit > 0 && "Sprite::Create: pixelsPerUnit must be positive");
    auto s = std::make_shared<Sprite>();
    int x0 = std::clamp(rect.x, 0, texture->width()), y0 = std::clamp(rect.y, 0, texture->height());
    // Both edges are clamped before the size is taken: x -10 with w 50 on a 100-wide texture gives
    // x 0, w 40.
    int x1 = std::clamp(rect.x + rect.w, 0, texture->width()), y1 = std::clamp(rect.y + rect.h, 0, texture->height());
    s->rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    s->texture = std::move(texture);
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    // Read through the sprite, since the parameter was moved from above.
    s->name = s->texture->name;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(TextureRef texture, Vec2 pivot, float pixelsPerUnit) {
    // Tolerates null so the other overload's assert reports it.
    PixelRect all{0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
    return Create(std::move(texture), all, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::FromImage(Image image, Vec2 pivot, float pixelsPerUnit, std::string name) {
    auto tex = Texture::FromImage(std::move(image));
    tex->name = name;
    auto s = Create(std::move(tex), pivot, pixelsPerUnit);
    s->name = std::move(name);
    return s;
}

}  // namespace engine
