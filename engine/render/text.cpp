// Text rendering with SDL_ttf and the per-string texture cache (text.h).
#include "engine/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/sprite.h"

namespace engine {

struct TextSystem::FontHandle {
    TTF_Font* font = nullptr;
};

namespace {
// Entries not drawn for this many frames are dropped (about 5 s at 60 fps).
constexpr uint64_t kEvictAfterFrames = 300;

std::string Key(const std::string& text, int size, int wrap, TextAlign align, bool bold) {
    std::string k = text;
    k += '\x1f';
    k += std::to_string(size) + ',' + std::to_string(wrap) + ',' + std::to_string(int(align)) + (bold ? ",b" : ",r");
    return k;
}

// A tint must stay the same for this many frames before it is baked into a copy.
constexpr uint64_t kFramesBeforeBake = 3;

// Equal as the renderer sees them: 8 bits a channel.
bool SameColor(Color a, Color b) {
    for (float Color::*c : {&Color::r, &Color::g, &Color::b, &Color::a})
        if (Color::Byte(a.*c) != Color::Byte(b.*c)) return false;
    return true;
}

// The smallest rect holding every pixel with any alpha (empty when there is none).
PixelRect InkOf(const Image& img) {
    int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* row = img.Row(y);
        int first = -1, last = -1;
        for (int x = 0; x < img.width; ++x)
            if (row[size_t(x) * 4 + 3]) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// White glyphs with `tint` applied as the blitter's modulation does it (v * m / 255 per channel), so a
// baked copy draws what the tinted white one draws (within two levels: the blitter rounds modulation
// and blending separately).
TextureRef Baked(const Texture& white, Color tint) {
    Image img = white.image();
    const unsigned m[4] = {Color::Byte(tint.r), Color::Byte(tint.g), Color::Byte(tint.b), Color::Byte(tint.a)};
    for (size_t i = 0; i < img.pixels.size(); i += 4)
        for (size_t c = 0; c < 4; ++c) img.pixels[i + c] = uint8_t(img.pixels[i + c] * m[c] / 255u);
    TextureRef t = Texture::FromImage(std::move(img));
    t->name = "text";
    t->smooth = white.smooth;
    t->releaseCpuCopyWhenUploaded = true;
    return t;
}
}  // namespace

TextSystem::TextSystem(Runtime& runtime) : runtime_(runtime) {}

TextSystem::~TextSystem() {
    for (auto& [size, f] : fonts_) {
        if (f->font) TTF_CloseFont(f->font);
        delete f;
    }
    if (ttfHeld_) TTF_Quit();
}

bool TextSystem::Open(const std::string& fontPath, std::string* error) {
    auto fail = [&](const std::string& msg) {
        // A font setting that does not work switches text off (clearly logged) rather than quietly using
        // another font.
        failed_ = true;
        triedDefault_ = true;
        fontPath_.clear();
        for (auto& [size, f] : fonts_) {
            if (f->font) TTF_CloseFont(f->font);
            delete f;
        }
        fonts_.clear();
        cache_.clear();
        Log::Warning("render", msg);
        if (error) *error = msg;
        return false;
    };
    if (!ttfHeld_) {
        // SDL_ttf counts its users: each TextSystem holds one reference and gives it back when it dies.
        if (TTF_Init() != 0) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        ttfHeld_ = true;
    }
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 16);
    if (!probe) return fail("font file unusable: " + fontPath + " (" + TTF_GetError() + ")");
    TTF_CloseFont(probe);
    for (auto& [size, f] : fonts_) {
        if (f->font) TTF_CloseFont(f->font);
        delete f;
    }
    fonts_.clear();
    cache_.clear();
    fontPath_ = fontPath;
    failed_ = false;
    warnedOff_ = false;
    return true;
}

bool TextSystem::ready() {
    if (fontPath_.empty() && !triedDefault_) {
        triedDefault_ = true;
        Open(kDefaultFont);
    }
    if (failed_ && !warnedOff_) {
        warnedOff_ = true;
        Log::Warning("render", "no usable font: texts are not drawn");
    }
    return !fontPath_.empty() && !failed_;
}

TextSystem::FontHandle* TextSystem::FontFor(int pixelSize) {
    if (!ready()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    auto* h = new FontHandle();
    h->font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!h->font) Log::Warning("render", "cannot open " + fontPath_ + " at size " + std::to_string(pixelSize));
    fonts_[pixelSize] = h;
    return h;
}

const TextBlock* TextSystem::Render(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align, bool bold) {
    Entry* e = Find(utf8, pixelSize, wrapWidth, align, bold);
    return e ? &e->block : nullptr;
}

TextSystem::Entry* TextSystem::Find(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align, bool bold) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    const std::string key = Key(utf8, pixelSize, wrapWidth, align, bold);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsedFrame = runtime_.time.frameCount;
        return &it->second;
    }
    FontHandle* f = FontFor(pixelSize);
    if (!f || !f->font) return nullptr;
    TTF_SetFontStyle(f->font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(f->font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                     : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                  : TTF_WRAPPED_ALIGN_RIGHT);
    // White glyphs: the colour is a tint at draw time, so colour changes never re-render.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f->font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                    Uint32(std::max(wrapWidth, 0)));
    if (!s) {
        Log::Warning("render", std::string("cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    SDL_LockSurface(rgba);
    auto tex = Texture::Create(rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch);
    SDL_UnlockSurface(rgba);
    Entry e;
    e.block = {tex, rgba->w, rgba->h, InkOf(tex->image())};
    e.lastUsedFrame = runtime_.time.frameCount;
    SDL_FreeSurface(rgba);
    tex->name = "text";
    tex->releaseCpuCopyWhenUploaded = true;  // drawn only; Baked reads it back if it needs the pixels
    ++renders_;
    auto [pos, inserted] = cache_.emplace(key, std::move(e));
    return &pos->second;
}

Vec2 TextSystem::Measure(const std::string& utf8, int pixelSize, int wrapWidth, bool bold) {
    const TextBlock* b = Render(utf8, pixelSize, wrapWidth, TextAlign::Left, bold);
    return b ? Vec2{float(b->width), float(b->height)} : Vec2{0, 0};
}

void TextSystem::Draw(DrawContext& ctx, const std::string& utf8, Rect rect, const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0) return;
    const float ppu = ctx.pixelsPerUnit();
    const int px = int(std::lround(style.size * ppu));
    const int wrap = style.wrap && rect.w > 0 ? int(std::floor(rect.w * ppu)) : 0;
    Entry* e = Find(utf8, px, wrap, style.align, style.bold);
    if (!e || e->block.ink.Empty()) return;
    const TextBlock* b = &e->block;
    const float bw = b->width / ppu, bh = b->height / ppu;
    float x = rect.x, y = rect.y;
    if (style.align == TextAlign::Center) x += (rect.w - bw) / 2;
    if (style.align == TextAlign::Right) x += rect.w - bw;
    if (style.valign == TextVAlign::Middle) y += (rect.h - bh) / 2;
    if (style.valign == TextVAlign::Top) y += rect.h - bh;
    // Snap to whole target pixels so glyphs copy 1:1 (blurry text is the first thing players notice).
    Vec2 p = ctx.ToPixels({x, y});
    x += (std::round(p.x) - p.x) / ppu;
    y += (std::round(p.y) - p.y) / ppu;
    // Only the inked part is copied; texture rows run down, the context's y runs up.
    const PixelRect& ink = b->ink;
    Quad q;
    q.position = {x + ink.x / ppu, y + (b->height - ink.y - ink.h) / ppu};
    q.size = {ink.w / ppu, ink.h / ppu};
    q.pivot = {0, 0};
    Texture* texture = b->texture.get();
    Color tint = style.color;
    const uint64_t now = runtime_.time.frameCount;
    if (!SameColor(tint, e->lastTint)) {
        e->lastTint = tint;
        e->tintSinceFrame = now;
    }
    if (!SameColor(tint, Color{1, 1, 1, 1}) && now - e->tintSinceFrame >= kFramesBeforeBake) {
        if (!e->baked || !SameColor(e->bakedTint, tint)) {
            e->baked = Baked(*b->texture, tint);
            e->bakedTint = tint;
            ++bakes_;
        }
        texture = e->baked.get();
        tint = {1, 1, 1, 1};
    }
    ctx.DrawTexture(*texture, ink, q, tint);
}

void TextSystem::EndOfFrame() {
    const uint64_t now = runtime_.time.frameCount;
    if (now % 60 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();)
        it = now - it->second.lastUsedFrame > kEvictAfterFrames ? cache_.erase(it) : std::next(it);
}

// ---- TextRenderer -----------------------------------------------------------------------------------

TextRenderer::TextRenderer() {
    Field("text", &text);
    Field("fontSize", &fontSize);
    Field("color", &color);
    Field("sortingLayer", &sortingLayerName);
    Field("sortingOrder", &sortingOrder);
}

void TextRenderer::Draw(DrawContext& ctx) {
    if (text.empty()) return;
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
    TextStyle style;
    style.size = fontSize / 100.f * std::fabs(s.y);
    style.color = color;
    style.align = align;
    style.valign = valign;
    style.wrap = rectSize.x > 0;
    Rect r{p.x - rectSize.x * std::fabs(s.x) / 2, p.y - rectSize.y * std::fabs(s.y) / 2, rectSize.x * std::fabs(s.x),
           rectSize.y * std::fabs(s.y)};
    runtime().Get<TextSystem>().Draw(ctx, text, r, style);
}

bool TextRenderer::WorldBounds(Rect& out) const { return false; }

}  // namespace engine
