// Hub budgets (architecture "Performance budget"), headless at 1080 x 1920:
//   BM_ColdStartToFirstHubFrame  a new Session (runtime, services, the hub scene with its art) and the
//                                first frame rendered; "cold" has an empty data root (no art cache),
//                                "warm" starts on the cache a previous start left.
//   BM_StartSplit_*              the parts of a start: process state, art rasterization (main + common,
//                                no cache), sound synthesis of the hub's music (which the window does on
//                                worker threads, never on the start's path), the first frame.
//   BM_HubLogicFrame             one frame of game logic (no render) in the running hub, top bar up.
//   BM_HubRenderFrame            one software-rendered frame of the hub.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/automation/automation_session.h"
#include "app/session.h"
#include "bench/support/level_session.h"
#include "engine/audio/audio.h"
#include "engine/audio/library.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace {

namespace fs = std::filesystem;

struct TempRoot {
    TempRoot() {
        static int n = 0;
        path = fs::temp_directory_path() / ("gt-hub-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempRoot() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

app::SessionConfig Config(const fs::path& root) {
    engine::DataPaths paths = engine::DataPaths::FromRoot(root.string());
    std::string error;
    paths.Ensure(&error);
    app::SessionConfig c = app::AutomationConfig(paths);
    c.contentDir = std::string(GT_SOURCE_DIR) + "/content";
    return c;
}

std::unique_ptr<app::Session> StartAndRender(const fs::path& root) {
    auto session = std::make_unique<app::Session>(Config(root));
    engine::Runtime& rt = session->runtime();
    rt.Frame();
    rt.Get<engine::Renderer>().Render();
    benchmark::DoNotOptimize(rt.Get<engine::Renderer>().lastStats().drawables);
    return session;
}

// Each iteration's leftovers are torn down, untimed, at the start of the next one.
struct Leftovers {
    std::unique_ptr<app::Session> session;
    std::unique_ptr<TempRoot> root;
    void Clear() {
        session.reset();
        root.reset();
    }
};

void BM_ColdStartToFirstHubFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const bool warm = state.range(0) == 1;
    Leftovers left;
    for (auto _ : state) {
        state.PauseTiming();
        left.Clear();
        left.root = std::make_unique<TempRoot>();
        if (warm) StartAndRender(left.root->path);  // leaves the art cache behind
        state.ResumeTiming();
        left.session = StartAndRender(left.root->path);
    }
    left.Clear();  // after the loop: untimed
}
BENCHMARK(BM_ColdStartToFirstHubFrame)->Arg(0)->Arg(1)->ArgNames({"warm"})->Unit(benchmark::kMillisecond)
    ->Iterations(7)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_StartSplit_ProcessState(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Leftovers left;
    for (auto _ : state) {
        state.PauseTiming();
        left.Clear();
        left.root = std::make_unique<TempRoot>();
        app::SessionConfig c = Config(left.root->path);
        // An empty scene: everything a start makes except the hub and its art.
        c.scenes = [] { return std::vector<engine::SceneDef>{{"Empty", nullptr, nullptr}}; };
        state.ResumeTiming();
        left.session = std::make_unique<app::Session>(std::move(c));
    }
    left.Clear();  // after the loop: untimed
}
BENCHMARK(BM_StartSplit_ProcessState)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_StartSplit_ArtRasterization(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Runtime rt;
    auto& art = rt.Get<engine::ArtCache>();
    art.Configure({std::string(GT_SOURCE_DIR) + "/content/art", ""});  // no disk cache: always rasterizes
    for (auto _ : state) {
        auto main = art.Prepare("main", 1.f);
        auto common = art.Prepare("common", 1.f);
        benchmark::DoNotOptimize(main->names().size() + common->names().size());
    }
}
BENCHMARK(BM_StartSplit_ArtRasterization)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_StartSplit_HubMusicSynthesis(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::audio::SoundLibrary lib({});
    lib.LoadFolder(std::string(GT_SOURCE_DIR) + "/content/sounds");
    const auto* bgm1 = lib.Find("BG", "bgm1");
    const auto* bgm2 = lib.Find("BG", "bgm2");
    if (!bgm1 || !bgm2) {
        state.SkipWithError("the hub's music recipes are missing");
        return;
    }
    for (auto _ : state) {
        auto a = engine::audio::Synthesize(bgm1->recipe, 44100);
        auto b = engine::audio::Synthesize(bgm2->recipe, 44100);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_StartSplit_HubMusicSynthesis)->Unit(benchmark::kMillisecond)->Iterations(3);

// A running hub past its loading view, the top bar up.
struct RunningHub {
    TempRoot root;
    std::unique_ptr<app::Session> session;
    RunningHub() {
        engine::Log::SetEcho(false);
        session = std::make_unique<app::Session>(Config(root.path));
        engine::Runtime& rt = session->runtime();
        rt.Frame();
        rt.Get<engine::UiManager>().HideView("General", "Loading");
        rt.Get<engine::UiManager>().ShowView("General", "General");
        for (int i = 0; i < 60; ++i) rt.Frame();
    }
    engine::Runtime& rt() { return session->runtime(); }
};

void BM_StartSplit_FirstFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Leftovers left;
    double logicMs = 0, renderMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        left.Clear();
        left.root = std::make_unique<TempRoot>();
        left.session = std::make_unique<app::Session>(Config(left.root->path));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        left.session->runtime().Frame();
        const auto t1 = std::chrono::steady_clock::now();
        left.session->runtime().Get<engine::Renderer>().Render();
        const auto t2 = std::chrono::steady_clock::now();
        logicMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        renderMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["logic_ms"] = logicMs / double(state.iterations());
    state.counters["render_ms"] = renderMs / double(state.iterations());
    left.Clear();  // after the loop: untimed
}
BENCHMARK(BM_StartSplit_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_HubLogicFrame(benchmark::State& state) {
    RunningHub hub;
    engine::Runtime& rt = hub.rt();
    for (auto _ : state) rt.Frame();
}
BENCHMARK(BM_HubLogicFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HubRenderFrame(benchmark::State& state) {
    RunningHub hub;
    engine::Runtime& rt = hub.rt();
    auto& renderer = rt.Get<engine::Renderer>();
    renderer.SetTiledCopies(state.range(0) != 0);  // 0: whole copies, as before tiles
    renderer.Render();
    for (auto _ : state) {
        rt.Frame();
        renderer.Render();
    }
    bench_support::CountRenderStats(state, renderer);
}
BENCHMARK(BM_HubRenderFrame)->Arg(1)->Arg(0)->ArgNames({"tiled"})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {
// The first start's screen: the loading view over the hub.
void BM_LoadingViewRenderFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    TempRoot root;
    app::Session session(Config(root.path));
    engine::Runtime& rt = session.runtime();
    auto& renderer = rt.Get<engine::Renderer>();
    rt.Frame();
    if (state.range(0) == 1) rt.Find("Panorama")->SetActive(false);
    if (state.range(0) == 2) rt.Find("LoadingArt")->SetActive(false);
    if (state.range(0) == 3) rt.Find("Town")->SetActive(false);
    renderer.Render();
    for (auto _ : state) {
        rt.Frame();
        renderer.Render();
    }
}
BENCHMARK(BM_LoadingViewRenderFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
}  // namespace

namespace {
// Where a cold start's rasterization goes: each file of the hub's folders once, the slowest reported.
void BM_RasterizeHubFilesOneByOne(benchmark::State& state) {
    std::vector<std::pair<double, std::string>> times;
    for (auto _ : state) {
        times.clear();
        for (const char* folder : {"main", "common"})
            for (const auto& e : fs::directory_iterator(std::string(GT_SOURCE_DIR) + "/content/art/" + folder)) {
                engine::Image img;
                const auto t0 = std::chrono::steady_clock::now();
                engine::RasterizeSvgFile(e.path().string(), 1.f, img);
                times.push_back({std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
                                 std::string(folder) + "/" + e.path().stem().string()});
            }
    }
    std::sort(times.rbegin(), times.rend());
    for (size_t i = 0; i < times.size() && i < 6; ++i) state.counters[times[i].second] = times[i].first;
}
BENCHMARK(BM_RasterizeHubFilesOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
