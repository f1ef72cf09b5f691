// What the level benchmarks share: a running game in a fresh data root under the system's temporary
// folder (removed at the end), started at one scene, with the art cached across runs in
// build/bench-art-cache so that a benchmark measures frames, not rasterization; and the renderer's
// counters of a frame.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/session.h"
#include "engine/core/log.h"
#include "engine/render/art.h"
#include "engine/render/renderer.h"

namespace bench_support {

class LevelSession {
public:
    // `tag` names the data root; `warmFrames` frames run before the benchmark takes over; `adjust` may
    // change the configuration before the game starts.
    LevelSession(const std::string& tag, int firstScene, int warmFrames,
                 const std::function<void(app::SessionConfig&)>& adjust = {}) {
        engine::Log::SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / ("gt-" + tag + "-bench-XXXXXX")).string();
        root = mkdtemp(pattern.data());
        app::SessionConfig c;
        c.paths = engine::DataPaths::FromRoot(root);
        std::string error;
        c.paths.Ensure(&error);
        c.firstScene = firstScene;
        c.onRunStart = [](engine::Runtime& rt) {
            rt.Get<engine::ArtCache>().Configure(
                {std::string(GT_SOURCE_DIR) + "/content/art", std::string(GT_SOURCE_DIR) + "/build/bench-art-cache"});
        };
        if (adjust) adjust(c);
        session = std::make_unique<app::Session>(std::move(c));
        for (int i = 0; i < warmFrames; ++i) rt().Frame();
    }
    ~LevelSession() {
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    engine::Runtime& rt() { return session->runtime(); }
    // One pointer event, then a frame.
    void Pointer(engine::PointerAction a, engine::Vec2 p) {
        rt().input.Queue({a, p});
        rt().Frame();
    }

    std::string root;
    std::unique_ptr<app::Session> session;
};

// The last frame's draw counters, as every render benchmark reports them.
inline void CountRenderStats(benchmark::State& state, const engine::Renderer& renderer) {
    state.counters["drawables"] = renderer.lastStats().drawables;
    state.counters["tiledCopies"] = renderer.lastStats().tiledCopies;
    state.counters["keptStretches"] = renderer.lastStats().keptStretches;
    state.counters["turnedCopies"] = renderer.lastStats().turnedCopies;
    state.counters["keptTurnedKB"] = double(renderer.lastStats().keptTurnedBytes) / 1024;
}

// The same for the last capture (render-to-image): how its scaled copies were stretched.
inline void CountCaptureStats(benchmark::State& state, const engine::Renderer& renderer) {
    const engine::RenderStats& c = renderer.lastCaptureStats();
    state.counters["preparedStretches"] = c.preparedStretches;
    state.counters["onceStretches"] = c.onceStretches;
}

}  // namespace bench_support
