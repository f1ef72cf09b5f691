// The simulator's fake advertisements: made-up products and a made-up game, drawn as flat shapes and
// short English text. Each function paints one creative, animated by `t` (seconds on screen).
#pragma once

#include "engine/core/math.h"
#include "services/ads/ad_painter.h"

namespace services {

constexpr int kInterstitialCreatives = 2;  // juice, teddy bear
constexpr int kRewardedCreatives = 2;      // "Bubble Pop!" by day, "Star Catcher" by night
constexpr int kBannerCreatives = 2;

// The whole screen: background, artwork, headline and the call-to-action button.
void DrawInterstitialArt(AdPainter& p, int creative, float t);
// The whole screen: an animated scene of a game, its name and a line of text.
void DrawRewardedArt(AdPainter& p, int creative, float t);
// Inside `r`: a 320 x 50 banner or a 300 x 250 medium rectangle.
void DrawBannerArt(AdPainter& p, engine::Rect r, int creative, bool mrec, float t);

}  // namespace services
