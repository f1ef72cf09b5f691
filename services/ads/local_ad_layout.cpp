/*
 * Turns a screen size into pixel rectangles for ad controls and banners, keeping no state between
 * calls. Full-screen pieces multiply authored lengths by one scale, while banners multiply dp
 * sizes by another. A rectangle's y is its lower edge, so pieces near the top subtract from the
 * height. Some rectangles are built from others, so moving the close button also moves its hit
 * area.
 */
#include "services/ads/local_ad_layout.h"

#include <algorithm>

namespace services {

using engine::Rect;

// The smaller ratio wins, so the whole authored area fits: 1440 x 1920 gives min(1.33, 1) = 1, and
// Frame then leaves 180 pixels on each side.
float LocalAdLayout::Scale(int w, int h) { return std::min(float(w) / 1080.f, float(h) / 1920.f); }

float LocalAdLayout::Dp(int w, int h) { return float(std::min(w, h)) / 360.f; }

Rect LocalAdLayout::Frame(int w, int h) {
    const float s = Scale(w, h);
    return {(float(w) - 1080 * s) / 2, (float(h) - 1920 * s) / 2, 1080 * s, 1920 * s};
}

// The buttons hug the screen's own corners (not the authored frame's), where players look for them.
Rect LocalAdLayout::CloseButton(int w, int h) {
    const float s = Scale(w, h);
    return {float(w) - 160 * s, float(h) - 160 * s, 120 * s, 120 * s};
}

Rect LocalAdLayout::CloseHitArea(int w, int h) {
    const Rect b = CloseButton(w, h);
    // At scale 1 the 120-pixel button grows to 180, still 10 pixels inside the screen's edges.
    const float m = 30 * Scale(w, h);
    return {b.x - m, b.y - m, b.w + 2 * m, b.h + 2 * m};
}

Rect LocalAdLayout::TimerPill(int w, int h) {
    const float s = Scale(w, h);
    return {40 * s, float(h) - 150 * s, 360 * s, 100 * s};
}

Rect LocalAdLayout::AdBadge(int w, int h) {
    const float s = Scale(w, h);
    return {40 * s, float(h) - 230 * s, 100 * s, 60 * s};
}

Rect LocalAdLayout::ProgressBar(int w, int h) {
    const float s = Scale(w, h);
    return {80 * s, 110 * s, float(w) - 160 * s, 36 * s};
}

Rect LocalAdLayout::RewardCloseButton(int w, int h) {
    const float s = Scale(w, h);
    return {float(w) / 2 - 260 * s, float(h) / 2 - 330 * s, 520 * s, 150 * s};
}

Rect LocalAdLayout::CallToAction(int w, int h) {
    const float s = Scale(w, h);
    // The height comes from the frame, so the button stays with the artwork when there are bars
    // above and below.
    const Rect f = Frame(w, h);
    return {float(w) / 2 - 330 * s, f.y + 250 * s, 660 * s, 160 * s};
}

namespace {
int Column(BannerPosition p) {  // 0 left, 1 centre, 2 right
    switch (p) {
        case BannerPosition::TopLeft: case BannerPosition::CenterLeft: case BannerPosition::BottomLeft: return 0;
        case BannerPosition::TopRight: case BannerPosition::CenterRight: case BannerPosition::BottomRight: return 2;
        default: return 1;
    }
}
int Row(BannerPosition p) {  // 0 top, 1 centre, 2 bottom
    switch (p) {
        case BannerPosition::TopLeft: case BannerPosition::TopCenter: case BannerPosition::TopRight: return 0;
        case BannerPosition::BottomLeft: case BannerPosition::BottomCenter: case BannerPosition::BottomRight: return 2;
        default: return 1;
    }
}
float Place(int slot, float size, float total) {
    return slot == 0 ? 0.f : slot == 1 ? (total - size) / 2 : total - size;
}
}  // namespace

Rect LocalAdLayout::BannerCreative(BannerPosition pos, bool mrec, int w, int h) {
    const float dp = Dp(w, h);
    const float cw = (mrec ? 300 : 320) * dp, ch = (mrec ? 250 : 50) * dp;
    // Row 0 is the top: in y-up screen pixels that is the far end.
    return {Place(Column(pos), cw, float(w)), Place(2 - Row(pos), ch, float(h)), cw, ch};
}

Rect LocalAdLayout::BannerStrip(BannerPosition pos, int w, int h) {
    // Only the row matters here: the column changes the creative's x, which the strip ignores.
    const Rect c = BannerCreative(pos, false, w, h);
    return {0, c.y, float(w), c.h};
}

}  // namespace services
