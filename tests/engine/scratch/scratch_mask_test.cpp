// ScratchMask: progress against exact areas, gap-free fast strokes, Restore, transparent pixels, fill and
// clear, dirty tracking, and a randomized comparison against a brute-force per-pixel reference (the
// span, skip and incremental-count shortcuts must never change the result).
#include "engine/scratch/scratch_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace engine {
namespace {

// Drives masks over generated RGBA covers with strokes and checks the resulting values, counts and
// dirty rects. Cover bytes go through Reset into a mask, and StrokeTo then sweeps the brush on
// from the previous point until EndStroke breaks the chain. DistToSegment gives the expected reach
// of a stroke without using the mask's own code, both in the gap test and in ReferenceMask. Many
// tests also compare erasedCount with a fresh Recount, so a pixel lost or counted twice shows up.
std::vector<uint8_t> SolidCover(int w, int h, uint8_t alpha = 255) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 200;
        px[i + 1] = 100;
        px[i + 2] = 50;
        px[i + 3] = alpha;
    }
    return px;
}

// Projects p onto the line through a and b and clamps t to the segment, so a point past an end is
// measured to that end and the swept brush gets round caps. With a (0,0), b (10,0) and p (13,4), t
// is 1.3, clamped to 1, and the distance is 5. Equal ends give l2 = 0; t is then 0, which avoids
// 0/0 and leaves the distance to a.
float DistToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 d = b - a, ap = p - a;
    float l2 = d.Dot(d);
    float t = l2 > 0 ? std::clamp(ap.Dot(d) / l2, 0.f, 1.f) : 0.f;
    return (ap - d * t).Length();
}

// The cover is a local freed on return, so the returned mask must not need the pointer it was
// given in Reset.
ScratchMask OpaqueMask(int w, int h, float radius, float softness) {
    auto cover = SolidCover(w, h);
    ScratchMask m;
    m.Reset(w, h, cover.data());
    m.SetRadius(radius);
    m.SetSoftness(softness);
    return m;
}

TEST(ScratchMask, DiscStrokeProgressMatchesAreaFraction) {
    struct Case {
        int size;
        float radius, softness;
        Vec2 at;
    };
    const Case cases[] = {
        {1024, 60, 0, {512, 512}},   {1024, 60, 2, {300.3f, 700.7f}}, {1024, 60, 8, {512, 512}},
        {256, 25, 2, {100.5f, 90.2f}}, {1024, 150, 4, {511, 513}},
    };
    for (const Case& c : cases) {
        ScratchMask m = OpaqueMask(c.size, c.size, c.radius, c.softness);
        m.StrokeTo(c.at);
        m.EndStroke();
        double exact = M_PI * c.radius * c.radius / (double(c.size) * c.size);
        // The area formula holds only because each disc lies wholly inside its cover. The
        // tolerance is relative: radius 25 on 256 x 256 covers about 1963 pixels, so about 20 may
        // differ.
        EXPECT_NEAR(m.progress(), exact, exact * 0.01) << "radius " << c.radius << " soft " << c.softness;
        EXPECT_EQ(m.erasedCount(), m.Recount());
    }
}

TEST(ScratchMask, FastDiagonalStrokeLeavesNoGap) {
    // Two samples a whole cover apart, as a fast flick gives them: the swept disc must be continuous.
    for (float soft : {0.f, 2.f}) {
        ScratchMask m = OpaqueMask(1024, 1024, 20, soft);
        Vec2 a{10.3f, 15.1f}, b{1010.6f, 1000.2f};
        m.StrokeTo(a);
        m.StrokeTo(b);
        m.EndStroke();
        int inside = 0, outsideErased = 0, gaps = 0;
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x) {
                float d = DistToSegment({x + 0.5f, y + 0.5f}, a, b);
                // Distances between 19 and 21 are left unchecked: with softness 2 the edge ramp
                // around radius 20 fills just that band, and pixel values there are partial.
                if (d <= 19.f) {
                    ++inside;
                    gaps += !m.IsErased(x, y);
                } else if (d > 21.f) {
                    outsideErased += m.value(x, y) != 0;
                }
            }
        // Guards the zero-gap check, which would pass trivially if no pixel were inside. The path
        // is about 1404 px long and 38 px wide, roughly 53000 pixels.
        EXPECT_GT(inside, 50000);
        EXPECT_EQ(gaps, 0) << "soft " << soft;
        EXPECT_EQ(outsideErased, 0) << "soft " << soft;
        EXPECT_EQ(m.erasedCount(), m.Recount());
    }
}

