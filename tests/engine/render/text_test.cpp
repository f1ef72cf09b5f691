// Text: real glyph pixels in the requested colour and place, the cache (an unchanged text is rendered once),
// and a clear error for a missing font.
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Counts pixels of a rect (lower-left origin) that differ from `bg`, and their bounding box.
struct Ink {
    int count = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
Ink InkIn(const Image& img, RGBA bg) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            RGBA p = Probe(img, x, y);
            if (Near(p, bg, 8)) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
}

class TextOverlay : public Component, public Drawable {
public:
    std::string text = "Glow Town 123";
    Rect rect{100, 200, 600, 100};
    TextStyle style;
    const char* TypeName() const override { return "TextOverlay"; }
    DrawSpace space() const override { return DrawSpace::ScreenOverlay; }
    void Draw(DrawContext& ctx) override { runtime().Get<TextSystem>().Draw(ctx, text, rect, style); }
};

class TextTest : public RenderFixture {};

}  // namespace

TEST_F(TextTest, RendersGlyphsInColourInsideTheRect) {
    MakeCamera({0, 0, 0, 1});
    auto& t = rt.CreateObject("label").AddComponent<TextOverlay>();
    t.style.size = 48;
    t.style.color = {1, 0.8f, 0, 1};
    Image f = rt.Get<Renderer>().Screenshot();
    Ink ink = InkIn(f, {0, 0, 0, 255});
    ASSERT_GT(ink.count, 500);
    EXPECT_GE(ink.minX, 100);
    EXPECT_LE(ink.maxX, 700);
    EXPECT_GE(ink.minY, 200);
    EXPECT_LE(ink.maxY, 300);
    // Centred: about as much room on the left as on the right.
    EXPECT_NEAR((ink.minX - 100) - (700 - ink.maxX), 0, 12);
    // Fully covered glyph pixels have the text's colour.
    bool foundSolid = false;
    for (int y = ink.minY; y <= ink.maxY && !foundSolid; ++y)
        for (int x = ink.minX; x <= ink.maxX; ++x)
            if (Near(Probe(f, x, y), {255, 204, 0, 255}, 3)) { foundSolid = true; break; }
    EXPECT_TRUE(foundSolid);

    // Left and top alignment move the ink.
    t.style.align = TextAlign::Left;
    t.style.valign = TextVAlign::Top;
    Ink left = InkIn(rt.Get<Renderer>().Screenshot(), {0, 0, 0, 255});
    EXPECT_LT(left.minX, 110);
    EXPECT_GT(left.maxY, 285);
}

TEST_F(TextTest, UnchangedTextIsRenderedOnce) {
    MakeCamera();
    auto& t = rt.CreateObject("coins").AddComponent<TextOverlay>();
    auto& text = rt.Get<TextSystem>();
    for (int i = 0; i < 5; ++i) rt.Get<Renderer>().Render();
    EXPECT_EQ(text.renders(), 1u);
    t.style.color = {1, 0, 0, 0.5f};  // a colour fade costs no render
    rt.Get<Renderer>().Render();
    EXPECT_EQ(text.renders(), 1u);
    for (int i = 0; i < 10; ++i) {  // a counter: one render per new value
        t.text = std::to_string(100 + i);
        rt.Get<Renderer>().Render();
        rt.Get<Renderer>().Render();
    }
    EXPECT_EQ(text.renders(), 11u);
}

// A text that keeps its colour is drawn from a copy with the colour baked in; the pixels must be those of
// the tinted draw, and a fade (a new colour every frame) must not make copies.
TEST_F(TextTest, SteadyColourIsBakedWithTheSamePixelsAndAFadeIsNot) {
    MakeCamera({0.2f, 0.4f, 0.6f, 1});
    auto& t = rt.CreateObject("title").AddComponent<TextOverlay>();
    t.style.size = 60;
    t.style.color = {0.55f, 0.2f, 0.45f, 0.6f};
    auto& text = rt.Get<TextSystem>();
    auto& renderer = rt.Get<Renderer>();
    rt.Frame();
    Image tinted = renderer.Screenshot();
    ASSERT_EQ(text.bakes(), 0u);
    for (int i = 0; i < 5; ++i) rt.Frame();
    Image baked = renderer.Screenshot();
    EXPECT_EQ(text.bakes(), 1u);
    ASSERT_EQ(tinted.pixels.size(), baked.pixels.size());
    int worst = 0, inked = 0;
    for (size_t i = 0; i < tinted.pixels.size(); ++i) worst = std::max(worst, std::abs(int(tinted.pixels[i]) - int(baked.pixels[i])));
    for (int y = 200; y < 300; ++y)
        for (int x = 100; x < 700; ++x) inked += !Near(Probe(baked, x, y), {51, 102, 153, 255}, 8);
    EXPECT_LE(worst, 2);  // the blitter rounds modulation and blending separately
    EXPECT_GT(inked, 500);

    for (int i = 0; i < 10; ++i) {
        t.style.color.a = 0.9f - 0.05f * float(i);
        rt.Frame();
        renderer.Render();
    }
    EXPECT_EQ(text.bakes(), 1u);
    EXPECT_EQ(text.renders(), 1u);
}

TEST_F(TextTest, WrapsAtTheRectWidth) {
    auto& text = rt.Get<TextSystem>();
    Vec2 one = text.Measure("a fairly long line of words that wraps", 32);
    Vec2 wrapped = text.Measure("a fairly long line of words that wraps", 32, 200);
    EXPECT_GT(one.x, 300);
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GT(wrapped.y, one.y * 2);
    EXPECT_GT(text.Measure("多彩", 32).x, 0);  // the font covers the game's Chinese item names? at least no crash
}

TEST_F(TextTest, WorldSpaceTextRenderer) {
    MakeCamera({0, 0, 0, 1});
    auto& o = rt.CreateObject("sign");
    o.transform.localPosition = {-2, 4, 0};
    auto& tr = o.AddComponent<TextRenderer>();
    tr.text = "Bath";
    tr.fontSize = 60;
    tr.color = {1, 1, 1, 1};
    Ink ink = InkIn(rt.Get<Renderer>().Screenshot(), {0, 0, 0, 255});
    ASSERT_GT(ink.count, 100);
    // Centred on world (-2, 4) = screen (340, 1360).
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 340, 6);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 1360, 12);
    Json j;
    tr.Inspect(j);
    EXPECT_EQ(j["text"], "Bath");
}

TEST_F(TextTest, MissingFontIsAClearError) {
    TextSystem& text = rt.Get<TextSystem>();
    std::string err;
    EXPECT_FALSE(text.Open("/no/such/font.ttf", &err));
    EXPECT_NE(err.find("/no/such/font.ttf"), std::string::npos);
    EXPECT_EQ(text.Render("x", 20), nullptr);
    EXPECT_TRUE(text.Open(TextSystem::kDefaultFont, &err)) << err;
    EXPECT_NE(text.Render("x", 20), nullptr);
}
