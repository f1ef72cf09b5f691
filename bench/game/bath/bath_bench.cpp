// Bath budgets, measured in the real bath scene (content's builder) of a headless session:
//   BM_BathFrameDraggingBall   one frame of game logic (no render) with the ball dragged over the foam:
//                              input, UI, physics, every Update (the foam's stroke included), tweens;
//                              budget: median <= 50 us.
//   BM_Snapshot                the level-end snapshot as the game takes it (render of the 1920 x 1080
//                              target + read-back on the game thread, then the PNG encode and the atomic
//                              file write on the worker, waited for): budget median <= 60 ms; prepared
//                              as the level's end does, or not.
//   BM_SnapshotGameThread      the game thread's part alone (budget <= 8 ms on one core), its art stretched
//                              ahead as the level's end does (prepared:1) or not.
//   BM_BathRenderFrame         one software-rendered 1080 x 1920 frame of the bath, foam being painted
//                              (the busiest scene): budget <= 8 ms.
//   BM_SaveEveryFrame          SaveGameData, as the final wait calls it every frame; the counter
//                              core_share_at_60fps is 60 saves' time per second: budget < 2 %.
//   BM_SceneChangeFrames       hub -> bath -> hub as the window plays it: loads in the background (not
//                              awaited), every frame rendered inside it; the figure is the longest frame
//                              (counters: its update, render and end-of-frame parts): budget <= 33 ms.
//   BM_SceneChangeBehindTheFade the same change behind the game's own fade (activation held back until the
//                              screen is black), also the longest frame of the new scene after its activation.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <algorithm>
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
#include "engine/ui/ui.h"
#include "game/bath/bath.h"
#include "game/kit/kit.h"
#include "game/shell/fade_in_out.h"
#include "game/state/game_data_manager.h"

