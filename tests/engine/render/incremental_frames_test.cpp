// Frames drawn again only where they changed (Renderer::SetIncremental, dirty_regions.h): the rects
// chosen from two frames' ops, and whole animated scenes played twice, drawn in part and in full, which
// must give the very same pixels frame by frame; in a window, what was shown must be the framebuffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/render/dirty_regions.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using rendertest::SoftPiece;

using engine::Image;
using engine::PixelRect;
using engine::render_detail::DrawOp;
using engine::render_detail::Holds;
using engine::render_detail::Overlap;
using engine::render_detail::RegionsToRedraw;

DrawOp Op(uint64_t texture, PixelRect bounds, bool exact = true, bool everyFrame = false) {
    DrawOp op;
    op.texture = texture;
    op.geometry[0] = float(bounds.x), op.geometry[1] = float(bounds.y);
    op.bounds = bounds;
    op.exact = exact;
    op.everyFrame = everyFrame;
    return op;
}

int64_t AreaOf(const std::vector<PixelRect>& rects) {
    int64_t a = 0;
    for (const PixelRect& r : rects) a += int64_t(r.w) * r.h;
    return a;
}

bool Covered(const std::vector<PixelRect>& rects, PixelRect r) {
    for (const PixelRect& c : rects)
        if (Holds(c, r)) return true;
    return false;
}

TEST(RegionsToRedraw, ChoosesWhatChangedAndNeverCutsACopyThatMustStayWhole) {
    const DrawOp background = Op(1, {0, 0, 400, 600});
    const DrawOp a = Op(2, {10, 10, 20, 20}), b = Op(3, {200, 300, 30, 30}), c = Op(4, {100, 500, 40, 40});
    DrawOp aMoved = a;
    aMoved.geometry[0] += 5, aMoved.bounds.x += 5;
    DrawOp bRetinted = b;
    bRetinted.color = 0x80808080u;
    const DrawOp over = Op(7, {15, 15, 20, 20});
    const DrawOp scaled = Op(5, {20, 15, 100, 100}, /*exact=*/false);
    const DrawOp turning = Op(6, {300, 100, 50, 50}, false, /*everyFrame=*/true);

    struct Case {
        const char* what;
        std::vector<DrawOp> before, now;
        std::vector<PixelRect> mustHold;  // each inside one rect
        int64_t maxArea;                  // of all the rects
    };
    const std::vector<Case> cases = {
        {"nothing changed", {background, a, b, c}, {background, a, b, c}, {}, 0},
        {"one moved: its old and new place", {background, a, b, c}, {background, aMoved, b, c}, {{10, 10, 25, 20}},
         25 * 20},
        {"a changed colour, a later one kept", {background, a, b, c}, {background, a, bRetinted, c}, {b.bounds},
         30 * 30},
        {"one came between others", {background, a, c}, {background, a, b, c}, {b.bounds}, 30 * 30},
        {"one went", {background, a, b, c}, {background, a, c}, {b.bounds}, 30 * 30},
        {"two overlapping swapped places in the order: where they overlap", {background, a, over, c},
         {background, over, a, c}, {{15, 15, 15, 15}}, 20 * 20},
        {"a scaled copy reached by a change is held whole", {background, a, scaled}, {background, aMoved, scaled},
         {scaled.bounds}, 110 * 105},
        {"a turned copy is drawn in every frame", {background, a, turning}, {background, a, turning}, {turning.bounds},
         50 * 50},
        {"the background changed: all of it", {background, a}, {Op(9, {0, 0, 400, 600}), a}, {{0, 0, 400, 600}},
         400 * 600},
        {"the first frame", {}, {background, a}, {{0, 0, 400, 600}}, 400 * 600},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<PixelRect> rects = RegionsToRedraw(k.before, k.now, 400, 600);
        for (const PixelRect& r : k.mustHold) EXPECT_TRUE(Covered(rects, r)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        EXPECT_LE(AreaOf(rects), k.maxArea);
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << "rects overlap";
        // No inexact op of the new frame is cut by a rect.
        for (const DrawOp& op : k.now) {
            if (op.exact) continue;
            for (const PixelRect& r : rects) EXPECT_TRUE(!Overlap(r, op.bounds) || Holds(r, op.bounds));
        }
    }
}

TEST(RegionsToRedraw, ManyScatteredChangesStayFewDisjointRects) {
    std::vector<DrawOp> before{Op(1, {0, 0, 1000, 1000})}, now = before;
    for (int i = 0; i < 40; ++i) {
        const PixelRect r{(i * 97) % 900, (i * 211) % 900, 12, 12};
        before.push_back(Op(100 + uint64_t(i), r));
        DrawOp moved = Op(100 + uint64_t(i), {r.x + 3, r.y, r.w, r.h});
        moved.geometry[0] += 3;
        now.push_back(moved);
    }
    const std::vector<PixelRect> rects = RegionsToRedraw(before, now, 1000, 1000);
    EXPECT_LE(rects.size(), 12u);
    for (size_t i = 1; i < now.size(); ++i) {
        EXPECT_TRUE(Covered(rects, {before[i].bounds.x, before[i].bounds.y, 15, 12}) ||
                    AreaOf(rects) == 1000 * 1000);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j]));
}

