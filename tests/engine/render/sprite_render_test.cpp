// Sprites through the whole renderer, checked by pixel probes on the software renderer: draw order,
// blending, the camera's world-to-screen mapping, targets, flips/rotation/pivot, visibility rules.
#include <cmath>

#include "engine/render/device.h"
#include "engine/render/packed_pixels.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

const RGBA kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

class SpriteRenderTest : public RenderFixture {};

}  // namespace

TEST_F(SpriteRenderTest, DrawOrderDecidesWhichColourWins) {
    struct Case {
        const char* what;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        bool aWins;  // B is always created after A
    };
    const Case cases[] = {
        {"all equal: created later is in front", "Default", 0, 0, "Default", 0, 0, false},
        {"higher sorting order", "Default", 3, 0, "Default", 0, 0, true},
        {"higher sorting order (B)", "Default", -1, 0, "Default", 0, 0, false},
        {"sorting layer beats order", "Foreground", 0, 0, "Default", 100, 0, true},
        {"PetBack over PetForward (the yard's nearer pet)", "PetBack", 0, 0, "PetForward", 5, 0, true},
        {"smaller z is in front", "Default", 0, -1, "Default", 0, 0, true},
        {"order beats z", "Default", 0, 5, "Default", -1, -5, true},
    };
    MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& a = MakeSprite("A", Solid(40, 40, kRed), {0, 0, c.zA}, c.layerA, c.orderA);
        auto& b = MakeSprite("B", Solid(40, 40, kGreen), {0, 0, c.zB}, c.layerB, c.orderB);
        Image img = Frame();
        RGBA centre = Probe(img, 540, 960);
        EXPECT_EQ(Str(centre), Str(c.aWins ? kRed : kGreen));
        // Physics' front-most rule must agree with the picture.
        EXPECT_EQ(DrawnInFront(a.gameObject(), b.gameObject()), c.aWins);
        rt.DestroyImmediate(a.gameObject());
        rt.DestroyImmediate(b.gameObject());
    }
}

TEST_F(SpriteRenderTest, AlphaAndColourModulationBlend) {
    MakeCamera({0, 0, 0, 1});
    MakeSprite("base", Solid(100, 100, kRed), {0, 0, 0}, "Default", 0);
    auto& half = MakeSprite("half", Solid(100, 100, kGreen), {0, 0, 0}, "Default", 1);
    half.color = {1, 1, 1, 0.5f};
    Image img = Frame();
    EXPECT_TRUE(Near(Probe(img, 540, 960), {128, 128, 0, 255})) << Str(Probe(img, 540, 960));

    // A tint multiplies the texture's colour.
    half.color = {0.5f, 0.5f, 1, 1};
    img = Frame();
    EXPECT_TRUE(Near(Probe(img, 540, 960), {0, 128, 0, 255})) << Str(Probe(img, 540, 960));

    // Texture alpha blends like colour alpha.
    half.color = {1, 1, 1, 1};
    half.sprite = Solid(100, 100, {0, 0, 255, 64});
    img = Frame();
    EXPECT_TRUE(Near(Probe(img, 540, 960), {191, 0, 64, 255}, 3)) << Str(Probe(img, 540, 960));

    // Fully transparent colour draws nothing.
    half.color = {1, 1, 1, 0};
    img = Frame();
    EXPECT_EQ(Str(Probe(img, 540, 960)), Str(kRed));
}

TEST_F(SpriteRenderTest, CameraMapsWorldToScreenAsTheLayoutSays) {
    // 1080 x 1920, orthographic size 9.6: 100 px per world unit, origin lower left, y up.
    Camera& cam = MakeCamera();
    struct Case {
        Vec3 camPos;
        float ortho;
        Vec2 world;
    };
    const Case cases[] = {
        {{0, 0, -10}, 9.6f, {0, 0}},   {{0, 0, -10}, 9.6f, {2, 3}},     {{0, 0, -10}, 9.6f, {-5, -9}},
        {{1, 2, -10}, 9.6f, {1.5f, 2}}, {{0, 0, -10}, 4.8f, {1, -2}},   {{-3, 4, -10}, 19.2f, {-1, 0}},
    };
    auto& dot = MakeSprite("dot", Solid(10, 10, kRed), {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.world.x) + "," + std::to_string(c.world.y) + " ortho " + std::to_string(c.ortho));
        cam.transform().localPosition = c.camPos;
        cam.orthographicSize = c.ortho;
        dot.transform().localPosition = {c.world.x, c.world.y, 0};
        Vec3 expect = cam.WorldToScreenPoint({c.world.x, c.world.y, 0});
        // Independent of the core maths: the layout rule itself.
        const float ppu = 1920 / (2 * c.ortho);
        EXPECT_NEAR(expect.x, 540 + (c.world.x - c.camPos.x) * ppu, 0.01);
        EXPECT_NEAR(expect.y, 960 + (c.world.y - c.camPos.y) * ppu, 0.01);
        Image img = Frame();
        const int x = int(std::floor(expect.x)), y = int(std::floor(expect.y));
        EXPECT_EQ(Str(Probe(img, x, y)), Str(kRed));
        // The dot is 0.1 units wide: 10 px at 100 px/unit, so 6 px off its centre is background at any zoom >= 1.
        const int off = int(std::ceil(0.05f * ppu)) + 1;
        EXPECT_EQ(Str(Probe(img, x + off, y)), Str(kBlack));
        EXPECT_EQ(Str(Probe(img, x, y + off)), Str(kBlack));
    }
    // The 1:1 case covers exactly its pixels: x 735..744, y 1255..1264 for (2, 3).
    cam.transform().localPosition = {0, 0, -10};
    cam.orthographicSize = 9.6f;
    dot.transform().localPosition = {2, 3, 0};
    Image img = Frame();
    EXPECT_EQ(Str(Probe(img, 735, 1255)), Str(kRed));
    EXPECT_EQ(Str(Probe(img, 744, 1264)), Str(kRed));
    EXPECT_EQ(Str(Probe(img, 734, 1255)), Str(kBlack));
    EXPECT_EQ(Str(Probe(img, 745, 1264)), Str(kBlack));
    EXPECT_EQ(Str(Probe(img, 740, 1254)), Str(kBlack));
    EXPECT_EQ(Str(Probe(img, 740, 1265)), Str(kBlack));
}

