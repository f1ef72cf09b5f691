// Manicure budgets, measured in the real manicure scene (its description) of a headless session:
//   BM_ManicureFrameDraggingTool  one frame of game logic (no render) with the water brush dragged back and
//                                 forth over the five nails: input, UI, every Update (the five meters' and
//                                 the water's strokes, the effects watching the meters and layers), tweens;
//                                 budget: median <= 50 us.
//   BM_ManicureFramePainting      the same while the polish brush paints the nails (the paint surface's
//                                 strokes inside the pieces' shapes).
//   BM_ManicureRenderFrame        one software-rendered 1080 x 1920 frame while the nails are rubbed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/session.h"
#include "bench/support/level_session.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/render/art.h"
#include "engine/render/renderer.h"
#include "engine/scratch/scratch_layer.h"
#include "game/manicure/manicure.h"

namespace {

struct ManicureSession : bench_support::LevelSession {
    ManicureSession() : LevelSession("manicure", 1, 80) {}  // started, faded in, the effects awake
    game::ManicureManager& manager() {
        return *rt().Find("ManicureManager")->GetComponent<game::ManicureManager>();
    }
    // A finger sweeping across the five nails and back, a few pixels per frame.
    engine::Vec2 Sweep(double t) const {
        const float x = 540.f + 390.f * float(std::sin(t * 2.3));
        const float y = 1330.f + 200.f * float(std::sin(t * 0.9));
        return {x, y};
    }
};

void Rub(benchmark::State& state, ManicureSession& s) {
    double t = 0;
    s.rt().input.Queue({engine::PointerAction::Down, s.Sweep(t)});
    s.rt().Frame();
    for (auto _ : state) {
        t += 1.0 / 60.0;
        s.rt().input.Queue({engine::PointerAction::Move, s.Sweep(t)});
        s.rt().Frame();
    }
}

void BM_ManicureFrameDraggingTool(benchmark::State& state) {
    ManicureSession s;
    Rub(state, s);
    const auto* meters = game::OrganNailCardManager::instance();
    state.counters["meter3"] = meters && meters->OrganNail3 ? meters->OrganNail3->progress() : -1;
}
BENCHMARK(BM_ManicureFrameDraggingTool)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ManicureFramePainting(benchmark::State& state) {
    ManicureSession s;
    game::ManicureManager& m = s.manager();
    m.step = 5;  // straight to the painting step: the pieces are on, the surface and the polish out
    m.UpdateStep();
    for (int i = 0; i < 5; ++i) s.rt().Frame();
    Rub(state, s);
}
BENCHMARK(BM_ManicureFramePainting)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ManicureRenderFrame(benchmark::State& state) {
    ManicureSession s;
    auto& renderer = s.rt().Get<engine::Renderer>();
    renderer.SetTiledCopies(state.range(0) != 0);  // 0: whole copies, as before tiles
    renderer.Render();
    double t = 0;
    s.rt().input.Queue({engine::PointerAction::Down, s.Sweep(t)});
    s.rt().Frame();
    for (auto _ : state) {
        t += 1.0 / 60.0;
        s.rt().input.Queue({engine::PointerAction::Move, s.Sweep(t)});
        state.PauseTiming();
        s.rt().Frame();
        state.ResumeTiming();
        renderer.Render();
    }
    bench_support::CountRenderStats(state, renderer);
}
BENCHMARK(BM_ManicureRenderFrame)->Arg(1)->Arg(0)->ArgNames({"tiled"})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