TEST(ClearsThatShow, AreLeftOutOnlyUnderAPictureThatOverwritesAllOfThem) {
    DrawOp clear = Op(0, {0, 0, 400, 300});
    clear.clear = true;
    DrawOp opaque = Op(1, {0, 0, 400, 200});
    opaque.cover = true;
    const DrawOp soft = Op(2, {0, 200, 400, 100});  // blends: the clear shows through
    const std::vector<DrawOp> ops{clear, opaque, soft};
    const std::vector<PixelRect> under = engine::render_detail::ClearsThatShow(ops, 0, {{10, 10, 50, 50}});
    EXPECT_TRUE(under.empty());
    const std::vector<PixelRect> across = engine::render_detail::ClearsThatShow(ops, 0, {{10, 150, 50, 100}});
    ASSERT_EQ(across.size(), 1u);  // half under the opaque one: filled all the same
    EXPECT_EQ(across[0], (PixelRect{10, 150, 50, 100}));
    const std::vector<PixelRect> beyond = engine::render_detail::ClearsThatShow(ops, 0, {{350, 250, 100, 100}});
    ASSERT_EQ(beyond.size(), 1u);  // only the part inside the clear's own viewport
    EXPECT_EQ(beyond[0], (PixelRect{350, 250, 50, 50}));
    // An opaque picture drawn before the clear hides nothing of it.
    EXPECT_EQ(engine::render_detail::ClearsThatShow({opaque, clear}, 1, {{10, 10, 50, 50}}).size(), 1u);
}

// ---- whole scenes, drawn in part and in full ----

// Detail everywhere, so that any pixel drawn differently shows.
Image Stripes(int w, int h) {
    Image img(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(x * 3), p[1] = uint8_t((y / 2) * 5), p[2] = uint8_t((x + y) % 97 + 100), p[3] = 255;
        }
    return img;
}


// A screen-space panel: a translucent fill that slides, and a picture clipped to a window that moves.
class SlidingPanel : public engine::Component, public engine::Drawable {
public:
    const char* TypeName() const override { return "SlidingPanel"; }
    engine::DrawSpace space() const override { return engine::DrawSpace::ScreenOverlay; }
    void Draw(engine::DrawContext& ctx) override {
        ctx.FillRect({x, 40, 90, 50}, {0.2f, 0.1f, 0.6f, 0.5f});
        ctx.PushClip({clipX, 420, 60, 60});
        engine::Quad q;
        q.position = {150, 450};
        q.size = {float(piece->width()), float(piece->height())};
        ctx.DrawTexture(*piece, {0, 0, piece->width(), piece->height()}, q);
        ctx.PopClip();
    }
    float x = 0, clipX = 120;
    engine::TextureRef piece;
};

