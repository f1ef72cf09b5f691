// Where the local ad simulator's pieces sit on a screen of w x h pixels (origin lower left, y up, like
// the pointer). The drawing and the tap tests both read these, so what the player sees is what the
// player can hit; tests read them to tap the buttons.
//
// Full-screen ads are laid out for the authored portrait screen (1080 x 1920) scaled to fit; banners and
// medium rectangles use density-independent sizes (320 x 50 and 300 x 250 "dp", 360 dp across the
// narrow side of the screen), as the real formats do.
#pragma once

#include "engine/core/math.h"
#include "services/ads/ad_sdk.h"

namespace services {

struct LocalAdLayout {
    // Pixels per authored pixel of the 1080 x 1920 layout.
    static float Scale(int w, int h);
    // Pixels per dp.
    static float Dp(int w, int h);
    // The authored 1080 x 1920 area, scaled to fit and centred (the creatives' artwork sits in it).
    static engine::Rect Frame(int w, int h);

    // The round close button (X) at the top right of a full-screen ad.
    static engine::Rect CloseButton(int w, int h);
    // The area a tap on the close button counts in: the button and a margin for fingers.
    static engine::Rect CloseHitArea(int w, int h);
    // The countdown / reward-timer pill at the top left.
    static engine::Rect TimerPill(int w, int h);
    // The "Ad" badge below the timer.
    static engine::Rect AdBadge(int w, int h);
    // The rewarded video's progress bar near the bottom.
    static engine::Rect ProgressBar(int w, int h);
    // The "Close" button that ends a rewarded video once the reward is earned.
    static engine::Rect RewardCloseButton(int w, int h);
    // The call-to-action button of a creative ("Get it now").
    static engine::Rect CallToAction(int w, int h);

    // The creative of a banner (320 x 50 dp) or medium rectangle (300 x 250 dp) at `pos`.
    static engine::Rect BannerCreative(BannerPosition pos, bool mrec, int w, int h);
    // The full-width strip behind a banner, in its background colour.
    static engine::Rect BannerStrip(BannerPosition pos, int w, int h);
};

}  // namespace services
