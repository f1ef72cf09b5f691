// UI pixels through the real renderer (headless software display): images, texts, canvases over world
// sprites and over each other, the pressed scale, the disabled tint, progress fills, nine-slicing and
// scroll-list clipping.
#include <array>
#include <cstdint>

#include "engine/render/render.h"
#include "ui_fixture.h"
#include "tests/support/pixels.h"

using namespace engine;
using namespace uitest;

namespace {

using gt_test::Probe;
using gt_test::RGBA;
// Builds small interfaces on the fixture's canvas, takes a screenshot through the renderer and
// probes single pixels. The canvas centre is at pixel (540, 960) and one canvas unit is one pixel,
// so the expected places are written as the centre plus an offset, with y growing upwards. Most
// probes come in pairs, one just inside an edge and one just outside, so that a wrong size or
// position fails as well as a wrong colour.
bool Near(RGBA a, RGBA b, int tol = 3) {
    // Only red, green and blue are compared; alpha is left out.
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tol) return false;
    return true;
}
std::string Str(RGBA c) {
    return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + ")";
}
// The colour is variadic because its commas would otherwise split it into several macro arguments.
// The image is probed once into got_, so passing Frame() renders only once.
#define EXPECT_PIXEL(img, x, y, ...)                                                    \
    do {                                                                                \
        const RGBA got_ = Probe(img, x, y);                                             \
        EXPECT_TRUE(Near(got_, RGBA{__VA_ARGS__})) << "at " << x << "," << y << ": " << Str(got_); \
    } while (0)

// Makes a one-colour sprite with a centred pivot. Every pixel is four bytes, hence the step of 4.
SpriteRef Solid(int w, int h, RGBA c, const char* name = "solid") {
    Image img(w, h, 4);
    for (size_t i = 0; i < img.pixels.size(); i += 4)
        for (size_t k = 0; k < 4; ++k) img.pixels[i + k] = c[k];
    return Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100, name);
}

class DrawTest : public UiFixture {
protected:
    DrawTest() {
        auto& camObj = rt.CreateObject("Main Camera");
        camObj.tag = "MainCamera";
        camObj.transform.localPosition = {0, 0, -10};
        // Opaque black, so a pixel that nothing has drawn on reads 0,0,0 in the tests.
        camObj.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    }
    // Takes a picture without advancing time, unlike rt.Frame(); anything that changes over time,
    // such as a popup's fade, needs rt.Frame() calls first.
    Image Frame() { return rt.Get<Renderer>().Screenshot(PixelFormat::RGBA32); }
};

}  // namespace

TEST_F(DrawTest, ImageFillsItsRectWithItsColourOrSprite) {
    UiImage& plain = ImageAt("plain", {-200, 0}, {200, 100});
    plain.color = {0, 0, 1, 1};
    UiImage& art = ImageAt("art", {200, 0}, {200, 100});
    art.sprite = Solid(8, 8, {255, 0, 0, 255});
    art.color = {1, 1, 0, 1};  // tints: red x yellow = red
    Image f = Frame();
    EXPECT_PIXEL(f, 540 - 200, 960, 0, 0, 255);
    // The rect spans 100 to either side of its centre and 50 up and down, so 95 and 45 are just
    // inside and 105 is just outside.
    EXPECT_PIXEL(f, 540 - 200 + 95, 960 + 45, 0, 0, 255);
    EXPECT_PIXEL(f, 540 - 200 + 105, 960, 0, 0, 0);
    EXPECT_PIXEL(f, 540 + 200, 960, 255, 0, 0);
    EXPECT_PIXEL(f, 540 + 200, 960 + 55, 0, 0, 0);
    art.color = {1, 1, 1, 0.5f};
    f = Frame();
    // Half-transparent red over black: 255 * 0.5, rounded to 128.
    EXPECT_PIXEL(f, 540 + 200, 960, 128, 0, 0);
}

TEST_F(DrawTest, CanvasesDrawOverWorldSpritesAndBySortingOrder) {
    auto& world = rt.CreateObject("building");
    // Far above both canvas orders, to show that sprite orders do not compete with these canvases.
    world.AddComponent<SpriteRenderer>(Solid(200, 200, {0, 255, 0, 255})).sortingOrder = 1000;
    UiImage& low = ImageAt("low", {0, 0}, {100, 100});
    low.color = {1, 0, 0, 1};
    GameObject& topCanvas = CreateCanvas(rt, "Top", 5);
    auto& hi = CreateUiObject(rt, "hi", &topCanvas.transform);
    RectOf(hi)->sizeDelta = {40, 40};
    hi.AddComponent<UiImage>().color = {0, 0, 1, 1};
    Image f = Frame();
    // The red square reaches 50 from the centre and the blue one 20, so 80, 40 and 0 each show a
    // different layer.
    EXPECT_PIXEL(f, 540 + 80, 960, 0, 255, 0);  // the world sprite where no UI is
    EXPECT_PIXEL(f, 540 + 40, 960, 255, 0, 0);  // the canvas over it
    EXPECT_PIXEL(f, 540, 960, 0, 0, 255);       // the higher canvas over the lower one
    // Raising the fixture's canvas above the other's 5 swaps the two.
    canvas->sortingOrder = 10;
    f = Frame();
    EXPECT_PIXEL(f, 540, 960, 255, 0, 0);
}