// The scene of the frame tests at 400 x 600, and what moves in it, by frame number (the same in every run).
struct AnimatedScene {
    explicit AnimatedScene(engine::Runtime& rt) {
        auto& camObj = rt.CreateObject("Main Camera");
        camObj.transform.localPosition = {0, 0, -10};
        auto& cam = camObj.AddComponent<engine::Camera>();
        cam.backgroundColor = {0.9f, 0.8f, 0.7f, 1};
        cam.orthographicSize = 3;  // 100 px per unit
        // A second camera over the lower right quarter, drawing its own layer on top.
        auto& insetObj = rt.CreateObject("Inset Camera");
        insetObj.transform.localPosition = {20, 0, -10};
        inset = &insetObj.AddComponent<engine::Camera>();
        inset->orthographicSize = 1.5f;
        inset->viewport = {0.5f, 0, 0.5f, 0.5f};
        inset->depth = 1;
        inset->clearColor = false;
        inset->cullingMask = 1u << 5;
        cam.cullingMask = ~(1u << 5);

        auto sprite = [&](const char* name, Image img, engine::Vec3 pos, int order) -> engine::SpriteRenderer& {
            auto& o = rt.CreateObject(name);
            o.transform.localPosition = pos;
            auto& sr = o.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100, name));
            sr.sortingOrder = order;
            return sr;
        };
        // The top quarter shows the camera's clear colour: what moves there must be cleared under.
        background = &sprite("background", Stripes(400, 450), {0, -0.75f, 0}, -10);
        floater = &sprite("floater", SoftPiece(40, 30, 220), {-1.6f, 2.4f, 0}, 1);
        fader = &sprite("fader", SoftPiece(40, 40, 250), {1.5f, 2.5f, 0}, 1);  // fades in place
        mover = &sprite("mover", SoftPiece(60, 50), {-1.5f, 1, 0}, 1);
        turner = &sprite("turner", SoftPiece(70, 40, 30), {1, 1.5f, 0}, 2);
        tinted = &sprite("tinted", SoftPiece(50, 50, 60), {-1, -1.5f, 0}, 3);
        stillTinted = &sprite("still tinted", SoftPiece(40, 40, 90), {1.4f, -0.4f, 0}, 3);
        stillTinted->color = {0.5f, 1, 0.8f, 1};
        scaled = &sprite("scaled", SoftPiece(40, 40, 120), {-0.9f, 0.2f, 0}, 0);
        scaled->transform().localScale = {2.5f, 2.5f, 1};
        mirrored = &sprite("mirrored", SoftPiece(50, 40, 150), {0.3f, -0.6f, 0}, 4);
        mirrored->flipX = true;
        blinker = &sprite("blinker", SoftPiece(30, 30, 180), {-0.2f, 2.2f, 0}, 5);
        swapA = &sprite("swap a", SoftPiece(60, 60, 10), {0.6f, 0.5f, 0}, 6);
        swapB = &sprite("swap b", SoftPiece(60, 60, 200), {0.8f, 0.6f, 0}, 7);
        painted = &sprite("painted", SoftPiece(64, 64, 40), {-1.2f, -0.5f, 0}, 8);
        insetSprite = &sprite("inset", SoftPiece(50, 50, 77), {20, 0, 0}, 0);
        insetSprite->gameObject().layer = 5;

        auto& panelObj = rt.CreateObject("Panel");
        panel = &panelObj.AddComponent<SlidingPanel>();
        panel->piece = engine::Texture::FromImage(SoftPiece(80, 80, 5));
    }

    // The scene at frame k: most frames move something small; some change nothing at all.
    void Pose(int k) {
        const bool still = k % 7 == 5 || k % 7 == 6;  // two frames in seven change nothing
        if (still) return;
        mover->transform().localPosition = {-1.5f + 0.037f * float(k), 1 - 0.011f * float(k), 0};
        floater->transform().localPosition = {-1.6f + 0.061f * float(k), 2.4f, 0};
        fader->color = {1, 1, 1, 0.3f + 0.05f * float(k % 10)};
        turner->transform().localRotation = 15.f * std::sin(float(k) * 0.7f);  // a wag: angles come again
        tinted->color = k % 3 == 0 ? engine::Color{1, 0.6f, 0.6f, 1} : engine::Color{0.7f, 0.7f, 1, 0.8f};
        scaled->transform().localScale = k % 4 < 2 ? engine::Vec3{2.5f, 2.5f, 1} : engine::Vec3{2.6f, 2.6f, 1};
        blinker->gameObject().SetActive(k % 5 != 0);
        swapA->sortingOrder = k % 6 < 3 ? 6 : 8;
        insetSprite->transform().localPosition = {20 + 0.05f * float(k % 9), 0.1f * float(k % 4), 0};
        panel->x = 10 + 7.f * float(k % 11);
        panel->clipX = 120 + 3.f * float(k % 5);
        if (k % 4 == 1) {  // painted into, like a scratch layer
            engine::Texture& t = *painted->sprite->texture;
            uint8_t* px = t.mutablePixels();
            const int x0 = (k * 7) % 50, y0 = (k * 5) % 50;
            for (int y = y0; y < y0 + 10; ++y)
                for (int x = x0; x < x0 + 10; ++x) {
                    uint8_t* p = px + (size_t(y) * size_t(t.width()) + size_t(x)) * 4;
                    p[0] = uint8_t(k * 20), p[1] = 255, p[2] = 0, p[3] = uint8_t(120 + k);
                }
            t.MarkDirty({x0, y0, 10, 10});
        }
    }

    engine::Camera* inset;
    engine::SpriteRenderer *background, *floater, *fader, *mover, *turner, *tinted, *stillTinted, *scaled, *mirrored, *blinker, *swapA,
        *swapB, *painted, *insetSprite;
    SlidingPanel* panel;
};

constexpr int kFrames = 40;

struct Played {
    std::vector<Image> frames;
    std::vector<int64_t> redrawn;
};

