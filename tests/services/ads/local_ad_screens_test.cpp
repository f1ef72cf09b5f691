// The local ad simulator's screens as pixels (headless software renderer): full-screen ads cover the
// game, UI included; the interstitial's countdown gives way to the close button; the video's progress bar
// fills and its end card offers "Close"; banners and medium rectangles sit at their position.
//
// Set GT_AD_SHOTS=<folder> to also write one PNG of each screen there (to look at them).
#include <cstdlib>
#include <string>

#include "local_ad_fixture.h"

using namespace adtest;
using engine::Rect;
using game::Monetize::AdManager;
using services::BannerPosition;
using services::LocalAdLayout;

namespace {
// Pixel tests of the simulator's screens on the fixture's 270 x 480 window. A test loads ads
// through the driver, or creates banners directly on the SDK, runs a set time of frames and then
// samples a screenshot. The game underneath is one flat colour, its green background or the red
// sprite, so a sampled point tells whether ad or game is on top. The probe points come from
// LocalAdLayout, and the timing matters because a shot taken at another moment shows another stage
// of the ad.
struct LocalAdScreensTest : LocalAdFixture {
    // A full-screen red sprite on the UI layer with a high order: the ads must still be on top.
    void AddGameUi() {
        // One red pixel is bytes 255, 0, 0, 255. The loop writes the first and last of each four,
        // so Red() relies on the image starting at zero. At 100 pixels per unit the 4-pixel sprite
        // is 0.04 units wide, and scaled by 300 it is 12 units, well beyond the camera's 4.8 units
        // of height.
        engine::Image img(4, 4, 4);
        for (size_t i = 0; i < img.pixels.size(); i += 4) img.pixels[i] = 255, img.pixels[i + 3] = 255;
        auto& o = rt.CreateObject("ui");
        auto& sr = o.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100));
        o.transform.localScale = {300, 300, 1};
        sr.sortingLayerName = "UI";
        sr.sortingOrder = 32000;
    }
    // Weighted brightness with a limit of 110. The game's green gives 0.59 * 255 = 150 and so is
    // not dark, but pure red gives 76 and is, so this probe suits the tests without the red UI.
    static bool Dark(RGBA c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2] < 110; }
    static bool Yellow(RGBA c) { return c[0] > 230 && c[1] > 190 && c[2] < 90; }
    static bool Red(RGBA c) { return c[0] == 255 && c[1] == 0 && c[2] == 0; }
    // Samples the centres of an n x n grid, so 256 means the full screen is red at n = 16. On a
    // 270-pixel width the cells are 16.875 wide and the sampled columns run from x = 8 to x = 261,
    // inside the image at both ends.
    int RedPoints(const engine::Image& img, int n = 16) {
        int red = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                red += Red(Probe(img, int((float(i) + 0.5f) * float(W()) / float(n)),
                                 int((float(j) + 0.5f) * float(H()) / float(n))));
        return red;
    }
    // Needs an ad on screen, because the wait reads through showing(). The asserts return from
    // this helper but do not end the test that called it.
    void CloseInterstitial() {
        ASSERT_TRUE(Until([&] { return sdk->showing()->closable; }));
        Tap(CloseButton());
        ASSERT_FALSE(sdk->showing());
    }
};

// Swaps the fixture's width and height, so W() and H() feed the layout a window that is wider than
// tall.
struct LandscapeTest : LocalAdFixture {
    LandscapeTest() : LocalAdFixture(Quick(), 480, 270) {}
};
}  // namespace

TEST_F(LocalAdScreensTest, FullScreenAdsCoverTheWholeGameUiIncluded) {
    AddGameUi();
    StartAndLoadAll();
    ASSERT_EQ(RedPoints(Shot()), 256) << "the game's UI fills the screen before any ad";
    // Both interstitial creatives (the two units got different ones) and the video.
    AdManager::ShowInterstitial();
    // Half a second is still inside the countdown, so the kept picture shows the timer and not the
    // close button.
    Seconds(0.5);
    EXPECT_EQ(RedPoints(Shot()), 0) << "interstitial";
    Keep(Shot(), "interstitial-countdown");
    CloseInterstitial();
    EXPECT_EQ(RedPoints(Shot()), 256) << "gone after close";

    AdManager::ShowExtraInterstitial();
    Seconds(0.5);
    EXPECT_EQ(RedPoints(Shot()), 0) << "extra interstitial";
    Keep(Shot(), "interstitial-teddy");
    CloseInterstitial();

    // The red sprite is still there, so a gap in the video would show red. The green check covers
    // the case of the sprite vanishing and the camera's background showing instead.
    AdManager::ShowRv();
    Seconds(2);
    const engine::Image rv = Shot();
    EXPECT_EQ(RedPoints(rv), 0) << "rewarded video";
    EXPECT_EQ(GreenPoints(rv, All()), 0);
    Keep(rv, "rewarded-playing");
}