TEST_F(SpriteRenderTest, RenderTargetReadBackEqualsTheScreen) {
    Camera& cam = MakeCamera({0.2f, 0.4f, 0.6f, 1});
    MakeSprite("a", Solid(300, 200, kRed), {-1, 2, 0}).transform().localRotation = 30;
    MakeSprite("b", Solid(120, 500, {0, 255, 0, 120}), {1, -1, 0}, "Default", 2);
    auto& c = MakeSprite("c", Solid(64, 64, kBlue), {0, 0, 0});
    c.color = {1, 1, 1, 0.7f};
    c.flipX = true;
    Image screen = Frame();
    Image target = rt.Get<Renderer>().RenderCameraToImage(cam, 1080, 1920, PixelFormat::RGBA32);
    ASSERT_EQ(screen.width, target.width);
    ASSERT_EQ(screen.height, target.height);
    // Colour must match exactly. Alpha of a target is what blending left (SDL's blitter rounds a
    // blended opaque pixel to 253..255); the screen is opaque by definition.
    size_t diffs = 0, first = 0;
    for (size_t i = 0; i < screen.pixels.size(); ++i) {
        const bool alpha = i % 4 == 3;
        const int d = std::abs(int(screen.pixels[i]) - int(target.pixels[i]));
        if ((alpha ? d > 3 : d != 0) && diffs++ == 0) first = i;
    }
    EXPECT_EQ(diffs, 0u) << "first at byte " << first << " (pixel " << first / 4 % 1080 << ","
                         << 1919 - first / 4 / 1080 << " channel " << first % 4 << "): screen "
                         << int(screen.pixels[first]) << " target " << int(target.pixels[first]);

    // RGB24 of a sub-rect (lower-left origin) equals the same pixels of the screen.
    Image part = rt.Get<Renderer>().RenderCameraToImage(cam, 1080, 1920, PixelFormat::RGB24, {400, 800, 300, 250});
    ASSERT_EQ(part.width, 300);
    ASSERT_EQ(part.height, 250);
    ASSERT_EQ(part.channels, 3);
    for (int y = 0; y < 250; y += 7)
        for (int x = 0; x < 300; x += 11) {
            RGBA s = Probe(screen, 400 + x, 800 + y), p = Probe(part, x, y);
            ASSERT_EQ(Str(s), Str(p)) << x << "," << y;
        }
    // The camera's own size is back to the screen's afterwards.
    EXPECT_FLOAT_EQ(cam.pixelWidth(), 1080);
}

TEST_F(SpriteRenderTest, SnapshotTargetHasItsOwnAspect) {
    // The level-end snapshot is 1920 x 1080 on a portrait screen: same ortho size, wider view.
    Camera& cam = MakeCamera();
    MakeSprite("centre", Solid(20, 20, kRed), {0, 0, 0});
    MakeSprite("right", Solid(20, 20, kGreen), {9, 0, 0});  // off a 1080-wide screen, inside 1920 wide
    Image snap = rt.Get<Renderer>().RenderCameraToImage(cam, 1920, 1080, PixelFormat::RGB24);
    ASSERT_EQ(snap.width, 1920);
    ASSERT_EQ(snap.height, 1080);
    const float ppu = 1080 / 19.2f;
    EXPECT_EQ(Str(Probe(snap, 960, 540)), Str(kRed));
    EXPECT_EQ(Str(Probe(snap, int(960 + 9 * ppu), 540)), Str(kGreen));
    Image screen = Frame();
    EXPECT_EQ(Str(Probe(screen, 540, 960)), Str(kRed));
}

