// Text: SDL_ttf with one font file (DejaVu Sans by default; the path is a setting). A block of text is
// rendered once, in white, into a texture cached by (text, pixel size, wrap width, alignment, bold), and
// tinted at draw time, so an unchanged text costs one cached draw per frame, a colour fade costs nothing
// extra, and a counter that changes every frame costs one small line render when it changes. Entries not
// drawn for a few seconds are evicted.
//
// Drawing cost: only the block's inked rows and columns are copied (wrapped blocks are as wide as the
// wrap), and a text that keeps one colour for a few frames is drawn from a copy with the colour baked
// in: a tinted copy costs the software renderer about five times a plain one.
//
// SDL_ttf is not thread-safe: text is rendered on the main thread only.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/drawable.h"
#include "engine/render/texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 36;  // glyph size in the context's units (screen pixels for overlays, world units in a camera)
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;   // wrap at the rect's width
    bool bold = false;  // synthesized by SDL_ttf from the regular face
};

struct TextBlock {
    TextureRef texture;  // white glyphs, straight alpha
    int width = 0, height = 0;
    PixelRect ink;       // the part of the texture with any glyph pixel (empty: none)
};

class TextSystem : public Service {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit TextSystem(Runtime& runtime);
    ~TextSystem() override;

    // Opens the font file; false with a message naming the path when it cannot be used. The app calls it
    // at start so a missing font is a clear start-up error. Without a call the default path is tried on
    // first use (and a failure is logged once).
    bool Open(const std::string& fontPath, std::string* error = nullptr);
    bool ready();
    const std::string& fontPath() const { return fontPath_; }

    // The rendered block (cached). wrapWidth 0: one line per '\n'. Null for empty text or no font.
    const TextBlock* Render(const std::string& utf8, int pixelSize, int wrapWidth = 0,
                            TextAlign align = TextAlign::Left, bool bold = false);
    // The size in pixels the text would take.
    Vec2 Measure(const std::string& utf8, int pixelSize, int wrapWidth = 0, bool bold = false);

    // Draws `utf8` aligned inside `rect` (the context's space).
    void Draw(DrawContext& ctx, const std::string& utf8, Rect rect, const TextStyle& style);

    // Cache statistics (tests check that an unchanged text is not rendered again).
    size_t cacheEntries() const { return cache_.size(); }
    uint64_t renders() const { return renders_; }
    uint64_t bakes() const { return bakes_; }

    void EndOfFrame() override;

private:
    struct FontHandle;
    struct Entry {
        TextBlock block;
        uint64_t lastUsedFrame = 0;
        // The tint of the last draws and how many frames in a row it has been drawn with it; a steady
        // tint gets a baked copy (a fade keeps the white texture and costs no copies).
        Color lastTint{1, 1, 1, 1};
        uint64_t tintSinceFrame = 0;
        TextureRef baked;
        Color bakedTint{1, 1, 1, 1};
    };
    Entry* Find(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align, bool bold);
    FontHandle* FontFor(int pixelSize);

    Runtime& runtime_;
    std::string fontPath_;
    bool triedDefault_ = false, failed_ = false, ttfHeld_ = false, warnedOff_ = false;
    std::unordered_map<int, FontHandle*> fonts_;
    std::unordered_map<std::string, Entry> cache_;
    uint64_t renders_ = 0;
    uint64_t bakes_ = 0;
    uint64_t frame_ = 0;
};

// A text drawn in world space (labels on scene objects). fontSize is in reference pixels of the authored
// layout (100 per world unit); rectSize is the box in world units the text is aligned in (0: no wrap).
class TextRenderer : public Component, public Drawable {
public:
    std::string text;
    float fontSize = 48;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    Vec2 rectSize{0, 0};

    TextRenderer();
    const char* TypeName() const override { return "TextRenderer"; }
    void Draw(DrawContext& ctx) override;
    bool WorldBounds(Rect& out) const override;
};

}  // namespace engine
