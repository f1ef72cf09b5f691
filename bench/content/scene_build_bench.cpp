// Building the bath scene (objects, components, fields, references, Awake), art already rasterized and
// adopted, in a headless 1080 x 1920 session:
//   BM_BathFromDescription  the bath from content/scenes/bath.json (the description parsed once, as the
//                           loading worker does; the build on the main thread is what is timed)
//   BM_BathHandWritten      the bath's former hand-written builder
//   BM_ParseBathDescription reading, parsing and expanding the description with its presets (the
//                           loading worker's part)
// Budget: the description's median within 1.5x of the hand-written builder's.
// Each iteration loads an empty scene first (not timed), then loads the bath and runs the frame whose end
// activates it (timed: the build, Awake, and one frame of the new scene). The counter builder_us is the
// scene's builder alone (objects, components, fields, references), per load.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/session.h"
#include "bench/content/handwritten.h"
#include "content/scenes/described_scene.h"
#include "content/scenes/scene_list.h"
#include "engine/core/log.h"
#include "engine/render/art.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEmpty = 0;
constexpr int kBath = 2;

struct BuildSession {
    explicit BuildSession(bool described) {
        engine::Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "gt-build-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        app::SessionConfig c;
        c.paths = engine::DataPaths::FromRoot(root);
        std::string error;
        c.paths.Ensure(&error);
        c.firstScene = kEmpty;
        c.scenes = [described, buildSeconds = buildSeconds] {
            std::vector<engine::SceneDef> list = content::BuildSceneList();
            list[kEmpty] = {"Main", nullptr, nullptr};
            engine::SceneDef bath = described ? list[kBath] : content::HandWrittenBathDef();
            // Prepared once: the art stays rasterized and the description parsed, as after a first visit.
            auto cache = std::make_shared<std::shared_ptr<void>>();
            auto prepare = bath.prepare;
            bath.prepare = [cache, prepare](const engine::SceneLoadContext& ctx) {
                if (!*cache) *cache = prepare(ctx);
                return *cache;
            };
            // The builder alone is timed as well (the rest of a load is the same engine work for both).
            auto build = bath.build;
            auto spent = buildSeconds;
            bath.build = [build, spent](engine::Scene& scene, std::shared_ptr<void> prepared) {
                const auto t0 = std::chrono::steady_clock::now();
                build(scene, std::move(prepared));
                *spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            };
            list[kBath] = bath;
            return list;
        };
        c.onRunStart = [](engine::Runtime& rt) {
            rt.Get<engine::ArtCache>().Configure({std::string(GT_SOURCE_DIR) + "/content/art",
                                                  std::string(GT_SOURCE_DIR) + "/build/bench-art-cache"});
        };
        session = std::make_unique<app::Session>(std::move(c));
        for (int i = 0; i < 3; ++i) rt().Frame();
    }
    ~BuildSession() {
        session.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    engine::Runtime& rt() { return session->runtime(); }
    void Load(int index) {
        rt().LoadScene(index);
        rt().Frame();
    }
    std::string root;
    std::shared_ptr<double> buildSeconds = std::make_shared<double>(0);  // in the scene's builder, all loads
    std::unique_ptr<app::Session> session;
};

void BuildBath(benchmark::State& state, bool described) {
    BuildSession s(described);
    s.Load(kBath);  // the first load rasterizes or reads the art cache
    *s.buildSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Load(kEmpty);
        state.ResumeTiming();
        s.Load(kBath);
    }
    state.counters["objects"] = double(s.rt().activeScene().objects().size());
    state.counters["builder_us"] = benchmark::Counter(*s.buildSeconds * 1e6 / double(state.iterations()));
}

void BM_BathFromDescription(benchmark::State& state) { BuildBath(state, true); }
void BM_BathHandWritten(benchmark::State& state) { BuildBath(state, false); }

void BM_ParseBathDescription(benchmark::State& state) {
    const std::string folder = std::string(GT_SOURCE_DIR) + "/content/scenes";
    for (auto _ : state) {
        engine::OrderedJson d;
        std::string err;
        benchmark::DoNotOptimize(engine::LoadDescription(folder + "/bath.json", d, &err));
        engine::ExpandDescription(d, content::LoadPresets(folder));
    }
}

}  // namespace

BENCHMARK(BM_BathFromDescription)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BathHandWritten)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseBathDescription)->Unit(benchmark::kMicrosecond);