TEST_F(SpriteRenderTest, PivotFlipAndRotation) {
    MakeCamera();
    // Left half red, right half blue, 100 x 20 px, pivot at the left end.
    Image img(100, 20, 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = x < 50 ? 255 : 0, p[1] = 0, p[2] = x < 50 ? 0 : 255, p[3] = 255;
        }
    auto bar = Sprite::FromImage(img, {0, 0.5f}, 100, "bar");
    auto& sr = MakeSprite("bar", bar, {0, 0, 0});

    Image f = Frame();
    EXPECT_EQ(Str(Probe(f, 540 + 10, 960)), Str(kRed));
    EXPECT_EQ(Str(Probe(f, 540 + 90, 960)), Str(kBlue));
    EXPECT_EQ(Str(Probe(f, 540 - 10, 960)), Str(kBlack));  // nothing left of the pivot

    sr.flipX = true;  // mirrored about the pivot: now extends to the left, blue outermost
    f = Frame();
    EXPECT_EQ(Str(Probe(f, 540 - 10, 960)), Str(kRed));
    EXPECT_EQ(Str(Probe(f, 540 - 90, 960)), Str(kBlue));
    EXPECT_EQ(Str(Probe(f, 540 + 10, 960)), Str(kBlack));

    sr.flipX = false;  // a negative scale flips the same way
    sr.transform().localScale = {-1, 1, 1};
    f = Frame();
    EXPECT_EQ(Str(Probe(f, 540 - 90, 960)), Str(kBlue));
    sr.transform().localScale = {1, 1, 1};

    sr.transform().localRotation = 90;  // counter-clockwise: the bar points up
    f = Frame();
    EXPECT_EQ(Str(Probe(f, 540, 960 + 20)), Str(kRed));
    EXPECT_EQ(Str(Probe(f, 540, 960 + 85)), Str(kBlue));
    EXPECT_EQ(Str(Probe(f, 540 + 60, 960)), Str(kBlack));

    sr.transform().localRotation = 0;  // scale 2 doubles the length
    sr.transform().localScale = {2, 1, 1};
    f = Frame();
    EXPECT_EQ(Str(Probe(f, 540 + 190, 960)), Str(kBlue));
    EXPECT_EQ(Str(Probe(f, 540 + 90, 960)), Str(kRed));
}

