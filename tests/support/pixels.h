// Pixel probes and pointer strokes shared by the tests that look at what was drawn.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/core/runtime.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace gt_test {

using RGBA = std::array<uint8_t, 4>;

// Pixel at screen point (x, y), origin lower left, of an image read back top row first (RGB reads opaque).
inline RGBA Probe(const engine::Image& img, int x, int y) {
    const uint8_t* p = img.At(x, img.height - 1 - y);
    return {p[0], p[1], p[2], img.channels == 4 ? p[3] : uint8_t(255)};
}

// The pixel at (x, y) of a freshly rendered frame.
inline RGBA ScreenPixel(engine::Runtime& rt, int x, int y) {
    return Probe(rt.Get<engine::Renderer>().Screenshot(engine::PixelFormat::RGBA32), x, y);
}

// A finger going down on the first point, moving through the rest one frame each, and lifting at the last.
inline void Drag(engine::Runtime& rt, std::initializer_list<engine::Vec2> points) {
    bool first = true;
    for (engine::Vec2 p : points) {
        rt.input.Queue({first ? engine::PointerAction::Down : engine::PointerAction::Move, p});
        rt.Frame();
        first = false;
    }
    rt.input.Queue({engine::PointerAction::Up, *(points.end() - 1)});
    rt.Frame();
}

}  // namespace gt_test
