// Tiled copies: the tile classes of a picture, the rects a copy is split into, and that drawing by tiles
// gives exactly the pixels of whole-picture copies (on the screen and in a render target with alpha),
// also after the picture changes under tiles that were empty or opaque.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/render/coverage.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Image;
using engine::PixelRect;
using engine::TileCoverage;
using engine::TileKind;
constexpr int T = TileCoverage::kTile;

// Fills the pixels of `r` with one alpha (colour from the position, so misplaced copies show).
void Fill(Image& img, PixelRect r, int alpha) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(x * 5 + y), p[1] = uint8_t(y * 3), p[2] = uint8_t(x ^ y), p[3] = uint8_t(alpha);
        }
}

// A picture whose tiles are, at random, empty, opaque, mixed (soft alpha) or holding a single pixel.
Image RandomTiles(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    Image img(w, h, 4);
    for (int ty = 0; ty * T < h; ++ty)
        for (int tx = 0; tx * T < w; ++tx) {
            const PixelRect r{tx * T, ty * T, std::min(T, w - tx * T), std::min(T, h - ty * T)};
            switch (rng() % 4) {
                case 0: break;
                case 1: Fill(img, r, 255); break;
                case 2:
                    Fill(img, r, 255);
                    for (int y = r.y; y < r.y + r.h; ++y)
                        for (int x = r.x; x < r.x + r.w; ++x) img.At(x, y)[3] = uint8_t((x * 7 + y * 11) % 256);
                    break;
                case 3: Fill(img, {r.x + int(rng() % unsigned(r.w)), r.y + int(rng() % unsigned(r.h)), 1, 1}, 90); break;
            }
        }
    return img;
}

TEST(TileCoverage, ClassifiesEveryTileAndMeasuresChangedOnesAgain) {
    Image img(3 * T + 5, 2 * T, 4);  // a narrow last column of tiles
    Fill(img, {T, 0, T, T}, 255);
    Fill(img, {2 * T, 0, T, T}, 255);
    img.At(2 * T + 3, 4)[3] = 254;             // one soft pixel makes a tile mixed
    Fill(img, {3 * T, T, 5, T}, 255);          // the narrow tile, full
    Fill(img, {0, T + 31, 1, 1}, 1);           // the last pixel row of a tile
    TileCoverage c;
    c.Build(img);
    ASSERT_EQ(c.tilesX(), 4);
    ASSERT_EQ(c.tilesY(), 2);
    const TileKind want[2][4] = {{TileKind::Empty, TileKind::Opaque, TileKind::Mixed, TileKind::Empty},
                                 {TileKind::Mixed, TileKind::Empty, TileKind::Empty, TileKind::Opaque}};
    for (int ty = 0; ty < 2; ++ty)
        for (int tx = 0; tx < 4; ++tx) EXPECT_EQ(c.At(tx, ty), want[ty][tx]) << tx << "," << ty;
    EXPECT_FALSE(c.allOpaque());

    Fill(img, {0, 0, img.width, img.height}, 255);
    c.Refresh(img, {T + 2, 2, 1, 1});  // only the tile that rect touches is measured again
    EXPECT_EQ(c.At(0, 0), TileKind::Empty);
    c.Refresh(img, {0, 0, img.width, img.height});
    EXPECT_TRUE(c.allOpaque());
    img.At(3 * T + 4, 2 * T - 1)[3] = 0;
    c.Refresh(img, {3 * T + 4, 2 * T - 1, 1, 1});
    EXPECT_EQ(c.At(3, 1), TileKind::Mixed);
    EXPECT_FALSE(c.allOpaque());
}

