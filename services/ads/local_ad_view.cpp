/*
 * Paints the simulator's current state each frame and changes none of it. Draw returns early when
 * there is nothing to show; otherwise it makes one painter and passes it to the banner pass and
 * then to the pass for the full-screen ad's kind. Later calls paint over earlier ones, so call
 * order is the stacking order. Positions shared with tap handling come from LocalAdLayout, and a
 * control moved only here would no longer match where taps count.
 */
#include "services/ads/local_ad_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "services/ads/local_ad_creatives.h"
#include "services/ads/local_ad_layout.h"
#include "services/ads/local_ad_sdk.h"

namespace services {

using engine::Color;
using engine::Rect;

namespace {
constexpr Color kScrim{0.05f, 0.05f, 0.1f, 0.55f};

// Whole seconds left, as a countdown shows them: 2.1 s left reads "3", and it never reads "0".
int SecondsLeft(float total, float elapsed) { return std::max(1, int(std::ceil(total - elapsed - 1e-4f))); }
}  // namespace

LocalAdOverlay::LocalAdOverlay(const LocalAdSdk& sdk) : sdk_(sdk) {
    // The SDK registers this layer name in its constructor; the two must use the same constant for
    // the ads to sort above the game.
    sortingLayerName = LocalAdSdk::kSortingLayer;
}

void LocalAdOverlay::Draw(engine::DrawContext& ctx) {
    const auto& showing = sdk_.showing();
    bool anyBanner = false;
    for (const auto& [unit, b] : sdk_.banners()) anyBanner |= b.visible;
    if (!showing && !anyBanner) return;

    AdPainter p(ctx, masks_, &runtime().Get<engine::TextSystem>());
    DrawBanners(p);
    if (!showing) return;
    if (showing->kind == LocalAdKind::Interstitial) DrawInterstitial(p, *showing);
    else DrawRewarded(p, *showing);
}

void LocalAdOverlay::DrawBanners(AdPainter& p) {
    const int w = p.width(), h = p.height();
    // Banner art moves with the SDK's clock, while full-screen art uses the ad's own elapsed time
    // and so starts from zero.
    const float t = float(sdk_.now());
    for (const auto& [unit, b] : sdk_.banners()) {
        if (!b.visible) continue;
        // A banner view is there as soon as it is shown (its background strip); the creative once loaded.
        if (!b.mrec) p.Fill(LocalAdLayout::BannerStrip(b.position, w, h), b.background);
        if (b.loaded) DrawBannerArt(p, LocalAdLayout::BannerCreative(b.position, b.mrec, w, h), b.creative, b.mrec, t);
    }
}

void LocalAdOverlay::DrawCloseButton(AdPainter& p) {
    const Rect r = LocalAdLayout::CloseButton(p.width(), p.height());
    const engine::Vec2 c = r.Center();
    p.Disc(c, r.w / 2, {0.1f, 0.1f, 0.15f, 0.8f});
    // For a 120-pixel button the strokes reach 24 pixels from the centre each way and are 10.8
    // thick; the floor of 2 keeps them visible on small screens.
    const float k = r.w * 0.2f, th = std::max(2.f, r.w * 0.09f);
    p.Bar({c.x - k, c.y - k}, {c.x + k, c.y + k}, th, kAdWhite);
    p.Bar({c.x - k, c.y + k}, {c.x + k, c.y - k}, th, kAdWhite);
}

void LocalAdOverlay::DrawPill(AdPainter& p, const std::string& text) {
    const Rect r = LocalAdLayout::TimerPill(p.width(), p.height());
    p.RoundRect(r, r.h / 2, {0.1f, 0.1f, 0.15f, 0.7f});
    p.Text(text, r, r.h * 0.42f, kAdWhite, true);
}

void LocalAdOverlay::DrawAdBadge(AdPainter& p) {
    const Rect r = LocalAdLayout::AdBadge(p.width(), p.height());
    p.RoundRect(r, r.h * 0.25f, {1, 1, 0.85f, 0.9f});
    p.Text("Ad", r, r.h * 0.55f, {0.2f, 0.2f, 0.2f, 1}, true);
}

void LocalAdOverlay::DrawInterstitial(AdPainter& p, const LocalFullScreenAd& ad) {
    DrawInterstitialArt(p, ad.creative, ad.elapsed);
    DrawAdBadge(p);
    // Uses the same flag as the tap test, so the X appears only once it works, and the countdown
    // fills the wait.
    if (ad.closable) DrawCloseButton(p);
    else DrawPill(p, "Close in " + std::to_string(SecondsLeft(sdk_.config().interstitialCountdown, ad.elapsed)));
}

void LocalAdOverlay::DrawRewarded(AdPainter& p, const LocalFullScreenAd& ad) {
    const int w = p.width(), h = p.height();
    // Keeps the division below defined when the configured length is zero.
    const float length = std::max(sdk_.config().rewardedLength, 1e-3f);
    DrawRewardedArt(p, ad.creative, ad.elapsed);
    DrawAdBadge(p);

    const Rect bar = LocalAdLayout::ProgressBar(w, h);
    // Time runs on after the reward, so the share is held at 1.
    const float done = std::clamp(ad.elapsed / length, 0.f, 1.f);
    p.RoundRect(bar, bar.h / 2, {0, 0, 0, 0.35f});
    // The fill is never narrower than the bar is high, which leaves room for its rounded ends: on
    // a 920 x 36 bar, 2% would be 18.4 pixels and is drawn as 36.
    if (done > 0) p.RoundRect({bar.x, bar.y, std::max(bar.h, bar.w * done), bar.h}, bar.h / 2, {1, 0.85f, 0.2f, 1});

    if (!ad.rewardGranted) {
        DrawPill(p, "Reward in " + std::to_string(SecondsLeft(length, ad.elapsed)));
        DrawCloseButton(p);
        return;
    }
    // The end card: the reward is earned; one big button leaves.
    const float s = LocalAdLayout::Scale(w, h);
    p.Fill({0, 0, float(w), float(h)}, kScrim);
    // RewardCloseButton is also placed from the screen's centre, 90 scaled units above this
    // panel's lower edge, so move the two together.
    const Rect panel{float(w) / 2 - 400 * s, float(h) / 2 - 420 * s, 800 * s, 760 * s};
    p.RoundRect(panel, 60 * s, kAdWhite);
    p.Star({panel.x + panel.w / 2, panel.y + 520 * s}, 150 * s, std::sin(ad.elapsed * 3) * 10, {1, 0.8f, 0.15f, 1});
    p.Text("Reward earned!", {panel.x, panel.y + 300 * s, panel.w, 90 * s}, 68 * s, {0.2f, 0.2f, 0.3f, 1}, true);
    const Rect close = LocalAdLayout::RewardCloseButton(w, h);
    p.RoundRect(close, close.h / 2, {0.18f, 0.66f, 0.3f, 1});
    p.Text("Close", close, close.h * 0.42f, kAdWhite, true);
    // Drawn again after the scrim so it stays bright, since the corner button still closes the ad
    // here.
    DrawCloseButton(p);
}

}  // namespace services
