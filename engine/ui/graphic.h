// Graphics: what a UI element shows. One graphic per object (the first one counts); it fills the
// object's rect. The ray caster hits graphics whose raycastTarget is set, whatever their alpha, so an
// invisible image can still catch touches (a modal backdrop, a transparent hit area).
//
//   UiImage (automation type "Image"): a sprite stretched over the rect (Simple), or nine-sliced with
//     fixed corners (Sliced, border in sprite pixels); no sprite draws a plain rect of `color`.
//   UiText (automation type "Text"): a text aligned in the rect through the render module's text system
//     and its cache; fontSize is in canvas units.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace engine {

class DrawContext;
struct UiDrawState;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    virtual void DrawGraphic(DrawContext& ctx, const UiDrawState& state) = 0;
};

enum class ImageType { Simple = 0, Sliced = 1 };

// Nine-slice border in sprite pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class UiImage : public Graphic {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    SliceBorder border;
    bool preserveAspect = false;

    UiImage();
    explicit UiImage(SpriteRef s) : UiImage() { sprite = std::move(s); }
    const char* TypeName() const override { return "Image"; }
    void Inspect(Json& out) const override;

    // Sizes the rect to the sprite's authored size (canvas units are reference pixels: 100 per world unit).
    void SetNativeSize();
    void DrawGraphic(DrawContext& ctx, const UiDrawState& state) override;
};

class UiText : public Graphic {
public:
    std::string text;
    float fontSize = 40;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
    bool bold = false;

    UiText();
    explicit UiText(std::string t) : UiText() { text = std::move(t); }
    const char* TypeName() const override { return "Text"; }

    void DrawGraphic(DrawContext& ctx, const UiDrawState& state) override;
};

}  // namespace engine
