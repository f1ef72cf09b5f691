// Boutique budgets, measured in the real dressing scene (content's builder) of a headless session:
//   BM_DressOneItem            Player::Dress of a top, in turn with another (hide the worn one, show the
//                              new one, write the record, save it whole): budget median <= 200 us.
//   BM_FrameScrollingWithCopy  one frame of game logic (no render) while the wardrobe list glides by its
//                              inertia and a dragged copy follows the held finger: input, UI (the list's
//                              scroll), every Update (the copy's), tweens: budget median <= 50 us.
//   BM_RenderFrame             one software-rendered 1080 x 1920 frame of the boutique (for reference).
//   BM_LoadBoutique            the boutique loaded again, art already cached: the frame that ends the old
//                              scene and builds the new one (objects, components, fields, the girl dressed
//                              from the record, references bound), for reference.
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
#include "engine/ui/ui.h"
#include "game/dressing/dressing.h"
#include "game/state/game_data_manager.h"

namespace {

struct BoutiqueSession : bench_support::LevelSession {
    BoutiqueSession() : LevelSession("dressing", 3, 90) {}  // past the fade in
};

int Buttons(engine::Runtime& rt) {
    int n = 0;
    for (const char* list : {"HairList", "TopList", "BottomList", "ShoesList", "SuitList", "NecklaceList", "BraceletList"})
        if (engine::GameObject* c = rt.Find(list)) n += c->transform.childCount();
    return n;
}

void BM_DressOneItem(benchmark::State& state) {
    BoutiqueSession s;
    game::Player& player = *game::DressingManager::instance()->player;
    const char* tops[2] = {"初始上衣", "Top Stripes"};
    int i = 0;
    for (auto _ : state) player.Dress(tops[i++ & 1], game::Part::上衣);
    state.counters["unlocked"] = double(game::GameDataManager::Instance().gameData.unlockList.size());
}
BENCHMARK(BM_DressOneItem)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FrameScrollingWithCopy(benchmark::State& state) {
    BoutiqueSession s;
    engine::Runtime& rt = s.rt();
    game::DressingManager& m = *game::DressingManager::instance();
    // The finger holds the first item's copy (owned from the start), carried about over the scene.
    engine::GameObject* card = rt.Find("初始上衣");
    const engine::Rect r = engine::RectOf(*card)->ScreenRect();
    s.Pointer(engine::PointerAction::Down, {r.x + r.w / 2, r.y + r.h / 2});
    for (int i = 0; i < 15; ++i) rt.Frame();
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        // The list keeps gliding (as after a fling) while the copy is carried.
        m.ScrollRect->vertical = true;
        m.ScrollRect->velocity = {0, 900.f * float(std::sin(t * 2.0))};
        rt.input.Queue({engine::PointerAction::Move, {540.f + 300.f * float(std::sin(t * 3.1)), 900.f + 200.f * float(std::cos(t * 1.7))}});
        rt.Frame();
    }
    state.counters["buttons"] = Buttons(rt);
    state.counters["copies"] = rt.Find("初始上衣") && rt.Find("初始上衣") != card ? 1 : 0;
}
BENCHMARK(BM_FrameScrollingWithCopy)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RenderFrame(benchmark::State& state) {
    BoutiqueSession s;
    auto& renderer = s.rt().Get<engine::Renderer>();
    renderer.SetTiledCopies(state.range(0) != 0);  // 0: whole copies, as before tiles
    renderer.Render();
    for (auto _ : state) {
        state.PauseTiming();
        s.rt().Frame();
        state.ResumeTiming();
        renderer.Render();
    }
    bench_support::CountRenderStats(state, renderer);
}
BENCHMARK(BM_RenderFrame)->Arg(1)->Arg(0)->ArgNames({"tiled"})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadBoutique(benchmark::State& state) {
    BoutiqueSession s;
    for (auto _ : state) {
        s.rt().LoadScene(3);
        s.rt().Frame();
    }
    state.counters["buttons"] = Buttons(s.rt());
}
BENCHMARK(BM_LoadBoutique)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