// A scaled sprite hanging over an edge of the screen is drawn from the part of its picture that lands
// inside; the columns (or rows) that show must be the same ones, in the same places, flipped or not.
TEST_F(SpriteRenderTest, ScaledSpriteOverAnEdgeShowsTheRightPartOfItsPicture) {
    MakeCamera();
    // 10 x 10 px, every column a red level of its own and every row a green level of its own.
    Image img(10, 10, 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(20 * x + 20), p[1] = uint8_t(20 * y + 20), p[2] = 0, p[3] = 255;
        }
    auto grid = Sprite::FromImage(img, {0.5f, 0.5f}, 100, "grid");
    // Drawn 30 x 30 times its size: 300 x 300 px, each source pixel a 30 px cell.
    struct Case {
        const char* what;
        float cx, cy;  // centre of the drawn picture, screen pixels
        bool flipX, flipY;
    };
    const Case cases[] = {
        {"over the left edge", 105, 960, false, false},
        {"over the left edge, mirrored", 105, 960, true, false},
        {"over the right edge", 975, 960, false, false},
        {"over the top edge, flipped", 540, 1875, false, true},
        {"over the bottom edge", 540, 45, false, false},
        {"over a corner, both flips", 45, 1875, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& sr = MakeSprite("grid", grid, {(c.cx - 540) / 100.f, (c.cy - 960) / 100.f, 0});
        sr.transform().localScale = {30, 30, 1};
        sr.flipX = c.flipX;
        sr.flipY = c.flipY;
        Image f = Frame();
        // Probe the middle of every cell that is on screen; rows of the picture run top down.
        int probed = 0;
        for (int col = 0; col < 10; ++col)
            for (int row = 0; row < 10; ++row) {
                const int x = int(c.cx) - 150 + 30 * col + 15, y = int(c.cy) + 150 - 30 * row - 15;
                if (x < 2 || y < 2 || x > 1077 || y > 1917) continue;
                const int srcCol = c.flipX ? 9 - col : col, srcRow = c.flipY ? 9 - row : row;
                const RGBA want{uint8_t(20 * srcCol + 20), uint8_t(20 * srcRow + 20), 0, 255};
                EXPECT_TRUE(Near(Probe(f, x, y), want, 3))
                    << "cell " << col << "," << row << ": " << Str(Probe(f, x, y)) << " want " << Str(want);
                ++probed;
            }
        EXPECT_GT(probed, 10);
        rt.DestroyImmediate(sr.gameObject());
    }
}

TEST_F(SpriteRenderTest, OnlyEnabledActiveObjectsInTheCullingMaskDraw) {
    Camera& cam = MakeCamera();
    auto& sr = MakeSprite("s", Solid(50, 50, kRed), {0, 0, 0});
    EXPECT_EQ(Str(Probe(Frame(), 540, 960)), Str(kRed));
    sr.SetEnabled(false);
    EXPECT_EQ(Str(Probe(Frame(), 540, 960)), Str(kBlack));
    sr.SetEnabled(true);
    sr.gameObject().SetActive(false);
    EXPECT_EQ(Str(Probe(Frame(), 540, 960)), Str(kBlack));
    sr.gameObject().SetActive(true);
    sr.gameObject().layer = 5;
    cam.cullingMask = ~(1u << 5);
    EXPECT_EQ(Str(Probe(Frame(), 540, 960)), Str(kBlack));
    cam.cullingMask = ~0u;
    EXPECT_EQ(Str(Probe(Frame(), 540, 960)), Str(kRed));
    // Far outside the view: culled, not drawn.
    sr.transform().localPosition = {100, 0, 0};
    Frame();
    EXPECT_EQ(rt.Get<Renderer>().lastStats().culled, 1);
}

TEST_F(SpriteRenderTest, CamerasDrawByDepthIntoTheirViewports) {
    Camera& main = MakeCamera({0, 0, 1, 1});
    auto& o = rt.CreateObject("Inset");
    o.transform.localPosition = {0, 0, -10};
    Camera& inset = o.AddComponent<Camera>();
    inset.backgroundColor = {0, 1, 0, 1};
    inset.viewport = {0, 0, 0.5f, 0.5f};  // lower-left quarter
    inset.depth = 1;
    main.depth = 0;
    Image f = Frame();
    EXPECT_EQ(Str(Probe(f, 100, 100)), Str(kGreen));
    EXPECT_EQ(Str(Probe(f, 1000, 1800)), Str(kBlue));
    EXPECT_EQ(Str(Probe(f, 600, 100)), Str(kBlue));
    inset.depth = -1;  // drawn first, then covered by the full-screen main camera
    f = Frame();
    EXPECT_EQ(Str(Probe(f, 100, 100)), Str(kBlue));
}

TEST_F(SpriteRenderTest, ScreenOverlaysDrawOverCamerasInScreenPixels) {
    MakeCamera();
    MakeSprite("s", Solid(1080, 1920, kRed), {0, 0, 0}, "UI", 1000);
    rt.CreateObject("box").AddComponent<OverlayBox>();
    Image f = Frame();
    EXPECT_EQ(Str(Probe(f, 10, 20)), Str({255, 255, 0, 255}));
    EXPECT_EQ(Str(Probe(f, 39, 59)), Str({255, 255, 0, 255}));
    EXPECT_EQ(Str(Probe(f, 40, 20)), Str(kRed));
    EXPECT_EQ(Str(Probe(f, 10, 60)), Str(kRed));
}

TEST_F(SpriteRenderTest, TextureUpdatesReachTheScreen) {
    MakeCamera();
    auto s = Solid(100, 100, kRed);
    MakeSprite("s", s, {0, 0, 0});
    EXPECT_EQ(Str(Probe(Frame(), 540, 960)), Str(kRed));
    // Paint the top-left 50 x 50 texture pixels blue: on screen, the upper-left quarter of the sprite.
    std::vector<uint8_t> blue(50 * 50 * 4);
    for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = 255, blue[i + 3] = 255;
    s->texture->Update({0, 0, 50, 50}, blue.data());
    Image f = Frame();
    EXPECT_EQ(Str(Probe(f, 540 - 25, 960 + 25)), Str(kBlue));
    EXPECT_EQ(Str(Probe(f, 540 + 25, 960 + 25)), Str(kRed));
    EXPECT_EQ(Str(Probe(f, 540 - 25, 960 - 25)), Str(kRed));
}

TEST_F(SpriteRenderTest, SnapshotSpriteMadeAtRunTime) {
    // The level end: snapshot -> sprite with pivot (0, 0) -> shown by a sprite renderer.
    Camera& cam = MakeCamera({0, 0, 1, 1});
    Image snap = rt.Get<Renderer>().RenderCameraToImage(cam, 192, 108, PixelFormat::RGB24);
    auto s = Sprite::FromImage(snap, {0, 0}, 100, "snapshot");
    EXPECT_EQ(s->rect, (PixelRect{0, 0, 192, 108}));
    EXPECT_FLOAT_EQ(s->size().x, 1.92f);
    cam.backgroundColor = {0, 0, 0, 1};
    MakeSprite("photo", s, {0, 0, 0});
    Image f = Frame();
    EXPECT_EQ(Str(Probe(f, 540 + 100, 960 + 50)), Str(kBlue));
    EXPECT_EQ(Str(Probe(f, 540 - 5, 960 + 50)), Str(kBlack));
}

TEST_F(SpriteRenderTest, HeadlessScreenFollowsTheRuntimeScreen) {
    MakeCamera({0, 0, 1, 1});
    EXPECT_EQ(Frame().width, 1080);
    rt.screen.width = 720;
    rt.screen.height = 1280;
    Image f = Frame();
    EXPECT_EQ(f.width, 720);
    EXPECT_EQ(f.height, 1280);
    EXPECT_EQ(Str(Probe(f, 719, 1279)), Str(kBlue));
}

TEST_F(SpriteRenderTest, SpriteRendererInspectShowsItsFields) {
    auto& sr = MakeSprite("s", Solid(4, 4, kRed), {0, 0, 0}, "PetBack", 7);
    sr.color = {1, 0.5f, 0.25f, 1};
    Json j;
    sr.Inspect(j);
    EXPECT_EQ(j["sprite"], "solid");
    EXPECT_EQ(j["sortingLayer"], "PetBack");
    EXPECT_EQ(j["sortingOrder"], 7);
    EXPECT_EQ(j["enabled"], true);
    EXPECT_FLOAT_EQ(j["color"][1].get<float>(), 0.5f);
}

TEST(SpriteBoxTest, BoundsAreTheDrawnBoxThroughTheTransform) {
    engine::Runtime rt;
    auto& go = rt.CreateObject("box");
    // 200 x 100 pixels at 100 px per unit, pivot at the lower left: 2 x 1 units from the position.
    auto& sr = go.AddComponent<engine::SpriteRenderer>(
        engine::Sprite::Create(engine::Texture::Create(200, 100), engine::Vec2{0, 0}));
    go.transform.localPosition = {1, 2, 0};
    engine::Rect r;
    ASSERT_EQ(sr.Bounds(r), engine::Component::BoundsKind::Sprite);
    EXPECT_NEAR(r.x, 1, 1e-5f);
    EXPECT_NEAR(r.y, 2, 1e-5f);
    EXPECT_NEAR(r.w, 2, 1e-5f);
    EXPECT_NEAR(r.h, 1, 1e-5f);
    go.transform.localRotation = 90;  // now 1 wide and 2 high, to the left of the position
    ASSERT_EQ(sr.Bounds(r), engine::Component::BoundsKind::Sprite);
    EXPECT_NEAR(r.x, 0, 1e-5f);
    EXPECT_NEAR(r.w, 1, 1e-5f);
    EXPECT_NEAR(r.h, 2, 1e-5f);
    sr.sprite = nullptr;
    EXPECT_EQ(sr.Bounds(r), engine::Component::BoundsKind::None);
}

TEST_F(SpriteRenderTest, PreloadUploadsABigTextureInPartsAndDrawsTheSame) {
    auto display = Display::CreateHeadless(1080, 1920);
    auto& renderer = rt.Get<Renderer>();
    renderer.Attach(display.get());
    MakeCamera();
    // Top half red, bottom half green: a wrong or missing stripe shows.
    Image img(200, 100, 4);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = y < 50 ? 255 : 0, p[1] = y < 50 ? 0 : 255, p[2] = 0, p[3] = 255;
        }
    struct Case {
        int maxPixels, callsToReady;  // the first call only makes the device copy
        int stopAfter;                // calls before drawing (the draw uploads the rest)
    };
    for (Case c : {Case{2000, 11, 11}, Case{20000, 2, 2}, Case{2000, 11, 4}, Case{2000, 11, 0}}) {
        auto sprite = Sprite::FromImage(Image(img), {0.5f, 0.5f}, 100, "big");
        int calls = 0;
        bool ready = false;
        while (!ready && calls < 100) ready = renderer.Preload(*sprite->texture, c.maxPixels), ++calls;
        EXPECT_EQ(calls, c.callsToReady) << c.maxPixels;

        auto fresh = Sprite::FromImage(Image(img), {0.5f, 0.5f}, 100, "big");
        for (int i = 0; i < c.stopAfter; ++i) renderer.Preload(*fresh->texture, c.maxPixels);
        auto& sr = MakeSprite("Big", fresh, {0, 0, 0});
        Image shot = Frame();
        EXPECT_TRUE(Near(Probe(shot, 540, 960 + 25), kRed)) << c.stopAfter << " " << Str(Probe(shot, 540, 985));
        EXPECT_TRUE(Near(Probe(shot, 540, 960 - 25), kGreen)) << c.stopAfter << " " << Str(Probe(shot, 540, 935));
        rt.DestroyImmediate(sr.gameObject());
    }
    renderer.Attach(nullptr);

    // The renderer's own headless display (automation, benchmarks) uploads in parts as a window does,
    // once it exists; before anything was drawn there is nothing to upload to.
    auto before = Sprite::FromImage(Image(img), {0.5f, 0.5f}, 100, "big");
    EXPECT_TRUE(renderer.Preload(*before->texture, 2000));
    renderer.Render();
    auto sprite = Sprite::FromImage(Image(img), {0.5f, 0.5f}, 100, "big");
    int calls = 0;
    bool ready = false;
    while (!ready && calls < 100) ready = renderer.Preload(*sprite->texture, 2000), ++calls;
    EXPECT_EQ(calls, 11);
}

