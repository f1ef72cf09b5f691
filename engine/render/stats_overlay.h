// A corner panel of text drawn over everything, in screen pixels: the window's frame statistics (F3).
// The front-end sets `text` (lines separated by '\n'); an empty text draws nothing.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/drawable.h"

namespace engine {

class StatsOverlay : public Component, public Drawable {
public:
    std::string text;
    float textSize = 26;  // screen pixels

    StatsOverlay();
    const char* TypeName() const override { return "StatsOverlay"; }
    DrawSpace space() const override { return DrawSpace::ScreenOverlay; }
    void Draw(DrawContext& ctx) override;
};

}  // namespace engine
