// Window mode: a resizable portrait window, a frame per display refresh (or 60 per second where the
// renderer does not wait for the refresh), mouse and touch into the primary pointer, F11 full screen, F12
// a screenshot into the data root, closing the window quits. Without a display it says so in one line
// and points to the modes that need none.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <SDL.h>

#include <cstdlib>

#include "app/app.h"
#include "app/cli.h"
#include "app/frame_stats.h"
#include "app/session.h"
#include "engine/core/log.h"

#if GT_HAVE_ENGINE_RENDER
#include "engine/render/display.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/render/stats_overlay.h"
#include "app/save_notice.h"
#endif
#if GT_HAVE_GAME_STATE
#include "game/state/game_data_manager.h"
#endif

namespace app {
namespace {

constexpr const char* kNoDisplayHint =
    "run it with --headless --frames N, or drive it with --automation (see --help)";

#if GT_HAVE_ENGINE_RENDER
// <root>/screenshot-<n>.png with the first n not taken yet.
std::string NextScreenshotPath(const std::string& root) {
    for (int n = 1;; ++n) {
        std::string path = root + "/screenshot-" + std::to_string(n) + ".png";
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return path;
    }
}
#endif

}  // namespace

int RunWindow(SessionConfig config, int width, int height, RendererOption renderer, const std::string& frameStatsFile) {
#if GT_HAVE_ENGINE_RENDER
    std::string error;
    // Without an X or Wayland display SDL may fall back to an invisible driver and "open" a window nobody
    // sees; say so instead (a caller who wants a particular driver names it in SDL_VIDEODRIVER).
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "glowtown: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); %s\n",
                     kNoDisplayHint);
        return 1;
    }
    // The failure is told in one line of our own below; the render module's warning still reaches log.txt.
    engine::Log::SetEcho(false);
    const engine::RendererChoice choice = renderer == RendererOption::Gpu        ? engine::RendererChoice::Gpu
                                          : renderer == RendererOption::Software ? engine::RendererChoice::Software
                                                                                 : engine::RendererChoice::Auto;
    std::unique_ptr<engine::Display> display =
        engine::Display::CreateWindow("Glow Town", width, height, &error, choice);
    engine::Log::SetEcho(true);
    if (!display) {
        std::fprintf(stderr, "glowtown: no display to open a window on (%s); %s\n", error.c_str(), kNoDisplayHint);
        return 1;
    }
    config.screenWidth = display->width();
    config.screenHeight = display->height();
    Session session(std::move(config));
    const std::string root = session.paths().root;
    auto attach = [&] {
        engine::Runtime& rt = session.runtime();
        auto& renderer = rt.Get<engine::Renderer>();
        renderer.Attach(display.get());
        rt.renderHook = [&renderer] { renderer.Render(); };
    };
    attach();
    // The first save of the run that misses a copy (full disk, read-only store) is told on screen once.
    SaveNotice& saveNotice = AddSaveNotice(session.runtime());
    display->onScreenshot = [&] {
        const engine::Image image = session.runtime().Get<engine::Renderer>().Screenshot();
        const std::string path = NextScreenshotPath(root);
        std::string err;
        if (engine::WritePngFile(path, image, {}, &err)) engine::Log::Info("app", "screenshot written: " + path);
        else engine::Log::Warning("app", "screenshot failed: " + err);
    };

    // F3 shows the frame statistics in a corner; --frame-stats writes them to a file as well.
    FrameStats stats(frameStatsFile);
    bool showStats = false;
    engine::StatsOverlay* overlay = nullptr;
    display->onToggleStats = [&] {
        showStats = !showStats;
        if (!overlay) {
            engine::Runtime& rt = session.runtime();
            engine::GameObject& go = rt.CreateObject("FrameStatsOverlay");
            rt.DontDestroyOnLoad(go);
            overlay = &go.AddComponent<engine::StatsOverlay>();
        }
        overlay->text = showStats ? stats.last().OverlayText() : "";
    };

    const uint64_t freq = SDL_GetPerformanceFrequency();
    auto seconds = [freq] { return double(SDL_GetPerformanceCounter()) / double(freq); };
    double last = seconds();
    const double minFrame = 1.0 / 60.0;
    // Where the renderer does not wait for the display, frames are paced to a steady 60 per second by a
    // deadline that moves on by a frame each time, so an oversleep is made up by the next wait.
    double deadline = last;
    // A frame's sample is completed when the next one starts: its interval includes the wait after it.
    std::optional<FrameSample> previous;
    while (!display->quitRequested()) {
        display->PumpEvents(session.runtime());
        if (display->quitRequested()) break;
        deadline += minFrame;
        if (const double early = deadline - seconds(); early > 0) SDL_Delay(Uint32(early * 1000.0));
        else if (early < -minFrame) deadline = seconds();  // far behind (a stall): start a fresh schedule
        const double now = seconds();
        const double dt = now - last;
        last = now;
        if (previous) {
            previous->intervalMs = dt * 1000.0;
            if (stats.Add(*previous, last) && showStats && overlay) overlay->text = stats.last().OverlayText();
        }
        // A stall (window dragged, machine asleep) must not become one giant step of game time.
        session.runtime().Frame(float(std::min(dt, 0.1)));
#if GT_HAVE_GAME_STATE
        saveNotice.Watch(game::GameDataManager::Instance().failedSaves(), float(dt));
#else
        (void)saveNotice;
#endif
        const double beforePresent = seconds();
        display->Present();
        const engine::FrameCost& cost = session.runtime().lastFrameCost();
        previous = FrameSample{0, cost.updateMs, cost.renderMs, (seconds() - beforePresent) * 1000.0, cost.endMs,
                               cost.sceneActivated};
    }
    session.runtime().Get<engine::Renderer>().Attach(nullptr);
    return 0;
#else
    (void)config;
    (void)width;
    (void)height;
    std::fprintf(stderr, "glowtown: this build has no window front-end yet (engine/render is missing); %s\n",
                 kNoDisplayHint);
    return 1;
#endif
}

}  // namespace app