TEST(TileCoverage, RunsCoverEveryNonEmptyTileOnceAndOnlyInsideTheRect) {
    const Image img = RandomTiles(13 * T + 7, 9 * T + 3, 5);
    TileCoverage c;
    c.Build(img);
    const PixelRect rects[] = {{0, 0, img.width, img.height}, {5, 17, 200, 130}, {T, T, T, T}, {-40, -40, 100, 90},
                               {img.width - 10, img.height - 10, 50, 50}, {3, 3, 0, 10}};
    std::vector<engine::CoverageRun> runs;
    for (const PixelRect& r : rects) {
        CoverageRuns(c, r, runs);
        std::vector<int> count(size_t(img.width) * size_t(img.height), 0);
        bool mixedSeen = false;
        for (const auto& run : runs) {
            ASSERT_FALSE(run.rect.Empty());
            ASSERT_GE(run.rect.x, std::max(r.x, 0));
            ASSERT_GE(run.rect.y, std::max(r.y, 0));
            ASSERT_LE(run.rect.x + run.rect.w, r.x + r.w);
            ASSERT_LE(run.rect.y + run.rect.h, r.y + r.h);
            if (!run.opaque) mixedSeen = true;
            EXPECT_FALSE(run.opaque && mixedSeen) << "opaque runs come before the mixed ones";
            for (int y = run.rect.y; y < run.rect.y + run.rect.h; ++y)
                for (int x = run.rect.x; x < run.rect.x + run.rect.w; ++x) {
                    if (x >= img.width || y >= img.height) continue;
                    ++count[size_t(y) * size_t(img.width) + size_t(x)];
                    if (run.opaque) {
                        ASSERT_EQ(img.At(x, y)[3], 255) << x << "," << y;
                    }
                }
        }
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                const TileKind k = c.At(x / T, y / T);
                const int want = inside && k != TileKind::Empty ? 1 : 0;
                ASSERT_EQ(count[size_t(y) * size_t(img.width) + size_t(x)], want) << x << "," << y;
            }
        EXPECT_LT(runs.size(), size_t(c.tilesX() * c.tilesY())) << "tiles of one kind merge";
    }
}

class TiledCopyTest : public rendertest::RenderFixture {};

// Layers with random tiles over a striped background, some hanging over the screen's edges, tinted and
// faded ones among them: tiled copies must give the very pixels of whole copies.
TEST_F(TiledCopyTest, DrawsTheSamePixelsAsWholeCopiesOnTheScreenAndInATarget) {
    auto& cam = MakeCamera({0.2f, 0.3f, 0.4f, 1});
    Image stripes(1080, 1920, 4);
    for (int y = 0; y < 1920; ++y) Fill(stripes, {0, y, 1080, 1}, (y / 7) % 3 == 0 ? 255 : 120);
    MakeSprite("back", engine::Sprite::FromImage(stripes), {0, 0, 1});
    struct Layer {
        int w, h;
        engine::Vec3 at;
        engine::Color tint;
    };
    const Layer layers[] = {
        {700, 900, {-1.2f, 2.f, 0}, {1, 1, 1, 1}},
        {500, 400, {4.8f, -8.5f, 0}, {1, 1, 1, 1}},            // over the lower right corner
        {333, 517, {-5.3f, 9.1f, 0}, {1, 1, 1, 1}},            // over the upper left corner
        {640, 480, {0.5f, -2.f, 0}, {0.8f, 0.6f, 1, 1}},        // tinted
        {420, 300, {1.5f, 4.f, 0}, {1, 1, 1, 0.55f}},          // faded
        {1080, 1920, {0.f, 0.f, 0}, {1, 1, 1, 1}},             // the size of the screen
    };
    std::vector<engine::TextureRef> textures;
    unsigned seed = 1;
    int order = 1;
    for (const Layer& l : layers) {
        auto sprite = engine::Sprite::FromImage(RandomTiles(l.w, l.h, seed++));
        textures.push_back(sprite->texture);
        MakeSprite("layer" + std::to_string(order), sprite, l.at, "Default", order).color = l.tint;
        ++order;
    }
    auto& renderer = rt.Get<engine::Renderer>();
    auto compare = [&](const char* when) {
        renderer.SetTiledCopies(true);
        const Image tiled = renderer.Screenshot();
        EXPECT_GE(renderer.lastStats().tiledCopies, 6) << when << ": the copies went by tiles";
        const Image tiledTarget = renderer.RenderCameraToImage(cam, 1080, 1920, engine::PixelFormat::RGBA32);
        renderer.SetTiledCopies(false);
        const Image whole = renderer.Screenshot();
        const Image wholeTarget = renderer.RenderCameraToImage(cam, 1080, 1920, engine::PixelFormat::RGBA32);
        renderer.SetTiledCopies(true);
        EXPECT_TRUE(tiled.pixels == whole.pixels) << when << ": the screen differs";
        EXPECT_TRUE(tiledTarget.pixels == wholeTarget.pixels) << when << ": the target differs";
    };
    compare("as made");

    // Paint into tiles that were empty and punch holes into opaque ones, after they were drawn.
    for (auto& t : textures) {
        const auto& c = t->coverage();
        int changed = 0;
        for (int ty = 0; ty < c.tilesY() && changed < 12; ++ty)
            for (int tx = 0; tx < c.tilesX() && changed < 12; ++tx) {
                const TileKind k = c.At(tx, ty);
                if (k == TileKind::Mixed) continue;
                uint8_t* p = t->mutablePixels() + (size_t(ty * T + 3) * size_t(t->width()) + size_t(tx * T + 4)) * 4;
                p[0] = 250, p[1] = 20, p[2] = 200, p[3] = k == TileKind::Empty ? 255 : 0;
                t->MarkDirty({tx * T + 4, ty * T + 3, 1, 1});
                ++changed;
            }
    }
    compare("after changes");
}

