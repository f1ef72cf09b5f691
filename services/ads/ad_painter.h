// Flat vector shapes and text for the ad simulator's screens, drawn through an engine DrawContext (screen
// pixels, origin lower left, y up). Round shapes come from a few white alpha masks made once from
// pixels (disc, star, wedge) and tinted at draw time, so any size and colour costs one copy.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace services {

// The ad screens' text and panel colour.
inline constexpr engine::Color kAdWhite{1, 1, 1, 1};

// The masks, owned by whoever draws (made on the main thread at first use).
struct AdShapeMasks {
    engine::TextureRef disc, star, wedge, white;
    void EnsureMade();
};

class AdPainter {
public:
    AdPainter(engine::DrawContext& ctx, AdShapeMasks& masks, engine::TextSystem* text);

    int width() const { return ctx_.width(); }
    int height() const { return ctx_.height(); }

    void Fill(engine::Rect r, engine::Color c) { ctx_.FillRect(r, c); }
    // Top colour at the rect's top edge to bottom colour at its bottom edge, in horizontal bands.
    void VerticalGradient(engine::Rect r, engine::Color top, engine::Color bottom, int bands = 48);
    void RoundRect(engine::Rect r, float radius, engine::Color c);
    void Disc(engine::Vec2 center, float radius, engine::Color c);
    void Ellipse(engine::Vec2 center, engine::Vec2 radii, float rotationDeg, engine::Color c);
    // A straight stroke from a to b.
    void Bar(engine::Vec2 a, engine::Vec2 b, float thickness, engine::Color c);
    void Star(engine::Vec2 center, float radius, float rotationDeg, engine::Color c);
    // A sun ray: a wedge with its point at `center`, `length` long and `width` wide at its far end.
    void Ray(engine::Vec2 center, float length, float width, float angleDeg, engine::Color c);

    void Text(const std::string& text, engine::Rect r, float size, engine::Color c, bool bold = false,
              engine::TextAlign align = engine::TextAlign::Center);
    // Text with a soft drop shadow below it (headlines over busy artwork).
    void ShadowText(const std::string& text, engine::Rect r, float size, engine::Color c, bool bold = true);

private:
    engine::DrawContext& ctx_;
    AdShapeMasks& masks_;
    engine::TextSystem* text_;
};

}  // namespace services
