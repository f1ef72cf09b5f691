// Shared fixture of the render tests: a fresh runtime with a 1080 x 1920 screen, the renderer drawing
// headless (software), helpers to make solid sprites and to probe pixels in screen coordinates.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "tests/support/pixels.h"

namespace rendertest {

using gt_test::RGBA;

inline engine::RuntimeConfig Config(int w = 1080, int h = 1920) {
    engine::RuntimeConfig c;
    c.screen.width = w;
    c.screen.height = h;
    c.screen.safeArea = {0, 0, float(w), float(h)};
    return c;
}

using gt_test::Probe;

// A soft-edged oval with gradients inside (colours from the position, so misplaced, mirrored or wrongly
// turned pixels show) and a transparent margin, like a figure's piece. At most 100 x 100; `seed` shifts
// its red so that pieces differ.
inline engine::Image SoftPiece(int w, int h, int seed = 0) {
    engine::Image img(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            const float dx = (x + 0.5f) / float(w) * 2 - 1, dy = (y + 0.5f) / float(h) * 2 - 1;
            const float edge = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 6, 0.f, 1.f);
            p[0] = uint8_t(50 + 2 * x + seed), p[1] = uint8_t(40 + 2 * y), p[2] = uint8_t(200 - x - y / 2);
            p[3] = uint8_t(edge * 255);
        }
    return img;
}

inline bool Near(RGBA a, RGBA b, int tol = 2) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tol) return false;
    return true;
}

inline std::string Str(RGBA c) {
    return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," +
           std::to_string(c[3]) + ")";
}

inline engine::SpriteRef Solid(int w, int h, RGBA c, engine::Vec2 pivot = {0.5f, 0.5f}) {
    engine::Image img(w, h, 4);
    for (size_t i = 0; i < img.pixels.size(); i += 4)
        for (int k = 0; k < 4; ++k) img.pixels[i + size_t(k)] = c[size_t(k)];
    return engine::Sprite::FromImage(std::move(img), pivot, 100, "solid");
}

// An overlay drawable like a UI canvas: screen pixels, lower-left origin, after every camera.
class OverlayBox : public engine::Component, public engine::Drawable {
public:
    engine::Rect rect{10, 20, 30, 40};
    engine::Color color{1, 1, 0, 1};
    OverlayBox() { mayCoverScreen = true; }
    const char* TypeName() const override { return "OverlayBox"; }
    engine::DrawSpace space() const override { return engine::DrawSpace::ScreenOverlay; }
    void Draw(engine::DrawContext& ctx) override { ctx.FillRect(rect, color); }
};

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() : rt(Config()) { engine::Log::SetEcho(false); }

    engine::Camera& MakeCamera(engine::Color bg = {0, 0, 0, 1}, float ortho = 9.6f) {
        auto& o = rt.CreateObject("Main Camera");
        o.tag = "MainCamera";
        o.transform.localPosition = {0, 0, -10};
        auto& cam = o.AddComponent<engine::Camera>();
        cam.backgroundColor = bg;
        cam.orthographicSize = ortho;
        return cam;
    }

    engine::SpriteRenderer& MakeSprite(const std::string& name, engine::SpriteRef s, engine::Vec3 pos,
                                       const std::string& layer = "Default", int order = 0) {
        auto& o = rt.CreateObject(name);
        o.transform.localPosition = pos;
        auto& sr = o.AddComponent<engine::SpriteRenderer>(std::move(s));
        sr.sortingLayerName = layer;
        sr.sortingOrder = order;
        return sr;
    }

    engine::Image Frame() { return rt.Get<engine::Renderer>().Screenshot(engine::PixelFormat::RGBA32); }

    engine::Runtime rt;
};

}  // namespace rendertest