// Plays the scene for kFrames frames headless, incrementally or in full, and keeps every frame.
Played PlayHeadless(bool incremental) {
    engine::Log::SetEcho(false);
    engine::Runtime rt(rendertest::Config(400, 600));
    AnimatedScene scene(rt);
    auto& renderer = rt.Get<engine::Renderer>();
    renderer.SetIncremental(incremental);
    Played run;
    for (int k = 0; k < kFrames; ++k) {
        scene.Pose(k);
        renderer.Render();
        run.redrawn.push_back(renderer.lastStats().redrawnPixels);
        run.frames.push_back(renderer.ReadScreen(engine::PixelFormat::RGBA32));
    }
    return run;
}

size_t DifferentPixels(const Image& a, const Image& b) {
    if (a.pixels.size() != b.pixels.size()) return ~size_t(0);
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) n += std::memcmp(&a.pixels[i], &b.pixels[i], 4) != 0;
    return n;
}

TEST(IncrementalFrames, AreTheVeryPixelsOfWholeFrames) {
    const Played whole = PlayHeadless(false), part = PlayHeadless(true);
    int64_t redrawn = 0;
    for (int k = 0; k < kFrames; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_EQ(DifferentPixels(part.frames[size_t(k)], whole.frames[size_t(k)]), 0u);
        EXPECT_EQ(whole.redrawn[size_t(k)], 400 * 600);
        redrawn += part.redrawn[size_t(k)];
    }
    // The scene moves only small things: far less than whole frames is drawn; a still frame draws only
    // its turned, mirrored and tinted pieces again.
    EXPECT_EQ(part.redrawn[0], 400 * 600);
    EXPECT_LT(redrawn, int64_t(kFrames) * 400 * 600 / 2);
    for (int k = 6; k < kFrames; k += 7) EXPECT_LT(part.redrawn[size_t(k)], 400 * 600 / 4) << "still frame " << k;
}

TEST(IncrementalFrames, AFrameLikeTheLastDrawsAndShowsNothing) {
    engine::Log::SetEcho(false);
    engine::Runtime rt(rendertest::Config(400, 600));
    auto& camObj = rt.CreateObject("Main Camera");
    camObj.transform.localPosition = {0, 0, -10};
    camObj.AddComponent<engine::Camera>().orthographicSize = 3;
    auto& o = rt.CreateObject("piece");
    auto& sr = o.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromImage(SoftPiece(60, 60), {0.5f, 0.5f}, 100, "p"));
    auto& renderer = rt.Get<engine::Renderer>();
    renderer.SetIncremental(true);
    renderer.Render();
    EXPECT_EQ(renderer.lastStats().redrawnPixels, 400 * 600);
    renderer.Render();
    EXPECT_EQ(renderer.lastStats().redrawnPixels, 0);
    EXPECT_EQ(renderer.lastStats().drawables, 1);  // still counted
    o.transform.localPosition = {0.1f, 0, 0};  // 10 px to the right: the old and the new place
    renderer.Render();
    EXPECT_GE(renderer.lastStats().redrawnPixels, 70 * 60);
    EXPECT_LE(renderer.lastStats().redrawnPixels, 72 * 62);
    renderer.SetTiledCopies(false);  // drawn otherwise: all of it again
    renderer.Render();
    EXPECT_EQ(renderer.lastStats().redrawnPixels, 400 * 600);
    (void)sr;
}

TEST(IncrementalFrames, InAWindowWhatWasShownIsTheFramebufferAndAWholeFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // a window without a screen, its framebuffer in memory
    const Played whole = PlayHeadless(false);
    engine::Log::SetEcho(false);
    std::string err;
    auto display = engine::Display::CreateWindow("test", 400, 600, &err, engine::RendererChoice::Software);
    if (!display) GTEST_SKIP() << "no video driver: " << err;
    engine::Runtime rt(rendertest::Config(400, 600));
    auto& renderer = rt.Get<engine::Renderer>();
    renderer.Attach(display.get());
    renderer.SetIncremental(true);
    AnimatedScene scene(rt);
    // What the display was given, rect by rect: the screen as the player sees it.
    Image shown(400, 600, 4);
    int64_t presented = 0;
    for (int k = 0; k < kFrames; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        scene.Pose(k);
        renderer.Render();
        display->Present();
        const Image framebuffer = renderer.ReadScreen(engine::PixelFormat::RGBA32);
        for (const PixelRect& r : display->presentedRects()) {
            presented += int64_t(r.w) * r.h;
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(shown.At(r.x, y), framebuffer.At(r.x, y), size_t(r.w) * 4);
        }
        EXPECT_EQ(DifferentPixels(shown, framebuffer), 0u);
        EXPECT_EQ(DifferentPixels(framebuffer, whole.frames[size_t(k)]), 0u);
    }
    EXPECT_LT(presented, int64_t(kFrames) * 400 * 600 / 2);
    renderer.Attach(nullptr);
}

}  // namespace
