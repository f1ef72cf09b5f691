// The overlay that shows the local ad simulator's ads: a screen-overlay drawable in its own sorting layer
// above every game layer (UI included), living in the persistent scene. It draws the visible banners and
// medium rectangles, then the full-screen ad with its controls (timer, close button, progress bar), from
// the SDK's state; it decides nothing itself.
#pragma once

#include "engine/core/object.h"
#include "engine/render/drawable.h"
#include "services/ads/ad_painter.h"

namespace services {

class LocalAdSdk;
struct LocalFullScreenAd;

class LocalAdOverlay : public engine::Component, public engine::Drawable {
public:
    explicit LocalAdOverlay(const LocalAdSdk& sdk);
    const char* TypeName() const override { return "LocalAdOverlay"; }
    engine::DrawSpace space() const override { return engine::DrawSpace::ScreenOverlay; }
    void Draw(engine::DrawContext& ctx) override;

private:
    void DrawBanners(AdPainter& p);
    void DrawInterstitial(AdPainter& p, const LocalFullScreenAd& ad);
    void DrawRewarded(AdPainter& p, const LocalFullScreenAd& ad);
    void DrawCloseButton(AdPainter& p);
    void DrawPill(AdPainter& p, const std::string& text);
    void DrawAdBadge(AdPainter& p);

    const LocalAdSdk& sdk_;
    AdShapeMasks masks_;
};

}  // namespace services