TEST(ScratchMask, RestoreLowersProgressAndReachesZero) {
    ScratchMask m = OpaqueMask(512, 512, 80, 2);
    m.StrokeTo({256, 256});
    m.EndStroke();
    float erased = m.progress();
    ASSERT_GT(erased, 0.05f);

    m.SetMode(ScratchMode::Restore);
    m.SetRadius(30);
    m.StrokeTo({256, 256});
    m.EndStroke();
    EXPECT_LT(m.progress(), erased);
    EXPECT_GT(m.progress(), 0.f);
    EXPECT_EQ(m.erasedCount(), m.Recount());

    // Radius 200 reaches well past the soft rim of the radius 80 disc, so each erased pixel gets
    // full restore strength and the count must return to exactly 0.
    m.SetRadius(200);
    m.StrokeTo({256, 256});
    m.EndStroke();
    EXPECT_EQ(m.progress(), 0.f);
    EXPECT_EQ(m.erasedCount(), 0);
}

TEST(ScratchMask, TransparentPixelsNeverCount) {
    const int w = 200, h = 100;
    auto cover = SolidCover(w, h);
    // Left half: alpha 127 (just below the opaque limit), right half: 128 (just at it).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) cover[(size_t(y) * w + x) * 4 + 3] = x < w / 2 ? 127 : 128;
    ScratchMask m;
    m.Reset(w, h, cover.data());
    EXPECT_EQ(m.eligibleCount(), int64_t(w / 2) * h);

    m.SetRadius(30);
    m.StrokeTo({20, 50});
    // The brush reaches x = 90 at its nominal radius, short of the opaque half that starts at
    // column 100.
    m.StrokeTo({60, 50});
    m.EndStroke();
    EXPECT_EQ(m.progress(), 0.f) << "erasing only transparent pixels";

    // The farthest corner is about 112 px from (100, 50), so this erases the whole cover. Progress
    // is still exactly 1, because the transparent half is in neither the erased nor the eligible
    // count.
    m.SetRadius(400);
    m.StrokeTo({100, 50});
    m.EndStroke();
    EXPECT_EQ(m.progress(), 1.f);

    // A wholly transparent cover: no eligible pixel, progress 0 whatever happens, never a division by 0.
    auto clear = SolidCover(64, 64, 0);
    ScratchMask t;
    t.Reset(64, 64, clear.data());
    t.SetRadius(100);
    t.StrokeTo({32, 32});
    EXPECT_EQ(t.progress(), 0.f);
    t.Fill();
    EXPECT_EQ(t.progress(), 0.f);
    EXPECT_EQ(t.eligibleCount(), 0);
}

TEST(ScratchMask, FillAndClearGiveExactlyOneAndZero) {
    ScratchMask m = OpaqueMask(333, 217, 40, 3);
    m.StrokeTo({50, 60});
    m.StrokeTo({200, 100});
    m.EndStroke();
    m.Fill();
    EXPECT_EQ(m.progress(), 1.f);
    EXPECT_EQ(m.erasedCount(), m.Recount());
    for (int x = 0; x < 333; x += 37) EXPECT_EQ(m.value(x, 100), 255);

    m.SetMode(ScratchMode::Restore);
    m.StrokeTo({100, 100});
    m.EndStroke();
    EXPECT_LT(m.progress(), 1.f);
    m.Clear();
    EXPECT_EQ(m.progress(), 0.f);
    EXPECT_EQ(m.Recount(), 0);
    // Erasing the last eligible pixel gives exactly 1, not 0.99999.
    m.SetMode(ScratchMode::Erase);
    // The far corner is about 397 px from the origin, so one stamp covers every pixel at full
    // strength.
    m.SetRadius(1000);
    m.StrokeTo({0, 0});
    EXPECT_EQ(m.progress(), 1.f);
}

TEST(ScratchMask, StrokesOutsideTheCoverAreClipped) {
    ScratchMask m = OpaqueMask(100, 80, 30, 2);
    m.StrokeTo({-500, -500});
    m.StrokeTo({-50, 40});
    EXPECT_EQ(m.erasedCount(), 0);
    // Joined to the previous point at x = -50, this sweeps rows 10 to 70 of 80, about three
    // quarters of the cover.
    m.StrokeTo({150, 40});  // crosses the whole cover
    m.StrokeTo({5000, 9000});
    m.EndStroke();
    EXPECT_GT(m.progress(), 0.5f);
    EXPECT_EQ(m.erasedCount(), m.Recount());

    ScratchMask empty;  // a cover with no pixels at all
    empty.Reset(0, 0, nullptr);
    empty.StrokeTo({1, 1});
    empty.Fill();
    EXPECT_EQ(empty.progress(), 0.f);
}

