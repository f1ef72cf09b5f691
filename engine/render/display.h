// Display: the SDL window and renderer the game draws into, in one of two modes.
//   window:   a resizable window with an accelerated renderer where there is one (software otherwise);
//   headless: SDL's software renderer drawing into an off-screen surface of the screen's size.
// PumpEvents feeds the runtime: mouse and the first touch finger become pointer events in screen pixels
// (origin lower left, window points scaled to drawable pixels); a resize updates runtime.screen; F11
// toggles full screen; F12 calls onScreenshot; F3 calls onToggleStats; closing the window sets quitRequested().
//
// One display at a time drives SDL's video subsystem; everything here runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

class Runtime;
namespace render_detail { struct Device; }

// Which renderer a window draws with. Auto takes the GPU's, unless the only OpenGL is a CPU rasterizer
// (llvmpipe, softpipe, swrast): that spends every core to be slower than SDL's own software renderer
// writing straight into the window's framebuffer, which Auto then takes instead.
enum class RendererChoice { Auto, Gpu, Software };

// True when an OpenGL renderer string names a CPU rasterizer rather than a GPU.
bool IsSoftwareOpenGl(const std::string& glRenderer);

class Display {
public:
    static std::unique_ptr<Display> CreateHeadless(int width, int height, std::string* error = nullptr);
    static std::unique_ptr<Display> CreateWindow(const std::string& title, int width, int height,
                                                 std::string* error = nullptr,
                                                 RendererChoice choice = RendererChoice::Auto);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool headless() const;
    int width() const;   // screen pixels
    int height() const;
    // Headless: a new surface of this size. Window: asks the window for that size.
    void Resize(int width, int height);
    // Renderer name ("software", "opengl" ...).
    std::string rendererName() const;

    void PumpEvents(Runtime& runtime);
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    void ToggleFullscreen();
    std::function<void()> onScreenshot;
    std::function<void()> onToggleStats;

    // Shows the drawn frame (window); nothing to do headless. Where the renderer draws into the window's
    // framebuffer, only what was drawn since the last present goes to the display.
    void Present();
    // What the last Present gave the display (screen pixels, rows down from the top): empty when nothing
    // changed; the whole screen after an expose or from SDL's own renderers.
    const std::vector<PixelRect>& presentedRects() const { return presented_; }

    render_detail::Device& device() { return *device_; }
    const render_detail::Device& device() const { return *device_; }

private:
    Display();
    std::unique_ptr<render_detail::Device> device_;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool ownsVideo_ = false;
    int64_t finger_ = -1;  // the touch finger acting as the pointer, -1 none
    std::vector<PixelRect> presented_;
};

}  // namespace engine
