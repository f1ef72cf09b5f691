// Cold start to the first hub frame, headless (budget: <= 300 ms): a fresh Session over an empty data
// root (preferences store created, runtime made, the hub built with its art rasterized) and one frame.
// Run twice: without the art cache (a first launch) and with the cache the first run left behind.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/automation/automation_session.h"
#include "engine/core/log.h"

namespace {

std::filesystem::path Root(const char* what) {
    return std::filesystem::temp_directory_path() / ("glowtown-bench-" + std::to_string(getpid()) + "-" + what);
}

void StartToFirstFrame(benchmark::State& state, bool keepCache) {
    engine::Log::SetEcho(false);
    const auto root = Root(keepCache ? "warm" : "cold");
    for (auto _ : state) {
        state.PauseTiming();
        if (keepCache) {
            std::filesystem::remove_all(root / "files");
            std::filesystem::remove(root / "prefs.sqlite3");
        } else {
            std::filesystem::remove_all(root);
        }
        const engine::DataPaths paths = engine::DataPaths::FromRoot(root.string());
        paths.Ensure(nullptr);
        state.ResumeTiming();
        {
            app::Session session(app::AutomationConfig(paths));
            session.runtime().Frame();
            benchmark::DoNotOptimize(session.runtime().time.frameCount);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}

void BM_ColdStartFirstHubFrame(benchmark::State& state) { StartToFirstFrame(state, false); }
void BM_StartFirstHubFrameWithArtCache(benchmark::State& state) { StartToFirstFrame(state, true); }

}  // namespace

BENCHMARK(BM_ColdStartFirstHubFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartFirstHubFrameWithArtCache)->Unit(benchmark::kMillisecond)->Iterations(10);