// Smooth scaled copies are stretched by the engine: into the scratch on their first frame, from a kept
// stretch on later ones. Both must give the very pixels of the renderer's own scaled copies, also when the
// picture changes, when a copy hangs over an edge, and for a sprite cut from part of a larger picture.
TEST_F(TiledCopyTest, StretchedCopiesDrawTheSamePixelsAsScaledCopies) {
    MakeCamera({0.3f, 0.2f, 0.1f, 1});
    struct Scaled {
        int w, h;
        engine::PixelRect part;  // empty: the whole picture
        engine::Vec3 at, scale;
        engine::Color tint;
        bool smooth;
    };
    const Scaled cases[] = {
        {300, 200, {}, {-2.f, 5.f, 0}, {0.73f, 0.73f, 1}, {1, 1, 1, 1}, true},     // smaller
        {180, 260, {}, {2.5f, 3.f, 0}, {1.61f, 1.2f, 1}, {1, 1, 1, 1}, true},      // larger, not uniform
        {256, 256, {}, {0.f, -3.f, 0}, {0.5f, 0.5f, 1}, {0.9f, 0.5f, 0.7f, 0.6f}, true},  // tinted and faded
        {200, 200, {}, {5.f, -6.f, 0}, {1.3f, 1.3f, 1}, {1, 1, 1, 1}, true},       // over the right edge
        {400, 300, {37, 51, 190, 170}, {-3.5f, -1.f, 0}, {0.61f, 1.37f, 1}, {1, 1, 1, 1}, true},  // a part
        {120, 90, {}, {-3.f, -7.f, 0}, {2.f, 2.f, 1}, {1, 1, 1, 1}, false},        // pixelated
    };
    std::vector<engine::TextureRef> textures;
    unsigned seed = 11;
    for (const Scaled& c : cases) {
        auto whole = engine::Sprite::FromImage(RandomTiles(c.w, c.h, seed++));
        auto sprite = c.part.Empty() ? whole : engine::Sprite::Create(whole->texture, c.part);
        sprite->texture->smooth = c.smooth;
        textures.push_back(sprite->texture);
        auto& sr = MakeSprite("scaled" + std::to_string(seed), sprite, c.at, "Default", int(seed));
        sr.transform().localScale = c.scale;
        sr.color = c.tint;
    }
    MakeSprite("opaque", rendertest::Solid(64, 48, {40, 200, 90, 255}), {-4.f, 1.f, 0}, "Default", 99)
        .transform().localScale = {3.3f, 2.1f, 1};
    auto& renderer = rt.Get<engine::Renderer>();
    auto differing = [](const Image& a, const Image& b) {
        EXPECT_EQ(a.pixels.size(), b.pixels.size());
        size_t n = 0;
        for (size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i) n += a.pixels[i] != b.pixels[i];
        return n;
    };
    auto compare = [&](const char* when, int stretchedOnce) {
        renderer.SetTiledCopies(true);
        const Image once = renderer.Screenshot();  // the first frame of these sizes: the scratch
        EXPECT_EQ(renderer.lastStats().onceStretches, stretchedOnce) << when;
        renderer.Render();                          // seen twice: the stretches are kept from now on
        const Image kept = renderer.Screenshot();
        EXPECT_EQ(renderer.lastStats().keptStretches, 6) << when << ": all but the pixelated one";
        renderer.SetTiledCopies(false);
        const Image plain = renderer.Screenshot();
        renderer.SetTiledCopies(true);
        EXPECT_EQ(differing(once, plain), 0u) << when << ": the scratch";
        EXPECT_EQ(differing(kept, plain), 0u) << when << ": the kept stretches";
    };
    compare("as made", 5);  // the opaque one is the renderer's own on its first frame
    for (auto& t : textures) {
        uint8_t* p = t->mutablePixels();
        for (int i = 0; i < 40; ++i) p[size_t(i) * 4] = 255, p[size_t(i) * 4 + 3] = 255;  // the top row changes
        t->MarkDirty({0, 0, 40, 1});
    }
    compare("after changes", 5);  // the unchanged opaque one keeps its stretch
}

