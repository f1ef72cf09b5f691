// Window mode: a resizable portrait window, a frame per display refresh (or 60 per second where the
// renderer does not wait for the refresh), mouse and touch into the primary pointer, F11 full screen, F12
// a screenshot into the data root, closing the window quits. Without a display it says so in one line
// and points to the modes that need none.
//
// In the browser build the window is the page's canvas and the browser calls the frame loop once per
// display refresh (see app/web/). After each frame that wrote files or stored sets, the data root is
// copied to the browser's lasting storage; the page can read the game's state and find objects as the
// automation protocol's `find` does (glowtown_state, glowtown_find: the browser test's probes).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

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
#include "engine/render/texture.h"
#include "app/save_notice.h"
#endif
#if GT_HAVE_GAME_STATE
#include "game/state/game_data_manager.h"
#include "game/state/save_text.h"
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "app/automation/object_record.h"
#include "engine/core/files.h"
#endif

namespace app {
namespace {

#if defined(__EMSCRIPTEN__)
constexpr bool kInBrowser = true;  // the page's canvas is the window
#else
constexpr bool kInBrowser = false;
#endif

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

#if GT_HAVE_ENGINE_RENDER
// One window's frame loop: the display, the session and the frame statistics. Step() runs one frame and
// says whether the window is still open (the desktop loops on it; the browser calls it each refresh).
class WindowLoop {
public:
    WindowLoop(std::unique_ptr<engine::Display> display, SessionConfig config, const std::string& frameStatsFile)
        : display_(std::move(display)), session_(std::move(config)), stats_(frameStatsFile) {
        const std::string root = session_.paths().root;
        engine::Runtime& rt = session_.runtime();
        auto& renderer = rt.Get<engine::Renderer>();
        renderer.Attach(display_.get());
        // Where the window's framebuffer keeps the last frame (no GPU), a frame is drawn and shown only
        // where it changed.
        renderer.SetIncremental(true);
        rt.renderHook = [&renderer] { renderer.Render(); };
        // The first save of the run that misses a copy (full disk, read-only store) is told on screen once.
        saveNotice_ = &AddSaveNotice(rt);
        display_->onScreenshot = [this, root] {
            const engine::Image image = session_.runtime().Get<engine::Renderer>().Screenshot();
            const std::string path = NextScreenshotPath(root);
            std::string err;
            if (engine::WritePngFile(path, image, {}, &err)) engine::Log::Info("app", "screenshot written: " + path);
            else engine::Log::Warning("app", "screenshot failed: " + err);
        };
        stats_.memoryProbe = [&renderer](FrameStatsLine& line) {
            constexpr double kMb = 1024.0 * 1024.0;
            const engine::DeviceMemory m = renderer.deviceMemory();
            line.textureMb = double(engine::Texture::Live().pixelBytes) / kMb;
            line.deviceMb = double(m.copyBytes + m.stretchBytes + m.scratchBytes + m.spareBytes) / kMb;
        };
        // F3 shows the frame statistics in a corner; --frame-stats writes them to a file as well.
        display_->onToggleStats = [this] {
            showStats_ = !showStats_;
            if (!overlay_) {
                engine::Runtime& rt = session_.runtime();
                engine::GameObject& go = rt.CreateObject("FrameStatsOverlay");
                rt.DontDestroyOnLoad(go);
                overlay_ = &go.AddComponent<engine::StatsOverlay>();
            }
            overlay_->text = showStats_ ? stats_.last().OverlayText() : "";
        };
        last_ = deadline_ = Seconds();
    }
    ~WindowLoop() { session_.runtime().Get<engine::Renderer>().Attach(nullptr); }

    Session& session() { return session_; }
    uint64_t frames() const { return frames_; }