TEST_F(LocalAdScreensTest, TheCountdownGivesWayToTheCloseButton) {
    StartAndLoadAll();
    AdManager::ShowInterstitial();
    const Rect x = LocalAdLayout::CloseButton(W(), H());
    const Rect pill = LocalAdLayout::TimerPill(W(), H());
    // A point on the button's dark disc, off the cross; a point on the pill's left end, off the text.
    const int bx = int(x.Center().x), by = int(x.y + x.h * 0.85f);
    // The inset is measured in pill heights, not widths, so it stays near the rounded end however
    // wide the pill is.
    const int px = int(pill.x + pill.h * 0.3f), py = int(pill.y + pill.h * 0.5f);
    // The three shots are taken 0.5, 1.5 and 3.1 seconds after the show: two during the countdown
    // and one just after it. A longer countdown in the config would need longer waits here.
    Seconds(0.5);
    const engine::Image counting = Shot();
    EXPECT_FALSE(Dark(Probe(counting, bx, by))) << "no close button yet";
    EXPECT_TRUE(Dark(Probe(counting, px, py))) << "the countdown pill";
    Seconds(1);
    const engine::Image later = Shot();
    // "Close in 3" became "Close in 2": the pill's text changed, its ends did not.
    int changed = 0;
    // Counts the pixels that differ between the two shots over the whole pill, so the test needs
    // no knowledge of the font or of where the digit stands.
    for (int yy = int(pill.y); yy < int(pill.y + pill.h); ++yy)
        for (int xx = int(pill.x); xx < int(pill.x + pill.w); ++xx) changed += Probe(counting, xx, yy) != Probe(later, xx, yy);
    EXPECT_GT(changed, 10) << "the number counts down";
    Seconds(1.6);
    ASSERT_TRUE(sdk->showing()->closable);
    const engine::Image open = Shot();
    EXPECT_TRUE(Dark(Probe(open, bx, by))) << "the close button";
    // The centre of the button is where the strokes cross. The disc around it is dark, so a high
    // red value is enough to tell the cross from the disc.
    const RGBA cross = Probe(open, int(x.Center().x), int(x.Center().y));
    EXPECT_GT(cross[0], 200) << "its white X";
    EXPECT_FALSE(Dark(Probe(open, px, py))) << "the pill is gone";
    Keep(open, "interstitial-closable");
}

TEST_F(LocalAdScreensTest, TheVideosProgressBarFillsAndItsEndCardOffersClose) {
    StartAndLoadAll();
    AdManager::ShowRv();
    const Rect bar = LocalAdLayout::ProgressBar(W(), H());
    const float length = sdk->config().rewardedLength;
    // Looks at one point on the bar's middle line, where share 0 is the left end and 1 the right
    // end.
    auto filledAt = [&](const engine::Image& img, float share) {
        return Yellow(Probe(img, int(bar.x + bar.w * share), int(bar.Center().y)));
    };
    // The waits are shares of the configured length and add up to 0.3, 0.7 and 0.97. At 0.3 the
    // bar must have passed 0.2 but not 0.45, and at 0.7 it must have passed 0.6 but not 0.8, which
    // leaves room for frame rounding.
    Seconds(length * 0.3);
    const engine::Image early = Shot();
    EXPECT_TRUE(filledAt(early, 0.2f));
    EXPECT_FALSE(filledAt(early, 0.45f));
    Seconds(length * 0.4);
    const engine::Image mid = Shot();
    EXPECT_TRUE(filledAt(mid, 0.6f));
    EXPECT_FALSE(filledAt(mid, 0.8f));

    Seconds(length * 0.27);
    ASSERT_FALSE(sdk->showing()->rewardGranted);
    EXPECT_TRUE(filledAt(Shot(), 0.95f));
    // Completes the remaining 3 percent and adds 0.2 seconds, so the end card is up whatever the
    // rounding of the earlier waits.
    Seconds(length * 0.03 + 0.2);
    ASSERT_TRUE(sdk->showing()->rewardGranted);
    const engine::Image end = Shot();
    const Rect close = LocalAdLayout::RewardCloseButton(W(), H());
    // Probes near the button's left end, because its centre may hold a letter of the label.
    const RGBA green = Probe(end, int(close.x + close.h * 0.3f), int(close.Center().y));
    EXPECT_TRUE(green[1] > 140 && green[0] < 90 && green[2] < 120) << "the green Close button";
    Keep(end, "rewarded-end");
    Tap(RewardClose());
    EXPECT_FALSE(sdk->showing());
    EXPECT_EQ(GreenPoints(Shot(), All()), 256);
}