// A big picture uploaded a strip per call draws exactly as one uploaded whole: whether the strips end on
// its last row or not, whether the draw uploads what the strips had not reached yet, and when the device
// copy it gets is one kept from a picture let go before (still holding that picture's pixels).
TEST_F(SpriteRenderTest, APictureUploadedInStripsDrawsAsOneUploadedWhole) {
    auto display = Display::CreateHeadless(1080, 1920);
    auto& renderer = rt.Get<Renderer>();
    renderer.Attach(display.get());
    MakeCamera();
    // Every row and column its own colour, so that a strip missed, offset or left stale shows. 1000 x 1100
    // at 100 pixels a unit lands 1:1 on whole pixels of the screen, and is big enough for kept copies.
    auto pattern = [](bool inverted) {
        Image img(1000, 1100, 4);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                uint8_t* p = img.At(x, y);
                p[0] = uint8_t(y), p[1] = uint8_t((y >> 8) * 60 + (x & 31)), p[2] = uint8_t(x), p[3] = 255;
                if (inverted) p[0] = uint8_t(255 - p[0]), p[1] = uint8_t(255 - p[1]);
            }
        return img;
    };
    auto& whole = MakeSprite("Big", Sprite::FromImage(pattern(false), {0.5f, 0.5f}, 100, "big"), {0, 0, 0});
    const Image expected = Frame();
    EXPECT_EQ(Str(Probe(expected, 540, 960 + 549)), Str(RGBA{0, 20, 244, 255}));  // row 0, column 500
    rt.DestroyImmediate(whole.gameObject());
    display->device().DropSpares();

    struct Case {
        const char* what;
        int maxPixels;  // per call
        int calls;      // before the draw (0: until ready)
        bool keptCopy;  // a picture of the same size let go first
    };
    const Case cases[] = {
        {"strips ending inside the picture", 1000 * 37, 0, false},
        {"one call", 1000 * 1100, 0, false},
        {"the draw uploads the rest", 1000 * 37, 6, false},
        {"into a kept copy", 1000 * 37, 0, true},
        {"into a kept copy, the draw uploads the rest", 1000 * 37, 6, true},
    };
    for (const Case& c : cases) {
        if (c.keptCopy) {
            display->device().Reserve(1000, 1100, 0);  // its size asked for ahead, as the story viewer does
            auto& old = MakeSprite("Old", Sprite::FromImage(pattern(true), {0.5f, 0.5f}, 100, "old"), {0, 0, 0});
            Frame();
            rt.DestroyImmediate(old.gameObject());
        }
        const size_t spares = display->device().spares.size();
        ASSERT_EQ(spares, c.keptCopy ? 1u : 0u) << c.what;
        auto sprite = Sprite::FromImage(pattern(false), {0.5f, 0.5f}, 100, "big");
        int calls = 0;
        bool ready = false;
        while (!ready && (c.calls == 0 || calls < c.calls) && calls < 100)
            ready = renderer.Preload(*sprite->texture, c.maxPixels), ++calls;
        EXPECT_EQ(ready, c.calls == 0) << c.what;
        EXPECT_EQ(display->device().spares.size(), 0u) << c.what << ": the kept copy is taken";
        auto& sr = MakeSprite("Big", sprite, {0, 0, 0});
        const Image shot = Frame();
        EXPECT_TRUE(shot.pixels == expected.pixels) << c.what;
        rt.DestroyImmediate(sr.gameObject());
        sprite.reset();
        display->device().DropSpares();
    }
    renderer.Attach(nullptr);
}