    bool Step() {
        if (display_->quitRequested()) return false;
        display_->PumpEvents(session_.runtime());
        if (display_->quitRequested()) return false;
#if !defined(__EMSCRIPTEN__)
        // Where the renderer does not wait for the display, frames are paced to a steady 60 per second by a
        // deadline that moves on by a frame each time, so an oversleep is made up by the next wait. (The
        // browser paces frames itself.)
        const double minFrame = 1.0 / 60.0;
        deadline_ += minFrame;
        if (const double early = deadline_ - Seconds(); early > 0) {
            // Asleep until a little before the deadline, then the rest waited out awake: a wake-up the
            // busy machine delays by up to that much still starts the frame on time. Not by yielding:
            // a yield hands the core to whatever else wants it for its whole turn, a late frame again.
            if (early > kAwakeSeconds)
                std::this_thread::sleep_for(std::chrono::duration<double>(early - kAwakeSeconds));
            while (Seconds() < deadline_) {
            }
        } else if (early < -minFrame) {
            deadline_ = Seconds();  // far behind (a stall): start a fresh schedule
        }
#endif
        const double now = Seconds();
        const double dt = now - last_;
        last_ = now;
        // A frame's sample is completed when the next one starts: its interval includes the wait after it.
        if (previous_) {
            previous_->intervalMs = dt * 1000.0;
            if (stats_.Add(*previous_, last_) && showStats_ && overlay_) overlay_->text = stats_.last().OverlayText();
        }
        // A stall (window dragged, machine asleep) must not become one giant step of game time.
        session_.runtime().Frame(float(std::min(dt, 0.1)));
#if GT_HAVE_GAME_STATE
        saveNotice_->Watch(game::GameDataManager::Instance().failedSaves(), float(dt));
#endif
        const double beforePresent = Seconds();
        display_->Present();
        ++frames_;
        const engine::FrameCost& cost = session_.runtime().lastFrameCost();
        const int64_t screenPixels = int64_t(display_->width()) * display_->height();
        const double redrawn =
            double(session_.runtime().Get<engine::Renderer>().lastStats().redrawnPixels) / double(std::max<int64_t>(1, screenPixels));
        previous_ = FrameSample{0, cost.updateMs, cost.renderMs, (Seconds() - beforePresent) * 1000.0, cost.endMs,
                                cost.sceneActivated, redrawn};
        return true;
    }

private:
    static constexpr double kAwakeSeconds = 0.001;
    static double Seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

    std::unique_ptr<engine::Display> display_;
    Session session_;
    FrameStats stats_;
    SaveNotice* saveNotice_ = nullptr;
    bool showStats_ = false;
    engine::StatsOverlay* overlay_ = nullptr;
    double last_ = 0, deadline_ = 0;
    std::optional<FrameSample> previous_;
    uint64_t frames_ = 0;
};

#if defined(__EMSCRIPTEN__)
// The browser's side of the loop: a frame per refresh, the write-back of saves, the page's probes.
struct WebFrontEnd {
    static inline WindowLoop* loop = nullptr;
    static inline uint64_t syncedWrites = 0;
    static inline uint64_t hubFrames = 0;
    static inline double busyMs = 0;  // time spent in the game's frames, page-side costs excluded

    static void Start(WindowLoop& l) {
        loop = &l;
        // What the start wrote (a fresh record, the caches) is written back with the first frame's saves.
        syncedWrites = 0;
        emscripten_set_main_loop(&Frame, 0, 0);
    }

    static void Frame() {
        const double begin = emscripten_get_now();
        if (!loop->Step()) {
            emscripten_cancel_main_loop();
            return;
        }
        busyMs += emscripten_get_now() - begin;
        if (loop->session().runtime().activeScene().buildIndex() == 0 && hubFrames++ == 0)
            EM_ASM(Module.glowtownFirstHubFrameMs = performance.now(););
        // Every save of the frame (record, preferences, pictures, snapshot) goes to the browser's storage.
        if (const uint64_t writes = engine::StorageWriteCount(); writes != syncedWrites) {
            syncedWrites = writes;
            EM_ASM({ Module.glowtownSync($0); }, double(writes));
        }
    }
};
#endif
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
    const bool browser = kInBrowser;
    if (!browser && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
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
#if defined(__EMSCRIPTEN__)
    // The browser calls the loop once per display refresh and the page outlives main(): the loop and all
    // it holds live on the heap for as long as the page is open.
    auto* loop = new WindowLoop(std::move(display), std::move(config), frameStatsFile);
    WebFrontEnd::Start(*loop);
    return 0;
#else
    WindowLoop loop(std::move(display), std::move(config), frameStatsFile);
    while (loop.Step()) {
    }
    return 0;
#endif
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

#if defined(__EMSCRIPTEN__) && GT_HAVE_ENGINE_RENDER
// The page's probes (the browser test reads the running game through them). Each returns JSON text that
// stays valid until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* glowtown_state() {
    static std::string text;
    app::Json s;
    if (app::WebFrontEnd::loop) {
        engine::Runtime& rt = app::WebFrontEnd::loop->session().runtime();
        s["scene"] = rt.activeScene().buildIndex();
        s["frames"] = app::WebFrontEnd::loop->frames();
        s["hubFrames"] = app::WebFrontEnd::hubFrames;
        s["busyMs"] = app::WebFrontEnd::busyMs;
        s["writes"] = engine::StorageWriteCount();
#if GT_HAVE_GAME_STATE
        s["record"] = app::Json::parse(game::WriteSaveText(game::GameDataManager::Instance().gameData));
#endif
    }
    text = s.dump();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* glowtown_find(const char* name) {
    static std::string text;
    app::Json r = {{"found", false}};
    if (app::WebFrontEnd::loop && name && *name) {
        engine::Runtime& rt = app::WebFrontEnd::loop->session().runtime();
        if (engine::GameObject* obj = app::FindObject(rt, name, true)) r = app::FindRecord(rt, *obj);
    }
    text = r.dump(-1, ' ', false, app::Json::error_handler_t::replace);
    return text.c_str();
}

}  // extern "C"
#endif
