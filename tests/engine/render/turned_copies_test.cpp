// Turned, mirrored and tinted copies drawn from pictures the engine samples (turned_copies.cpp), compared
// with the renderer's own copies (SetTiledCopies(false)): mirrored 1:1 copies and the opaque inside of tinted
// ones must be the very same pixels; turned ones the same picture within the rounding of two bilinear
// samplers; kept pictures must follow changes of the texture and the tint, and pictures asked for once
// (a particle's ever new size and angle) must not be kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/engine/render/render_fixture.h"

namespace {

using rendertest::SoftPiece;

using engine::Image;


// The picture turned by a quarter turn counter-clockwise (as seen on screen, rows top down).
Image QuarterTurn(const Image& img) {
    Image out(img.height, img.width, 4);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) std::memcpy(out.At(y, img.width - 1 - x), img.At(x, y), 4);
    return out;
}

// A background with detail everywhere, so that any blend shows.
Image Stripes() {
    Image img(1080, 1920, 4);
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(x / 3), p[1] = uint8_t((y / 5) % 256), p[2] = uint8_t((x + y) % 97 + 100), p[3] = 255;
        }
    return img;
}

struct Difference {
    size_t pixels = 0;  // pixels with any channel off
    int largest = 0;    // the largest channel difference
    double mean = 0;    // mean channel difference over the whole picture
};

Difference Compare(const Image& a, const Image& b) {
    Difference d;
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    const size_t n = std::min(a.pixels.size(), b.pixels.size());
    double sum = 0;
    for (size_t i = 0; i < n; i += 4) {
        bool off = false;
        for (size_t k = 0; k < 3; ++k) {
            const int diff = std::abs(int(a.pixels[i + k]) - int(b.pixels[i + k]));
            off |= diff != 0;
            d.largest = std::max(d.largest, diff);
            sum += diff;
        }
        d.pixels += off;
    }
    d.mean = n ? sum / double(n / 4 * 3) : 0;
    return d;
}

class TurnedCopyTest : public rendertest::RenderFixture {
protected:
    TurnedCopyTest() {
        cam = &MakeCamera({0.2f, 0.3f, 0.4f, 1});
        MakeSprite("back", engine::Sprite::FromImage(Stripes()), {0, 0, 1});
    }
    // The frame the renderer's way and ours; ours last, so that the stats are ours.
    std::pair<Image, Image> Both() {
        auto& r = rt.Get<engine::Renderer>();
        r.SetTiledCopies(false);
        Image theirs = Frame();
        r.SetTiledCopies(true);
        Image ours = Frame();
        if (getenv("GT_DUMP_TURNED")) {
            static int n = 0;
            engine::WritePngFile("/tmp/turned_ours_" + std::to_string(n) + ".png", ours);
            engine::WritePngFile("/tmp/turned_theirs_" + std::to_string(n++) + ".png", theirs);
        }
        return {std::move(ours), std::move(theirs)};
    }
    const engine::RenderStats& stats() { return rt.Get<engine::Renderer>().lastStats(); }
    engine::Camera* cam = nullptr;
};

