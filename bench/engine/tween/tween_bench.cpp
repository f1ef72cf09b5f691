// Tween step cost: 500 running tweens (moves, scales, fades through getter/setter) advanced once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

using namespace engine;

// Builds 500 objects, 100 for each of the five switch cases, then times only the stepping. Every
// tween loops without end (-1), so none finishes and the load stays up however many iterations
// run.
static void BM_Step500Tweens(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime rt;
    std::vector<Color> colours(100);
    for (int i = 0; i < 500; ++i) {
        GameObject& g = rt.CreateObject("t");
        switch (i % 5) {
            case 0: Tweens::Move(g, {1, 2, 0}, 1.5f).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tweens::Scale(g, 1.2f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack); break;
            case 2: Tweens::Rotate(g, 10, 1).SetLoops(-1, LoopType::Yoyo).SetId(g.name); break;
            case 3: {
                // Case 3 sees i = 3, 8, ... 498, so i / 5 gives each fade its own slot 0 to 99.
                // The lambdas keep this pointer, so colours must not be resized after this.
                Color* c = &colours[size_t(i / 5)];
                Tweens::ToAlpha(g, [c] { return *c; }, [c](Color v) { *c = v; }, 0, 2).SetLoops(-1, LoopType::Yoyo);
                break;
            }
            default:
                Tweens::NewSequence()
                    .Append(Tweens::LocalMove(g, {0, 1, 0}, 0.5f))
                    .Append(Tweens::LocalMove(g, {0, 0, 0}, 0.5f))
                    .SetLoops(-1);
        }
    }
    TweenService& s = rt.Get<TweenService>();
    // A fixed 1/60 s step keeps the work independent of real time.
    for (auto _ : state) s.Step(1.f / 60);
    state.counters["tweens"] = s.ActiveCount();
}
BENCHMARK(BM_Step500Tweens)->Unit(benchmark::kMicrosecond);