// Enlargements kept from frame to frame, pixelated ones too: a stand-in picture drawn at twice its size over
// the whole screen (a story page's preview) is kept from its very first frame, others from their second,
// and each frame, kept or not, must show the very pixels of the renderer's own scaled copy: over the
// edges of the screen (where the renderer stretches into a temporary picture first), wholly inside it,
// tinted, faded, over the edge of a smaller viewport (where the renderer clips its stretch itself), and
// after the picture changed (never a stale enlargement).
TEST_F(TiledCopyTest, KeptEnlargementsDrawTheSamePixelsAsScaledCopiesFromTheFirstFrame) {
    struct Case {
        const char* what;
        int w, h;
        bool smooth, opaque, atOnce;
        engine::Vec3 at;
        float scale;
        engine::Color tint;
        engine::Rect viewport;
        int keptFirst, keptSecond;  // copies drawn from a kept stretch in the first and second frame
    };
    const engine::Rect whole{0, 0, 1, 1};
    const Case cases[] = {
        {"a stand-in over both sides", 855, 960, false, true, true, {0, 0, 0}, 2, {1, 1, 1, 1}, whole, 1, 1},
        {"a stand-in inside the screen", 384, 512, false, true, true, {0.3f, 1, 0}, 2, {1, 1, 1, 1}, whole, 1, 1},
        {"a smooth stand-in over both sides", 855, 960, true, true, true, {0, 0, 0}, 2, {1, 1, 1, 1}, whole, 1, 1},
        {"pixelated and tinted over the right edge", 300, 200, false, true, false, {4.9f, 2, 0}, 1.7f,
         {0.8f, 0.6f, 1, 1}, whole, 0, 1},
        {"pixelated and blended inside", 300, 200, false, false, true, {-1, -2, 0}, 1.5f, {1, 1, 1, 1}, whole, 0, 0},
        {"pixelated and blended over the top edge", 300, 200, false, false, false, {-1, 9, 0}, 1.7f, {1, 1, 1, 1},
         whole, 0, 1},
        {"smooth and faded over the bottom edge", 260, 180, true, false, false, {1, -9.3f, 0}, 1.37f,
         {1, 1, 1, 0.6f}, whole, 0, 1},
        {"a stand-in over the edge of a half viewport", 400, 300, false, true, true, {-0.51f, 0, 0}, 2, {1, 1, 1, 1},
         {0.25f, 0, 0.5f, 1}, 0, 0},
    };
    auto& renderer = rt.Get<engine::Renderer>();
    unsigned seed = 40;
    for (const Case& c : cases) {
        engine::Camera& cam = MakeCamera({0.3f, 0.2f, 0.1f, 1});
        cam.viewport = c.viewport;
        Image img = RandomTiles(c.w, c.h, seed++);
        if (c.opaque)
            for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
        auto sprite = engine::Sprite::FromImage(std::move(img));
        sprite->texture->smooth = c.smooth;
        sprite->texture->stretchKeptAtOnce = c.atOnce;
        auto& sr = MakeSprite("enlarged", sprite, c.at);
        sr.transform().localScale = {c.scale, c.scale, 1};
        sr.color = c.tint;
        auto plain = [&] {
            renderer.SetTiledCopies(false);
            Image p = renderer.Screenshot();
            renderer.SetTiledCopies(true);
            return p;
        };
        renderer.SetTiledCopies(true);
        const Image first = renderer.Screenshot();
        EXPECT_EQ(renderer.lastStats().keptStretches, c.keptFirst) << c.what;
        const Image second = renderer.Screenshot();
        EXPECT_EQ(renderer.lastStats().keptStretches, c.keptSecond) << c.what;
        const Image expected = plain();
        EXPECT_TRUE(first.pixels == expected.pixels) << c.what << ": the first frame";
        EXPECT_TRUE(second.pixels == expected.pixels) << c.what << ": the second frame";
        // Painted after it was kept: enlarged anew from the new pixels.
        engine::Texture& t = *sprite->texture;
        for (int x = 0; x < c.w; ++x) {
            uint8_t* p = t.mutablePixels() + (size_t(c.h / 2) * size_t(c.w) + size_t(x)) * 4;
            p[0] = 255, p[1] = uint8_t(x), p[2] = 0, p[3] = 255;
        }
        t.MarkDirty({0, c.h / 2, c.w, 1});
        renderer.Screenshot();
        const Image changed = renderer.Screenshot();
        EXPECT_TRUE(changed.pixels == plain().pixels) << c.what << ": after a change";
        rt.DestroyImmediate(sr.gameObject());
        rt.DestroyImmediate(cam.gameObject());
    }
}