// Art drawn by the software renderer is kept once: when its device copy holds it all (a first draw or a
// finished staged upload), the CPU copy goes. Reading the pixels brings them back exactly, painting into
// the texture keeps them from then on, and a device that goes away hands its pixels back first. A
// texture that does not ask for it keeps its copy.
TEST_F(SpriteRenderTest, DrawnArtKeepsOneCopyAndItsPixelsComeBack) {
    auto display = Display::CreateHeadless(1080, 1920);
    auto& renderer = rt.Get<Renderer>();
    renderer.Attach(display.get());
    MakeCamera();
    Image img(64, 40, 4);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 6), p[2] = uint8_t(255 - x);
            p[3] = uint8_t(y < 20 ? 255 : 90 + x);  // opaque above, see-through below
        }
    const int64_t bytes = int64_t(img.pixels.size());
    auto art = Sprite::FromImage(Image(img), {0.5f, 0.5f}, 100, "art");
    auto plain = Sprite::FromImage(Image(img), {0.5f, 0.5f}, 100, "plain");
    art->texture->releaseCpuCopyWhenUploaded = true;
    auto staged = Sprite::FromImage(Image(img), {0.5f, 0.5f}, 100, "staged");
    staged->texture->releaseCpuCopyWhenUploaded = true;

    const int64_t before = Texture::Live().pixelBytes;
    auto& a = MakeSprite("Art", art, {-3, 0, 0});
    MakeSprite("Plain", plain, {3, 0, 0});
    const Image first = Frame();
    EXPECT_TRUE(art->texture->cpuCopyReleased());
    EXPECT_FALSE(plain->texture->cpuCopyReleased());
    EXPECT_EQ(Texture::Live().pixelBytes, before - bytes);
    int calls = 0;
    while (!renderer.Preload(*staged->texture, 600) && ++calls < 100) {
        EXPECT_FALSE(staged->texture->cpuCopyReleased()) << "not before the last rows are up";
    }
    EXPECT_TRUE(staged->texture->cpuCopyReleased());
    EXPECT_EQ(Texture::Live().pixelBytes, before - 2 * bytes);

    // Drawn from the device copy alone: the same picture in the next frame.
    EXPECT_TRUE(Frame().pixels == first.pixels);
    // Read: the very pixels.
    EXPECT_TRUE(art->texture->image().pixels == img.pixels);
    EXPECT_FALSE(art->texture->cpuCopyReleased());
    EXPECT_EQ(Texture::Live().pixelBytes, before - bytes);

    // Painted into: kept from then on, and the paint is drawn.
    Frame();
    EXPECT_TRUE(art->texture->cpuCopyReleased()) << "a read alone does not keep it";
    const std::vector<uint8_t> red(size_t(img.width) * 4 * 4, 255);
    art->texture->Update({0, 0, img.width, 4}, red.data());
    EXPECT_FALSE(art->texture->cpuCopyReleased());
    Image painted = img;
    std::copy(red.begin(), red.end(), painted.pixels.begin());
    Frame();
    EXPECT_FALSE(art->texture->cpuCopyReleased());
    EXPECT_TRUE(art->texture->image().pixels == painted.pixels);

    // The device goes: the staged texture's pixels come back with it.
    rt.DestroyImmediate(a.gameObject());
    renderer.Attach(nullptr);
    display.reset();
    EXPECT_FALSE(staged->texture->cpuCopyReleased());
    EXPECT_TRUE(staged->texture->image().pixels == img.pixels);
    EXPECT_EQ(Texture::Live().pixelBytes, before);
}