namespace {

struct BathSession : bench_support::LevelSession {
    explicit BathSession(int firstScene = 2, bool deterministicLoads = true)
        : LevelSession("bath", firstScene, 5,
                       [&](app::SessionConfig& c) { c.deterministicLoads = deterministicLoads; }) {}
};

// Taps the ball, lets it fill and puts the finger down on the body, so frames paint foam.
void StartScrubbing(BathSession& s) {
    game::CareManager& care = *game::CareManager::instance();
    // Tap the ball and let it fill, so it follows the finger and the foam takes strokes.
    const engine::Vec3 ball = care.ballItem->transform().position();
    const engine::Vec3 sp = engine::Camera::main()->WorldToScreenPoint(ball);
    s.Pointer(engine::PointerAction::Down, {sp.x, sp.y});
    s.Pointer(engine::PointerAction::Up, {sp.x, sp.y});
    for (int i = 0; i < 70; ++i) s.rt().Frame();
    s.Pointer(engine::PointerAction::Down, {300, 900});
}

// A finger scrubbing the body: a sweep across the foam, a few pixels per frame.
void Scrub(BathSession& s, double t) {
    const float x = 540.f + 270.f * float(std::sin(t * 3.1));
    const float y = 910.f + 110.f * float(std::sin(t * 0.7));
    s.rt().input.Queue({engine::PointerAction::Move, {x, y}});
}

void BM_BathFrameDraggingBall(benchmark::State& state) {
    BathSession s;
    game::CareManager& care = *game::CareManager::instance();
    StartScrubbing(s);
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        Scrub(s, t);
        s.rt().Frame();
    }
    state.counters["foam_progress"] = care.泡沫->progress();
}
BENCHMARK(BM_BathFrameDraggingBall)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BathRenderFrame(benchmark::State& state) {
    BathSession s;
    StartScrubbing(s);
    auto& renderer = s.rt().Get<engine::Renderer>();
    renderer.SetTiledCopies(state.range(0) != 0);  // 0: whole copies, as before tiles
    renderer.Render();
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        Scrub(s, t);
        state.PauseTiming();
        s.rt().Frame();
        state.ResumeTiming();
        renderer.Render();
    }
    bench_support::CountRenderStats(state, renderer);
}
BENCHMARK(BM_BathRenderFrame)->Arg(1)->Arg(0)->ArgNames({"tiled"})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Snapshot(benchmark::State& state) {
    BathSession s;
    auto& writer = s.rt().Get<game::SnapshotWriter>();
    const bool prepared = state.range(0) != 0;  // 1: stretched ahead, as the level's end does
    for (auto _ : state) {
        if (prepared) {
            state.PauseTiming();
            game::PrepareSnapshot(*engine::Camera::main());
            s.rt().Get<engine::Renderer>().FinishPreparing();
            state.ResumeTiming();
        }
        game::CaptureScreen(*engine::Camera::main(), {0, 0, 1920, 1080});
        writer.Flush();
    }
    state.counters["written"] = writer.written();
}
BENCHMARK(BM_Snapshot)->Arg(1)->Arg(0)->ArgNames({"prepared"})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SnapshotGameThread(benchmark::State& state) {
    BathSession s;
    auto& renderer = s.rt().Get<engine::Renderer>();
    renderer.SetTiledCopies(state.range(0) != 0);  // 0: the renderer's own copies
    const bool prepared = state.range(1) != 0;     // 1: stretched ahead, as the level's end does
    auto& writer = s.rt().Get<game::SnapshotWriter>();
    for (auto _ : state) {
        if (prepared) {
            state.PauseTiming();
            game::PrepareSnapshot(*engine::Camera::main());
            renderer.FinishPreparing();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(game::CaptureScreen(*engine::Camera::main(), {0, 0, 1920, 1080}));
        state.PauseTiming();
        writer.Flush();
        state.ResumeTiming();
    }
    bench_support::CountCaptureStats(state, renderer);
}
BENCHMARK(BM_SnapshotGameThread)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->ArgNames({"tiled", "prepared"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SaveEveryFrame(benchmark::State& state) {
    BathSession s;
    auto& gdm = game::GameDataManager::Instance();
    for (auto _ : state) gdm.SaveGameData();
    state.counters["core_share_at_60fps"] =
        benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SaveEveryFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SceneChangeFrames(benchmark::State& state) {
    BathSession s(0, false);
    auto& renderer = s.rt().Get<engine::Renderer>();
    s.rt().renderHook = [&renderer] { renderer.Render(); };
    for (int i = 0; i < 5; ++i) s.rt().Frame();
    double longest = 0;
    engine::FrameCost parts;
    for (auto _ : state) {
        for (int scene : {2, 0}) {
            auto load = s.rt().LoadSceneAsync(scene);
            for (int after = 0; after < 10;) {
                const auto t0 = std::chrono::steady_clock::now();
                s.rt().Frame();
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                if (ms > longest) longest = ms, parts = s.rt().lastFrameCost();
                if (load->isDone()) ++after;
            }
        }
    }
    state.counters["longestMs"] = longest;
    state.counters["updateMs"] = parts.updateMs;
    state.counters["renderMs"] = parts.renderMs;
    state.counters["endMs"] = parts.endMs;
}
BENCHMARK(BM_SceneChangeFrames)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The same change as the game makes it, behind its fade (FadeInOut): the screen goes black over a second
// while the scene loads in the background, and it activates only then. Every frame from the tap until
// the new scene's fade to clear has ended, rendered; the longest, its parts, the longest frame of the new
// scene and the mean of its first render (where device copies not made ahead are created and uploaded).
void BM_SceneChangeBehindTheFade(benchmark::State& state) {
    BathSession s(0, false);
    auto& renderer = s.rt().Get<engine::Renderer>();
    s.rt().renderHook = [&renderer] { renderer.Render(); };
    for (int i = 0; i < 5; ++i) s.rt().Frame();
    double longest = 0, longestInNew = 0, firstRender = 0;
    int changes = 0;
    engine::FrameCost parts;
    for (auto _ : state) {
        for (int scene : {2, 0}) {
            if (!game::FadeInOut::ChangeSceneTo(scene)) {
                state.SkipWithError("no fade object");
                return;
            }
            // Until the new scene's fade to clear has ended (and ten frames at least): the next change
            // starts from a clear screen, as a player's does.
            auto fading = [&] { return s.rt().Get<engine::UiManager>().IsViewShown("Custom", "Fade"); };
            for (int after = 0, frames = 0; (after < 10 || fading()) && frames < 600; ++frames) {
                const auto t0 = std::chrono::steady_clock::now();
                s.rt().Frame();
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                if (ms > longest) longest = ms, parts = s.rt().lastFrameCost();
                if (s.rt().activeScene().buildIndex() == scene) {
                    if (after > 0) longestInNew = std::max(longestInNew, ms);  // not the activation frame
                    if (after == 1) firstRender += s.rt().lastFrameCost().renderMs, ++changes;
                    ++after;
                }
            }
        }
    }
    state.counters["longestMs"] = longest;
    state.counters["updateMs"] = parts.updateMs;
    state.counters["renderMs"] = parts.renderMs;
    state.counters["endMs"] = parts.endMs;
    state.counters["newSceneLongestMs"] = longestInNew;
    state.counters["newSceneFirstRenderMs"] = changes ? firstRender / changes : 0;  // mean over the changes
}
BENCHMARK(BM_SceneChangeBehindTheFade)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

}  // namespace