// The snapshot's way: a portrait scene drawn scaled down into a landscape target, once, where every smooth
// copy goes through the scratch (one of them larger than the screen was ever drawn at).
TEST_F(TiledCopyTest, AScaledCaptureDrawsTheSamePixelsThroughTheScratch) {
    auto& cam = MakeCamera({0.1f, 0.4f, 0.2f, 1});
    MakeSprite("back", engine::Sprite::FromImage(RandomTiles(1080, 1920, 3)), {0, 0, 1});
    MakeSprite("prop", engine::Sprite::FromImage(RandomTiles(500, 420, 4)), {1.f, -2.f, 0}, "Default", 1);
    MakeSprite("small", engine::Sprite::FromImage(RandomTiles(90, 70, 5)), {-2.f, 3.f, 0}, "Default", 2).color =
        {1, 0.7f, 0.7f, 0.8f};
    auto& renderer = rt.Get<engine::Renderer>();
    renderer.SetTiledCopies(true);
    const Image scratch = renderer.RenderCameraToImage(cam, 1920, 1080, engine::PixelFormat::RGBA32);
    EXPECT_EQ(renderer.lastCaptureStats().onceStretches, 3);
    renderer.SetTiledCopies(false);
    const Image plain = renderer.RenderCameraToImage(cam, 1920, 1080, engine::PixelFormat::RGBA32);
    EXPECT_TRUE(scratch.pixels == plain.pixels);
}