TEST_F(TurnedCopyTest, MirroredCopiesAreTheSourcePixelsMirrored) {
    struct Case {
        const char* what;
        engine::Vec3 at;
        bool flipX, flipY;
        engine::Vec3 scale;
    };
    const Case cases[] = {
        {"flipped across", {0.37f, 1.13f, 0}, true, false, {1, 1, 1}},
        {"flipped upside down", {-2.21f, -3.4f, 0}, false, true, {1, 1, 1}},
        {"both", {1.5f, 4.05f, 0}, true, true, {1, 1, 1}},
        {"by a negative scale", {-1.f, 2.f, 0}, false, false, {-1, 1, 1}},
        {"over the left edge", {-5.2f, 0.5f, 0}, true, false, {1, 1, 1}},
        {"over the top right corner", {5.3f, 9.5f, 0}, true, true, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& sr = MakeSprite("piece", engine::Sprite::FromImage(SoftPiece(83, 61)), c.at, "Default", 1);
        sr.flipX = c.flipX, sr.flipY = c.flipY;
        sr.transform().localScale = c.scale;
        for (int frame = 0; frame < 2; ++frame) {  // sampled, then kept
            auto [ours, theirs] = Both();
            const Difference d = Compare(ours, theirs);
            EXPECT_EQ(d.pixels, 0u) << "frame " << frame << ": largest difference " << d.largest;
        }
        const Image target = rt.Get<engine::Renderer>().RenderCameraToImage(*cam, 1080, 1920, engine::PixelFormat::RGBA32);
        rt.Get<engine::Renderer>().SetTiledCopies(false);
        const Image plainTarget = rt.Get<engine::Renderer>().RenderCameraToImage(*cam, 1080, 1920, engine::PixelFormat::RGBA32);
        rt.Get<engine::Renderer>().SetTiledCopies(true);
        EXPECT_EQ(Compare(target, plainTarget).pixels, 0u) << "in a render target";
        rt.DestroyImmediate(sr.gameObject());
    }
}

// Quarter turns about a pixel corner land every sample on a pixel centre: exactly the picture turned.
TEST_F(TurnedCopyTest, QuarterTurnsAreThePictureTurned) {
    const Image piece = SoftPiece(96, 70);
    auto& sr = MakeSprite("piece", engine::Sprite::FromImage(piece), {0.f, 0.f, 0}, "Default", 1);
    Image turned = piece;
    for (int quarter = 1; quarter <= 3; ++quarter) {
        SCOPED_TRACE(quarter);
        turned = QuarterTurn(turned);
        sr.transform().localRotation = 90.f * float(quarter);
        sr.gameObject().SetActive(true);
        const Image sampled = Frame();  // the exact angle, in the scratch
        EXPECT_EQ(stats().turnedCopies, 1);
        const Image kept = Frame();
        sr.gameObject().SetActive(false);
        auto& want = MakeSprite("want", engine::Sprite::FromImage(turned), {0.f, 0.f, 0}, "Default", 1);
        const Image expected = Frame();
        rt.DestroyImmediate(want.gameObject());
        EXPECT_EQ(Compare(sampled, expected).pixels, 0u);
        EXPECT_EQ(Compare(kept, expected).pixels, 0u);
    }
}

// Any other angle, also scaled, mirrored or over a corner: the picture the renderer turns, but for
// rounding. (The renderer's own samples sit a fraction of a pixel off: where its turned copy blurs a
// picture turned by a hundredth of a degree, ours leaves it as it was.)
TEST_F(TurnedCopyTest, TurnedCopiesShowThePictureTheRendererTurns) {
    struct Case {
        float degrees;
        engine::Vec3 at;
        engine::Vec3 scale;
    };
    const Case cases[] = {
        {7.3f, {0.374f, 1.129f, 0}, {1, 1, 1}},   {-22.f, {-2.f, -3.f, 0}, {1, 1, 1}},
        {45.f, {3.1f, 5.55f, 0}, {1, 1, 1}},      {100.f, {-3.55f, 0.5f, 0}, {1, 1, 1}},
        {180.5f, {1.f, -6.f, 0}, {-1, 1, 1}},     {300.f, {0.f, 0.f, 0}, {1.5f, 1.5f, 1}},
        {12.f, {-5.3f, 8.9f, 0}, {1, 1, 1}},  // over the top left corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        auto& sr = MakeSprite("piece", engine::Sprite::FromImage(SoftPiece(97, 71)), c.at, "Default", 1);
        sr.transform().localRotation = c.degrees;
        sr.transform().localScale = c.scale;
        for (int frame = 0; frame < 2; ++frame) {  // the exact angle in the scratch, then the kept picture
            auto [ours, theirs] = Both();
            EXPECT_EQ(stats().turnedCopies, 1);
            const Difference d = Compare(ours, theirs);
            // Gradients of 2 levels a pixel: a fraction of a pixel apart is a few levels; the soft edge
            // differs more, on a line a pixel or two wide. A wrong turn or mirror differs by far more.
            EXPECT_LT(d.mean, 0.02) << "frame " << frame << ", largest " << d.largest << ", pixels " << d.pixels;
            EXPECT_LE(d.largest, 130) << "frame " << frame;
        }
        rt.DestroyImmediate(sr.gameObject());
    }
}

TEST_F(TurnedCopyTest, AKeptPictureIsTheSampledOneWhereAngleAndPivotAreWhole) {
    // Half a degree and the pivot on a whole pixel: the kept picture is the one sampled at the exact angle.
    auto& sr = MakeSprite("piece", engine::Sprite::FromImage(SoftPiece(64, 50)), {1.f, 2.f, 0}, "Default", 1);
    sr.transform().localRotation = 17.5f;
    const Image sampled = Frame();
    EXPECT_EQ(stats().keptTurnedBytes, 0u) << "asked for once: not kept yet";
    const Image kept = Frame();
    EXPECT_GT(stats().keptTurnedBytes, 0u);
    EXPECT_EQ(Compare(sampled, kept).pixels, 0u);
}

// A tinted 1:1 copy from a kept picture with the tint multiplied in: the renderer's modulated copy, the
// same pixels where the picture is opaque and a step or two off on its soft edge.
TEST_F(TurnedCopyTest, TintedCopiesAreTheRenderersModulatedOnes) {
    const Image piece = SoftPiece(48, 90);
    auto& sr = MakeSprite("tinted", engine::Sprite::FromImage(piece), {2.2f, -1.6f, 0}, "Default", 1);
    sr.color = {0.86f, 0.82f, 0.84f, 1};
    for (int frame = 0; frame < 3; ++frame) {  // the renderer's modulation first, then the kept picture
        auto [ours, theirs] = Both();
        // Where the piece is opaque (screen rows run up, picture rows down).
        size_t inside = 0, offInside = 0;
        int largest = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 48; ++x) {
                const int sx = 540 + 220 - 24 + x, sy = 960 - 160 + 45 - 1 - y;
                const auto a = rendertest::Probe(ours, sx, sy), b = rendertest::Probe(theirs, sx, sy);
                for (int k = 0; k < 3; ++k) largest = std::max(largest, std::abs(int(a[size_t(k)]) - int(b[size_t(k)])));
                if (piece.At(x, y)[3] == 255) ++inside, offInside += a != b;
            }
        EXPECT_GT(inside, 2000u);
        EXPECT_EQ(offInside, 0u) << "frame " << frame;
        EXPECT_LE(largest, 2) << "frame " << frame;
        EXPECT_EQ(Compare(ours, theirs).largest, largest) << "nothing else differs";
    }
    EXPECT_GT(stats().keptTurnedBytes, 0u);
}