// Art kept packed (as a scene's art prepared ahead is): its CPU pixels go at once, its device copy may go
// too and is made again from the packed pixels at its next draw, the very pixels, with nothing read back.
// Painted into, the packed pixels no longer match and go: a device copy let go then hands its pixels
// back first, as for any texture. Damaged packed bytes give a warning naming the picture, not a crash.
TEST_F(SpriteRenderTest, PackedArtLetsBothCopiesGoAndIsDrawnTheSame) {
    if (!CanPackPixels()) GTEST_SKIP() << "built without packing";
    auto display = Display::CreateHeadless(1080, 1920);
    auto& renderer = rt.Get<Renderer>();
    renderer.Attach(display.get());
    MakeCamera();
    Image img(96, 64, 4);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(x * 2), p[1] = uint8_t(y * 3), p[2] = uint8_t(200 - x);
            p[3] = uint8_t(y < 30 ? 255 : 60 + 2 * x);
        }
    const int64_t bytes = int64_t(img.pixels.size());
    auto plain = Sprite::FromImage(Image(img), {0.5f, 0.5f}, 100, "plain");
    auto packed = Sprite::FromImage(Image(img), {0.5f, 0.5f}, 100, "packed");
    Texture& t = *packed->texture;
    t.releaseCpuCopyWhenUploaded = true;
    std::vector<uint8_t> packedBytes;
    ASSERT_TRUE(PackPixels(img, packedBytes));
    const LiveTextures before = Texture::Live();
    t.KeepPacked(packedBytes, true);
    EXPECT_TRUE(t.cpuCopyReleased());
    EXPECT_TRUE(t.restorable());
    EXPECT_EQ(Texture::Live().pixelBytes, before.pixelBytes - bytes);
    EXPECT_EQ(Texture::Live().packedBytes, before.packedBytes + int64_t(packedBytes.size()));
    EXPECT_LT(packedBytes.size(), size_t(bytes));

    auto& art = MakeSprite("Art", plain, {1.5f, -2, 0});
    const Image reference = Frame();
    art.sprite = packed;
    EXPECT_TRUE(Frame().pixels == reference.pixels) << "unpacked and uploaded at its first draw";
    EXPECT_TRUE(t.cpuCopyReleased()) << "and its CPU copy let go again";
    ASSERT_NE(t.native(), nullptr);
    renderer.ReleaseDeviceCopy(t);
    EXPECT_EQ(t.native(), nullptr);
    EXPECT_TRUE(t.cpuCopyReleased()) << "nothing read back: the packed pixels are kept";
    EXPECT_EQ(Texture::Live().pixelBytes, before.pixelBytes - bytes);
    EXPECT_TRUE(Frame().pixels == reference.pixels) << "made again from the packed pixels";
    EXPECT_TRUE(t.image().pixels == img.pixels);

    // Painted into: the packed pixels go, and letting the device copy go keeps the paint.
    const std::vector<uint8_t> green(size_t(img.width) * 4 * 3, 0x80);
    t.Update({0, 10, img.width, 3}, green.data());
    EXPECT_FALSE(t.restorable());
    EXPECT_EQ(Texture::Live().packedBytes, before.packedBytes);
    Image painted = img;
    std::copy(green.begin(), green.end(), painted.pixels.begin() + ptrdiff_t(10 * img.stride()));
    Frame();
    renderer.ReleaseDeviceCopy(t);
    EXPECT_FALSE(t.cpuCopyReleased());
    EXPECT_TRUE(t.image().pixels == painted.pixels);

    auto damaged = Sprite::FromImage(Image(img), {0.5f, 0.5f}, 100, "damaged");
    damaged->texture->name = "room/damaged";
    damaged->texture->KeepPacked(std::vector<uint8_t>(40, 0xEE), true);
    const size_t since = Log::Count();
    EXPECT_EQ(damaged->texture->image().pixels.size(), size_t(bytes));
    bool warned = false;
    for (auto& l : Log::Lines(since)) warned |= l.level == LogLevel::Warning && l.text.find("room/damaged") != std::string::npos;
    EXPECT_TRUE(warned);
    renderer.Attach(nullptr);
}