TEST_F(LocalAdScreensTest, BannersAndMRecsAreDrawnAtTheirPosition) {
    // No driver here: the test starts the SDK itself and waits for it before creating banners.
    sdk->InitializeSdk();
    ASSERT_TRUE(Until([&] { return sdk->started(); }));
    struct Case {
        BannerPosition pos;
        bool mrec;
    };
    const Case cases[] = {{BannerPosition::TopLeft, false},       {BannerPosition::BottomCenter, false},
                          {BannerPosition::Centered, false},      {BannerPosition::TopRight, true},
                          {BannerPosition::CenterLeft, true},     {BannerPosition::BottomRight, true}};
    int n = 0;
    for (const Case& c : cases) {
        // Every case gets a unit of its own, unit0 to unit5, so nothing loaded or hidden earlier
        // carries over. After the increment n is 1 in the first case and 4 in the fourth, which
        // the picture names below rely on.
        const std::string unit = "unit" + std::to_string(n++);
        if (c.mrec) {
            sdk->CreateMRec(unit, c.pos);
            sdk->ShowMRec(unit);
        } else {
            sdk->CreateBanner(unit, c.pos);
            // Opaque magenta occurs neither in the game nor in the expected green, so the strip's
            // background can be compared exactly.
            sdk->SetBannerBackgroundColor(unit, 1, 0, 1, 1);
            sdk->ShowBanner(unit);
        }
        ASSERT_TRUE(Until([&] { return sdk->banners().at(unit).loaded; }, 6));
        const engine::Image img = Shot();
        const Rect creative = LocalAdLayout::BannerCreative(c.pos, c.mrec, W(), H());
        // A banner owns a strip that can be wider than its creative, while a medium rectangle
        // covers just the creative.
        const Rect area = c.mrec ? creative : LocalAdLayout::BannerStrip(c.pos, W(), H());
        EXPECT_EQ(GreenPoints(img, creative, 8), 0) << unit;
        // Everything off the banner's area is still the game.
        int outside = 0, green = 0;
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 24; ++j) {
                const engine::Vec2 p{(float(i) + 0.5f) * float(W()) / 24, (float(j) + 0.5f) * float(H()) / 24};
                // The 2-pixel margin leaves out points on the edge, where rounding could put the
                // sample on either side.
                if (Rect{area.x - 2, area.y - 2, area.w + 4, area.h + 4}.Contains(p)) continue;
                ++outside;
                green += Probe(img, int(p.x), int(p.y)) == kGameGreen;
            }
        // Without this, an area that swallowed all 576 points would pass the next check as 0 == 0.
        EXPECT_GT(outside, 100);
        EXPECT_EQ(green, outside) << unit;
        // With less than 4 pixels to spare there is no side to probe. Otherwise the probe is the
        // middle of the left gap, or of the right one if the creative touches the left edge: a
        // 200-pixel creative at x = 0 on a 270-pixel screen gives (200 + 270) / 2 = 235.
        if (!c.mrec && creative.w < float(W()) - 4) {
            // Beside the creative the strip shows the banner's background colour.
            const float x = creative.x > 2 ? creative.x / 2 : (creative.x + creative.w + float(W())) / 2;
            EXPECT_EQ(Probe(img, int(x), int(area.Center().y)), (RGBA{255, 0, 255, 255})) << unit;
        }
        if (n == 1) Keep(img, "banner-top-left");
        if (n == 4) Keep(img, "mrec-top-right");
        if (c.mrec) sdk->HideMRec(unit);
        else sdk->HideBanner(unit);
        // No frame runs between the hide and this shot, so hiding has to show in the very next
        // picture. It also gives the following case a clean screen.
        EXPECT_EQ(GreenPoints(Shot(), All()), 256) << unit << " hidden";
    }
}

TEST_F(LandscapeTest, AWideWindowIsCoveredAndItsCloseButtonIsOnScreen) {
    StartAndLoadAll();
    AdManager::ShowInterstitial();
    ASSERT_TRUE(Until([&] { return sdk->showing()->closable; }));
    const engine::Image img = Shot();
    EXPECT_EQ(GreenPoints(img, All()), 0);
    Keep(img, "interstitial-landscape");
    // The tap below uses this same rectangle, so a button placed past the edge could still be hit
    // by a queued pointer. The bounds are therefore checked on their own.
    const Rect x = LocalAdLayout::CloseButton(W(), H());
    EXPECT_GE(x.x, 0);
    EXPECT_LE(x.x + x.w, float(W()));
    EXPECT_LE(x.y + x.h, float(H()));
    Tap(CloseButton());
    EXPECT_FALSE(sdk->showing());
}

TEST_F(LocalAdScreensTest, NothingIsDrawnWhileNoAdIsUp) {
    StartAndLoadAll();
    // All full-screen units are loaded at this point, so this also shows that a loaded ad draws
    // nothing until it is shown.
    EXPECT_EQ(GreenPoints(Shot(), All()), 256);
    // The night video (the second rewarded creative), for the picture, then gone again.
    AdManager::ShowRv();
    // A rewarded video can be closed from its first frame, so no wait is needed. Closing it makes
    // the driver load the unit again, and that next load is what brings the other creative.
    Tap(CloseButton());
    ASSERT_TRUE(Until([] { return AdManager::IsRvReady(); }));
    AdManager::ShowRv();
    Seconds(1.5);
    Keep(Shot(), "rewarded-night");
    Tap(CloseButton());
    EXPECT_EQ(GreenPoints(Shot(), All()), 256);
}
