/*
 * Sizes a translucent dark panel from the number of lines in its text, pins it near the top left
 * corner and has the shared TextSystem write the text inside.
 */
#include "engine/render/stats_overlay.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/text.h"

namespace engine {

StatsOverlay::StatsOverlay() {
    Field("text", &text);
    sortingLayerName = "UI";
    sortingOrder = 32767;  // above every canvas the game builds
}

void StatsOverlay::Draw(DrawContext& ctx) {
    if (text.empty()) return;
    // One more than the line breaks, so a trailing '\n' adds an empty row. Two lines at size 26
    // give h = 65 + 20.8 = 85.8.
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    const float pad = textSize * 0.4f;
    const float w = textSize * 15.f, h = float(lines) * textSize * 1.25f + 2 * pad;
    const Rect panel{8, float(ctx.height()) - 8 - h, w, h};
    ctx.FillRect(panel, {0, 0, 0, 0.6f});
    TextStyle style;
    style.size = textSize;
    style.align = TextAlign::Left;
    style.valign = TextVAlign::Top;
    style.wrap = false;
    runtime().Get<TextSystem>().Draw(ctx, text, {panel.x + pad, panel.y + pad, w - 2 * pad, h - 2 * pad}, style);
}

}  // namespace engine