TEST_F(DrawTest, TextDrawsGlyphsInItsColourInsideItsRect) {
    auto& o = Element("money", {0, 0}, {600, 100});
    UiText& t = o.AddComponent<UiText>("12345");
    t.fontSize = 60;
    t.color = {1, 0.8f, 0, 1};
    Image f = Frame();
    int ink = 0, solid = 0, outside = 0;
    for (int y = 0; y < f.height; y += 1)
        for (int x = 0; x < f.width; x += 1) {
            const RGBA p = Probe(f, x, y);
            if (Near(p, {0, 0, 0, 255}, 8)) continue;
            // The 600 x 100 rect around the centre, in pixels: x from 240 to 840 and y from 910 to
            // 1010.
            const bool in = x >= 240 && x < 840 && y >= 910 && y < 1010;
            (in ? ink : outside) += 1;
            // Counts pixels of the full text colour, where 0.8 of 255 is 204; the softer edge
            // pixels count only as ink.
            solid += Near(p, {255, 204, 0, 255}, 4);
        }
    EXPECT_GT(ink, 800);
    EXPECT_GT(solid, 100);
    EXPECT_EQ(outside, 0);
    t.text = "";
    f = Frame();
    EXPECT_PIXEL(f, 540, 960, 0, 0, 0);
}

TEST_F(DrawTest, PressedButtonDrawsSmallerAndDisabledOneTinted) {
    Button& b = ButtonAt("next", {0, 0}, {400, 200});
    b.gameObject().GetComponent<UiImage>()->color = {1, 1, 1, 1};
    // Half of 400 is 200, and 90 % of that is 180: 195 falls outside the pressed button, while 175
    // is still on it.
    const int edgeX = 540 + 195;  // inside the rect, outside 90 % of it
    EXPECT_PIXEL(Frame(), edgeX, 960, 255, 255, 255);
    Press(Screen({0, 0}));
    EXPECT_PIXEL(Frame(), edgeX, 960, 0, 0, 0);
    EXPECT_PIXEL(Frame(), 540 + 175, 960, 255, 255, 255);
    Release(Screen({0, 0}));
    EXPECT_PIXEL(Frame(), edgeX, 960, 255, 255, 255);
    EXPECT_EQ(b.transform().localScale, Vec3(1, 1, 1));  // a drawing effect only

    b.interactable = false;
    const RGBA tinted = Probe(Frame(), 540, 960);
    // The tint is held to a band, not an exact shade: clearly darker than white, yet not black.
    EXPECT_LT(tinted[0], 210);
    EXPECT_GT(tinted[0], 60);
}

TEST_F(DrawTest, ProgressBarFillsItsShareFromTheLeft) {
    auto& bar = Element("Progressor", {0, 0}, {400, 40});
    bar.AddComponent<UiImage>().color = {0.2f, 0.2f, 0.2f, 1};
    // The fill has no size of its own; the extent drawn comes from the bar's value.
    auto& fill = Element("Fill", {0, 0}, {0, 0}, &bar.transform);
    fill.AddComponent<UiImage>().color = {0, 1, 0, 1};
    ProgressBar& pb = bar.AddComponent<ProgressBar>();
    pb.fillRect = RectOf(fill);
    pb.SetValue(0.25f);
    Image f = Frame();
    // A quarter of 400 is 100, so 50 from the left edge is filled and 150 still shows the bar,
    // whose 0.2 grey is 51. At 0.9 the fill reaches 360.
    EXPECT_PIXEL(f, 540 - 200 + 50, 960, 0, 255, 0);
    EXPECT_PIXEL(f, 540 - 200 + 150, 960, 51, 51, 51);
    pb.SetValue(0.9f);
    f = Frame();
    EXPECT_PIXEL(f, 540 - 200 + 350, 960, 0, 255, 0);
}

TEST_F(DrawTest, SlicedImageKeepsItsCornersWhileTheMiddleStretches) {
    // A 30 x 30 sprite: a 10-pixel red frame around a white middle.
    Image img(30, 30, 4);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
            uint8_t* p = img.At(x, y);
            p[0] = 255;
            // Red stays full everywhere, so clearing green and blue gives the red frame and
            // leaving them gives the white middle.
            p[1] = p[2] = frame ? 0 : 255;
            p[3] = 255;
        }
    UiImage& panel = ImageAt("panel", {0, 0}, {600, 300});
    panel.sprite = Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100, "ui/panel");
    panel.type = ImageType::Sliced;
    panel.border = {10, 10, 10, 10};
    Image f = Frame();
    EXPECT_PIXEL(f, 540 - 300 + 5, 960, 255, 0, 0);    // left border: 10 units wide
    EXPECT_PIXEL(f, 540 - 300 + 15, 960, 255, 255, 255);
    EXPECT_PIXEL(f, 540, 960 + 150 - 5, 255, 0, 0);    // top border
    EXPECT_PIXEL(f, 540, 960 + 150 - 15, 255, 255, 255);
    panel.type = ImageType::Simple;  // stretched: the frame grows with the rect
    f = Frame();
    // The 30-pixel sprite is now stretched 20 times across, so its 10-pixel frame covers 200 units
    // and the pixel that was white turns red.
    EXPECT_PIXEL(f, 540 - 300 + 15, 960, 255, 0, 0);
}