// A screen overlay marked as a possible cover that covers the whole screen with an opaque fill (a fade at
// black) hides everything drawn before it: nothing below it is drawn (a picture below gets no device copy)
// and the frame is the same. Anything short of that draws all as before.
TEST_F(SpriteRenderTest, AnOverlayCoveringTheScreenHidesWhatIsBelowIt) {
    auto& renderer = rt.Get<Renderer>();
    MakeCamera();
    MakeSprite("back", Solid(300, 300, kRed), {0, 0, 0});
    auto& cover = rt.CreateObject("cover").AddComponent<OverlayBox>();
    auto& above = rt.CreateObject("above").AddComponent<OverlayBox>();
    above.rect = {100, 100, 50, 50};
    above.color = {0, 1, 0, 1};
    above.sortingOrder = 1;
    struct Case {
        const char* what;
        Rect rect;
        float alpha;
        bool marked;
        bool covers;
    };
    const Case cases[] = {
        {"the whole screen, opaque", {0, 0, 1080, 1920}, 1, true, true},
        {"beyond the screen on every side", {-50, -50, 1200, 2100}, 1, true, true},
        {"a pixel short at the top", {0, 0, 1080, 1919}, 1, true, false},
        {"a pixel short on the left", {1, 0, 1079, 1920}, 1, true, false},
        {"not quite opaque", {0, 0, 1080, 1920}, 0.99f, true, false},
        {"not marked as a possible cover", {0, 0, 1080, 1920}, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover.rect = c.rect;
        cover.color = {0.2f, 0.2f, 0.6f, c.alpha};
        cover.mayCoverScreen = c.marked;
        const Image first = Frame();
        EXPECT_EQ(renderer.lastStats().screenCovered, c.covers);
        EXPECT_EQ(Str(Probe(first, 120, 120)), Str({0, 255, 0, 255})) << "what is above is drawn";
        auto late = Solid(200, 200, kBlue);
        auto& lateSprite = MakeSprite("late", late, {-2, 3, 0});
        const Image second = Frame();
        EXPECT_EQ(renderer.lastStats().screenCovered, c.covers);
        EXPECT_EQ(late->texture->native() != nullptr, !c.covers) << "drawn only where it can show";
        if (c.covers) {
            EXPECT_TRUE(second.pixels == first.pixels);
        }
        rt.DestroyImmediate(lateSprite.gameObject());
    }
    // The cover going away shows everything again at once.
    cover.rect = {0, 0, 1080, 1920};
    cover.color = {0, 0, 0, 1};
    cover.mayCoverScreen = true;
    Frame();
    EXPECT_TRUE(renderer.lastStats().screenCovered);
    cover.color = {0, 0, 0, 0.5f};
    const Image uncovered = Frame();
    EXPECT_FALSE(renderer.lastStats().screenCovered);
    EXPECT_TRUE(Near(Probe(uncovered, 540, 960), {128, 0, 0, 255}, 2)) << Str(Probe(uncovered, 540, 960));
}
