// Pet yard budget, measured in the real yard (content's builder) of a headless session:
//   BM_YardFrame   one frame of game logic (no render) with both dogs on their walks (walk tweens and the
//                  walk cycle on their rigs), all six need bubbles showing and bobbing (their tap tests
//                  run), and dog 1's sleep countdown running (bar, text, snore): input, UI, physics,
//                  every Update, animators, tweens. Budget: median <= 30 us.
//   BM_YardRenderFrame   the same frame rendered at 1080 x 1920 by the software renderer (<= 8 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/session.h"
#include "bench/support/level_session.h"
#include "engine/core/log.h"
#include "engine/render/art.h"
#include "engine/render/renderer.h"
#include "game/pets/pets.h"
#include "game/state/game_data_manager.h"

namespace {

struct YardSession : bench_support::LevelSession {
    YardSession() : LevelSession("pets", 5, 5) {
        Busy();
    }

    // Both dogs walk without a pause and never ask; every bubble shows; dog 1's countdown runs.
    void Busy() {
        for (const char* name : {"Pet1", "Pet2"}) {
            auto* pet = rt().Find(name)->GetComponent<game::Pet>();
            pet->walkInterval = 0;
            pet->bubbleInvterVal = 1e9f;
            for (engine::GameObject* b : {pet->eatBubble, pet->drinkBubble, pet->sleepBubble}) b->SetActive(true);
        }
        game::GameDataManager::Instance().gameData.pet1ticks = rt().clock.LocalTicks();
        rt().Find("Pet1/countDownBubble")->SetActive(true);
        for (int i = 0; i < 240; ++i) rt().Frame();  // every walk, bob and loop under way
    }
};

void BM_YardFrame(benchmark::State& state) {
    YardSession s;
    for (auto _ : state) s.rt().Frame();
    auto* pet = s.rt().Find("Pet1")->GetComponent<game::Pet>();
    state.counters["pet1_walking"] = pet->walking() ? 1 : 0;
}
BENCHMARK(BM_YardFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_YardRenderFrame(benchmark::State& state) {
    YardSession s;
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
BENCHMARK(BM_YardRenderFrame)->Arg(1)->Arg(0)->ArgNames({"tiled"})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