TEST_F(TurnedCopyTest, KeptPicturesFollowTheirTextureAndTint) {
    auto turned = engine::Sprite::FromImage(SoftPiece(70, 58));
    auto tinted = engine::Sprite::FromImage(SoftPiece(48, 90));
    auto& a = MakeSprite("turned", turned, {-1.3f, 0.4f, 0}, "Default", 1);
    a.transform().localRotation = -9.f;
    auto& b = MakeSprite("tinted", tinted, {2.2f, -1.6f, 0}, "Default", 2);
    b.color = {0.86f, 0.82f, 0.84f, 1};
    // The colour at each piece's middle (its pivot), three frames on: from kept pictures by then.
    auto middles = [&] {
        Image f;
        for (int i = 0; i < 3; ++i) f = Frame();
        EXPECT_GT(stats().keptTurnedBytes, 0u);
        return std::pair{rendertest::Probe(f, 540 - 130, 960 + 40), rendertest::Probe(f, 540 + 220, 960 - 160)};
    };
    auto [turnedBefore, tintedBefore] = middles();
    EXPECT_TRUE(rendertest::Near(turnedBefore, {120, 98, 151, 255}, 4)) << rendertest::Str(turnedBefore);
    EXPECT_TRUE(rendertest::Near(tintedBefore, {84, 105, 129, 255}, 4)) << rendertest::Str(tintedBefore);
    // Both pictures change in their middles: a stale kept picture would still show the old colours.
    for (auto* t : {turned->texture.get(), tinted->texture.get()}) {
        const int x0 = t->width() / 2 - 8, y0 = t->height() / 2 - 8;
        for (int y = y0; y < y0 + 16; ++y)
            for (int x = x0; x < x0 + 16; ++x) {
                uint8_t* p = t->mutablePixels() + (size_t(y) * size_t(t->width()) + size_t(x)) * 4;
                p[0] = 250, p[1] = 10, p[2] = 240;
            }
        t->MarkDirty({x0, y0, 16, 16});
    }
    auto [turnedAfter, tintedAfter] = middles();
    EXPECT_TRUE(rendertest::Near(turnedAfter, {250, 10, 240, 255}, 2)) << rendertest::Str(turnedAfter);
    EXPECT_TRUE(rendertest::Near(tintedAfter, {215, 8, 201, 255}, 2)) << rendertest::Str(tintedAfter);
    b.color = {0.5f, 1, 0.6f, 1};
    auto [unused, retinted] = middles();
    EXPECT_TRUE(rendertest::Near(retinted, {125, 10, 144, 255}, 2)) << rendertest::Str(retinted);
}

TEST_F(TurnedCopyTest, PicturesAskedForOnceOrTooLargeAreNotKept) {
    auto& small = MakeSprite("spinning", engine::Sprite::FromImage(SoftPiece(40, 40)), {0, 3, 0}, "Default", 1);
    auto& large = MakeSprite("large", engine::Sprite::FromImage(SoftPiece(420, 380)), {0, -3, 0}, "Default", 2);
    large.transform().localRotation = 10;
    for (int frame = 0; frame < 6; ++frame) {
        small.transform().localRotation = 1 + 3.f * float(frame);  // a new angle every frame
        small.transform().localScale = {1 + 0.1f * float(frame), 1 + 0.1f * float(frame), 1};
        const Image f = Frame();
        EXPECT_EQ(stats().turnedCopies, 2) << "frame " << frame << ": both sampled by the engine";
        EXPECT_EQ(stats().keptTurnedBytes, 0u) << "frame " << frame;
    }
}

}  // namespace