TEST(ScratchMask, ThresholdDecidesWhatCountsAsErased) {
    ScratchMask m = OpaqueMask(256, 256, 50, 40);  // a very soft brush: a wide band of partial values
    m.StrokeTo({128, 128});
    m.EndStroke();
    float mid = m.progress();
    // Changing the threshold recounts the stored values without a new stroke. Softness 40 around
    // radius 50 ramps from 255 at distance 30 down to 0 at 70, so threshold 250 counts out to
    // about 30.8 px, 128 to about 49.9 and 5 to about 69.2.
    m.SetThreshold(250);
    float strict = m.progress();
    m.SetThreshold(5);
    float loose = m.progress();
    EXPECT_LT(strict, mid);
    EXPECT_GT(loose, mid);
    EXPECT_EQ(m.erasedCount(), m.Recount());
    // At the default threshold the erased area still matches the nominal disc.
    m.SetThreshold(128);
    double exact = M_PI * 50 * 50 / (256.0 * 256);
    EXPECT_NEAR(m.progress(), exact, exact * 0.02);
}

TEST(ScratchMask, DirtyRectsCoverEveryChangedPixelAndNothingWhenUnchanged) {
    ScratchMask m = OpaqueMask(300, 300, 25, 2);
    m.TakeDirty();  // the initial full upload
    std::vector<uint8_t> before(m.data(), m.data() + 300 * 300);
    m.StrokeTo({40, 40});
    m.StrokeTo({120, 200});
    std::vector<PixelRect> rects = m.TakeDirty();
    ASSERT_FALSE(rects.empty());
    int64_t covered = 0;
    for (const PixelRect& r : rects) covered += int64_t(r.w) * r.h;
    // Overlapping rects are summed twice, so this can only overstate the dirty area. The box
    // around the stroke is about 132 x 212, or 28000 of the 45000 pixels allowed.
    EXPECT_LT(covered, 300 * 300 / 2) << "a stroke must not dirty the whole cover";
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            if (before[size_t(y) * 300 + x] == m.value(x, y)) continue;
            bool in = false;
            for (const PixelRect& r : rects) in |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            ASSERT_TRUE(in) << "changed pixel " << x << "," << y << " not in any dirty rect";
        }
    EXPECT_FALSE(m.hasDirty());
    // Going over the same place again changes nothing and uploads nothing.
    m.EndStroke();
    m.StrokeTo({40, 40});
    m.StrokeTo({120, 200});
    EXPECT_FALSE(m.hasDirty());
    m.Clear();
    rects = m.TakeDirty();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (PixelRect{0, 0, 300, 300}));
}

TEST(ScratchMask, ComposeScalesCoverAlphaByTheMask) {
    auto cover = SolidCover(4, 1);
    cover[3] = 200;
    ScratchMask m;
    m.Reset(4, 1, cover.data());
    // The centres of pixels 1 and 3 are 1 px from the stroke point, beyond the hard 0.6 radius.
    m.SetRadius(0.6f);
    m.SetSoftness(0);
    m.StrokeTo({2.5f, 0.5f});  // erases pixel 2 only
    std::vector<uint8_t> out(16);
    m.Compose(cover.data(), {0, 0, 4, 1}, out.data(), 16);
    EXPECT_EQ(out[3], 200);
    EXPECT_EQ(out[7], 255);
    EXPECT_EQ(out[11], 0);
    EXPECT_EQ(out[15], 255);
    EXPECT_EQ(out[8], 200);  // colour kept, only alpha scaled
    m.Fill();
    // Output is relative to the rect: cover pixels 1 and 2 land at out[0] and out[4], with a row
    // stride of 8 bytes. The first call left alphas 200 and 255 in these places, so both must be
    // overwritten.
    m.Compose(cover.data(), {1, 0, 2, 1}, out.data(), 8);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[7], 0);
}

// A brute-force model of the same brush: every pixel evaluated by its distance to the segment. Values
// may differ by one unit where float rounding of the distance differs; anything more is a fault.
struct ReferenceMask {
    int w, h;
    std::vector<uint8_t> mask;
    std::vector<uint8_t> ambiguous;  // within float noise of a brush edge: compared no more