TEST_F(DrawTest, ScrollListClipsItsContentToTheViewport) {
    auto& list = Element("Rect", {0, 0}, {400, 300});
    ScrollList& sc = list.AddComponent<ScrollList>();
    auto& content = Element("Content", {0, 0}, {400, 1000}, &list.transform);
    content.AddComponent<UiImage>().color = {1, 0, 1, 1};
    sc.content = RectOf(content);
    Image f = Frame();
    // The viewport reaches 150 above the centre and the content 500, so at 160 only clipping can
    // hide the content.
    EXPECT_PIXEL(f, 540, 960 + 140, 255, 0, 255);
    EXPECT_PIXEL(f, 540, 960 + 160, 0, 0, 0);
    sc.clip = false;
    f = Frame();
    EXPECT_PIXEL(f, 540, 960 + 160, 255, 0, 255);
}

TEST_F(DrawTest, PopupFadesInOverItsBackdrop) {
    ui().RegisterPopup("End", [this](GameObject& root, Popup&) {
        auto& panel = CreateUiObject(rt, "Panel", &root.transform);
        RectOf(panel)->sizeDelta = {400, 400};
        panel.AddComponent<UiImage>().color = {1, 1, 1, 1};
    });
    ui().ShowPopup("End");
    rt.Frame();
    const RGBA early = Probe(Frame(), 540, 960);
    // Fifteen more frames let the fade finish before the second picture.
    for (int i = 0; i < 15; ++i) rt.Frame();
    Image f = Frame();
    EXPECT_PIXEL(f, 540, 960, 255, 255, 255);
    EXPECT_LT(early[0], 250);  // still fading in
    EXPECT_GT(early[0], 0);
    EXPECT_PIXEL(f, 100, 100, 0, 0, 0);  // the dark backdrop over a black screen
}

TEST_F(DrawTest, CameraSpaceCanvasDrawsInItsCameraSortedWithTheSprites) {
    // The fixture's own canvas is switched off, leaving only the one made here.
    canvasObj->SetActive(false);
    GameObject& go = CreateCanvas(rt, "WorldUi");
    Canvas* c = go.GetComponent<Canvas>();
    c->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    c->sortingOrder = 5;
    auto& e = CreateUiObject(rt, "label", &go.transform);
    RectOf(e)->sizeDelta = {100, 100};
    // The label covers 150 to 250 to the right of the centre. The sprite at 2.5 world units lands
    // at 250 and is 20 wide, so it overlaps the label's right edge.
    RectOf(e)->SetAnchoredPosition({200, 0});
    e.AddComponent<UiImage>().color = {1, 0, 0, 1};
    auto& front = rt.CreateObject("front sprite");
    front.transform.localPosition = {2.5f, 0, 0};
    front.AddComponent<SpriteRenderer>(Solid(20, 100, {0, 255, 0, 255})).sortingOrder = 10;
    rt.Frame();
    Image f = Frame();
    // Red where only the label is; the last probe, at 300, lies beyond both.
    EXPECT_PIXEL(f, 540 + 170, 960, 255, 0, 0);
    EXPECT_PIXEL(f, 540 + 250, 960, 0, 255, 0);  // a sprite of a higher order covers the canvas
    EXPECT_PIXEL(f, 540 + 300, 960, 0, 0, 0);
}

TEST_F(DrawTest, CameraSpaceCanvasDrawsItsTexts) {
    canvasObj->SetActive(false);
    GameObject& go = CreateCanvas(rt, "WorldUi");
    go.GetComponent<Canvas>()->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    auto& e = CreateUiObject(rt, "price", &go.transform);
    RectOf(e)->sizeDelta = {400, 100};
    UiText& t = e.AddComponent<UiText>("300");
    t.fontSize = 60;
    t.color = {1, 1, 1, 1};
    rt.Frame();
    Image f = Frame();
    int ink = 0;
    // Scans the text's full width and slightly more than its height, adding 1 for each nearly
    // white pixel.
    for (int y = 900; y < 1020; ++y)
        for (int x = 340; x < 740; ++x) ink += Near(Probe(f, x, y), {255, 255, 255, 255}, 8);
    EXPECT_GT(ink, 300) << "a text of 60 canvas units is drawn 60 pixels high, in world units or not";
}