// A capture prepared ahead (its stretches made on the worker) draws the very pixels of one that stretches
// as it goes, and whatever changed since the preparation is stretched anew: a picture painted (even while
// its stretch may still be in the making), one drawn at another size, one that went away.
TEST_F(TiledCopyTest, APreparedCaptureDrawsTheSamePixelsAndNeverAStaleStretch) {
    auto& cam = MakeCamera({0.1f, 0.4f, 0.2f, 1});
    Image wall = RandomTiles(1080, 1920, 7);
    for (size_t i = 3; i < wall.pixels.size(); i += 4) wall.pixels[i] = 255;  // opaque: the renderer's own stretch
    MakeSprite("wall", engine::Sprite::FromImage(std::move(wall)), {0, 0, 1});
    auto& prop = MakeSprite("prop", engine::Sprite::FromImage(RandomTiles(500, 420, 4)), {1.f, -2.f, 0}, "Default", 1);
    auto& small = MakeSprite("small", engine::Sprite::FromImage(RandomTiles(90, 70, 5)), {-2.f, 3.f, 0}, "Default", 2);
    small.color = {1, 0.7f, 0.7f, 0.8f};
    auto sheet = engine::Sprite::FromImage(RandomTiles(400, 300, 6));
    MakeSprite("part", engine::Sprite::Create(sheet->texture, PixelRect{37, 51, 190, 170}), {-3.f, -4.f, 0}, "Default", 3);
    auto& gone = MakeSprite("gone", engine::Sprite::FromImage(RandomTiles(160, 120, 8)), {2.f, 4.f, 0}, "Default", 4);
    auto blocky = engine::Sprite::FromImage(RandomTiles(120, 90, 9));
    blocky->texture->smooth = false;  // pixelated copies are never stretched by the engine
    MakeSprite("blocky", blocky, {3.f, 1.f, 0}, "Default", 5).transform().localScale = {2.f, 2.f, 1};
    // Over the side: trimmed to what lands inside, and that part stretched.
    MakeSprite("edge", engine::Sprite::FromImage(RandomTiles(200, 200, 10)), {17.f, 0.f, 0}, "Default", 6);

    auto& renderer = rt.Get<engine::Renderer>();
    renderer.SetTiledCopies(true);
    renderer.Render();  // the level's frames come first
    auto capture = [&] { return renderer.RenderCameraToImage(cam, 1920, 1080, engine::PixelFormat::RGBA32); };
    auto plain = [&] {
        renderer.SetTiledCopies(false);
        Image img = capture();
        renderer.SetTiledCopies(true);
        return img;
    };
    auto paint = [](engine::SpriteRenderer& sr, uint8_t value) {
        engine::Texture& t = *sr.sprite->texture;
        for (int i = 0; i < 60; ++i) t.mutablePixels()[size_t(i) * 4] = value, t.mutablePixels()[size_t(i) * 4 + 3] = 255;
        t.MarkDirty({0, 0, 60, 1});
    };

    renderer.PrepareCapture(cam, 1920, 1080);
    renderer.FinishPreparing();
    const Image prepared = capture();
    EXPECT_EQ(renderer.lastCaptureStats().preparedStretches, 6) << "all but the pixelated one";
    EXPECT_EQ(renderer.lastCaptureStats().onceStretches, 0);
    EXPECT_TRUE(prepared.pixels == plain().pixels) << "as prepared";

    paint(prop, 250);
    small.transform().localScale = {1.3f, 1.3f, 1};
    const Image changed = capture();
    EXPECT_EQ(renderer.lastCaptureStats().preparedStretches, 4) << "wall, part, gone, edge";
    EXPECT_EQ(renderer.lastCaptureStats().onceStretches, 2) << "the painted prop and the resized one";
    EXPECT_TRUE(changed.pixels == plain().pixels) << "changed after the preparation";

    // Prepared again and changed at once, before the worker may have made the stretches.
    gone.transform().localScale = {0.8f, 0.8f, 1};
    renderer.PrepareCapture(cam, 1920, 1080);
    paint(prop, 10);
    gone.sprite = engine::Sprite::FromImage(RandomTiles(160, 120, 11));  // the picture being stretched goes
    const Image racing = capture();
    EXPECT_EQ(renderer.lastCaptureStats().preparedStretches, 4) << "wall, small (at its new size), part, edge";
    EXPECT_TRUE(racing.pixels == plain().pixels) << "changed while being prepared";
}

}  // namespace