    void Stamp(Vec2 a, Vec2 b, float radius, float soft, bool erase) {
        float ro = radius + soft / 2, ri = std::max(0.f, radius - soft / 2);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = DistToSegment({x + 0.5f, y + 0.5f}, a, b);
                // Flags stay set for the whole run, even after Fill or Clear, since max and min
                // can carry an uncertain value into later stamps.
                if (std::fabs(d - ro) < 1e-3f || (soft > 0 && std::fabs(d - ri) < 1e-3f))
                    ambiguous[size_t(y) * w + x] = 1;
                // The ramp falls linearly from ri to ro. Radius 10 with softness 2 gives ro = 11,
                // so distance 10 yields 127.5, rounded to 128: the nominal edge just meets the
                // default threshold. Softness 0 takes the hard branch and avoids dividing by zero.
                int v = soft > 0 ? int(std::clamp((ro - d) * 255.f / soft, 0.f, 255.f) + 0.5f)
                                 : (d <= ro ? 255 : 0);
                uint8_t& o = mask[size_t(y) * w + x];
                // Max and min keep repeated stamps from adding up. With v = 64, erasing leaves a
                // 128 at 128, and restoring only caps the pixel at 191.
                o = erase ? uint8_t(std::max<int>(o, v)) : uint8_t(std::min<int>(o, 255 - v));
            }
    }
};

TEST(ScratchMask, RandomStrokesMatchBruteForceAndKeepTheCountExact) {
    const int w = 96, h = 80;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(-20.f, 116.f), rad(0.f, 30.f), step(-25.f, 25.f);
    // A cover with a transparent hole, so eligibility matters.
    auto cover = SolidCover(w, h);
    for (int y = 20; y < 50; ++y)
        for (int x = 30; x < 70; ++x) cover[(size_t(y) * w + x) * 4 + 3] = 60;
    ScratchMask m;
    m.Reset(w, h, cover.data());
    ReferenceMask ref{w, h, std::vector<uint8_t>(size_t(w) * h, 0), std::vector<uint8_t>(size_t(w) * h, 0)};

    float radius = 10, soft = 2;
    m.SetRadius(radius);
    m.SetSoftness(soft);
    bool erase = true;
    // These two mirror the stroke state inside the mask. If they drift from it, the model sweeps a
    // different segment and the comparison fails.
    Vec2 last{};
    bool inStroke = false;
    for (int op = 0; op < 400; ++op) {
        // Kinds 4 and 5 fill or clear only one time in four and otherwise fall through to a
        // stroke, so about 310 of the 400 operations are strokes.
        int kind = int(rng() % 20);
        if (kind == 0) {
            erase = !erase;
            m.SetMode(erase ? ScratchMode::Erase : ScratchMode::Restore);
        } else if (kind == 1) {
            // Brush and mode changes leave the stroke open: the next segment still starts at last,
            // but uses the new settings along its whole length.
            radius = rad(rng);
            m.SetRadius(radius);
        } else if (kind == 2) {
            soft = float(rng() % 4) * 2.f;
            m.SetSoftness(soft);
        } else if (kind == 3) {
            m.EndStroke();
            inStroke = false;
        } else if (kind == 4 && rng() % 4 == 0) {
            m.Fill();
            std::fill(ref.mask.begin(), ref.mask.end(), 255);
            // Fill and Clear end the stroke, so the next point stamps a lone disc.
            inStroke = false;
        } else if (kind == 5 && rng() % 4 == 0) {
            m.Clear();
            std::fill(ref.mask.begin(), ref.mask.end(), 0);
            inStroke = false;
        } else {
            // Inside a stroke, two of three points are a short step away and the rest jump
            // anywhere, up to 20 px or more off the cover, which exercises long segments and
            // clipping.
            Vec2 p = inStroke && rng() % 3 ? last + Vec2{step(rng), step(rng)} : Vec2{px(rng), px(rng)};
            m.StrokeTo(p);
            ref.Stamp(inStroke ? last : p, p, radius, soft, erase);
            last = p;
            inStroke = true;
        }
        ASSERT_EQ(m.erasedCount(), m.Recount()) << "op " << op;
        int mismatches = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = size_t(y) * w + x;
                if (!ref.ambiguous[i] && std::abs(m.value(x, y) - ref.mask[i]) > 1) ++mismatches;
            }
        ASSERT_EQ(mismatches, 0) << "op " << op;
    }
}

}  // namespace
}  // namespace engine
