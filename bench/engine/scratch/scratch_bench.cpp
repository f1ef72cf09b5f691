// Scratch budget: one stroke sample (radius 60 px, joined to the previous sample 40 px away) plus the
// progress query on a 1024 x 1024 cover must take <= 20 us and be >= 20x faster than recounting the mask.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/scratch/scratch_mask.h"

namespace {

engine::ScratchMask MakeMask(float softness = 0) {
    std::vector<uint8_t> cover(1024 * 1024 * 4, 255);
    engine::ScratchMask m;
    m.Reset(1024, 1024, cover.data());
    m.SetRadius(60);
    m.SetSoftness(softness);
    return m;
}

// The default (hard-edged) brush. Samples walk a closed loop of 40 px steps around the cover, so every sample is a joined one and keeps
// erasing fresh pixels; each lap the mask is cleared so there is always new work.
void BM_StrokeSampleAndProgress(benchmark::State& state, engine::ScratchMode mode) {
    engine::ScratchMask m = MakeMask();
    if (mode == engine::ScratchMode::Restore) m.Fill();
    m.SetMode(mode);
    const float cx = 512, cy = 512, r = 380;
    const int steps = int(2 * 3.14159265f * r / 40);
    int i = 0;
    m.StrokeTo({cx + r, cy});
    for (auto _ : state) {
        float a = 2 * 3.14159265f * float(++i) / float(steps);
        m.StrokeTo({cx + r * std::cos(a), cy + r * std::sin(a)});
        benchmark::DoNotOptimize(m.progress());
        if (i % steps == 0) {
            state.PauseTiming();
            if (mode == engine::ScratchMode::Restore) m.Fill(); else m.Clear();
            m.TakeDirty();
            m.StrokeTo({cx + r, cy});
            state.ResumeTiming();
        }
        if (i % 8 == 0) m.TakeDirty();
    }
}
BENCHMARK_CAPTURE(BM_StrokeSampleAndProgress, Erase, engine::ScratchMode::Erase);
BENCHMARK_CAPTURE(BM_StrokeSampleAndProgress, Restore, engine::ScratchMode::Restore);

// The same joined sample with a soft rim of 2 px (evaluated per rim pixel).
void BM_StrokeSampleSoftRim(benchmark::State& state) {
    engine::ScratchMask m = MakeMask(2);
    const float cx = 512, cy = 512, r = 380;
    const int steps = int(2 * 3.14159265f * r / 40);
    int i = 0;
    m.StrokeTo({cx + r, cy});
    for (auto _ : state) {
        float a = 2 * 3.14159265f * float(++i) / float(steps);
        m.StrokeTo({cx + r * std::cos(a), cy + r * std::sin(a)});
        benchmark::DoNotOptimize(m.progress());
        if (i % steps == 0) {
            state.PauseTiming();
            m.Clear();
            m.StrokeTo({cx + r, cy});
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StrokeSampleSoftRim);

// What a per-frame recount would cost: every mask byte against the threshold and eligibility.
void BM_FullRecount(benchmark::State& state) {
    engine::ScratchMask m = MakeMask();
    m.StrokeTo({300, 300});
    m.StrokeTo({700, 600});
    for (auto _ : state) benchmark::DoNotOptimize(m.Recount());
}
BENCHMARK(BM_FullRecount);

// Fill / clear at once on the same cover (a step change, not a per-frame cost).
void BM_FillClear(benchmark::State& state) {
    engine::ScratchMask m = MakeMask();
    for (auto _ : state) {
        m.Fill();
        m.Clear();
        benchmark::DoNotOptimize(m.progress());
    }
}
BENCHMARK(BM_FillClear);

// Composing the visible cover for a 180 x 160 changed rect (one sample's upload).
void BM_ComposeSampleRect(benchmark::State& state) {
    engine::ScratchMask m = MakeMask();
    std::vector<uint8_t> cover(1024 * 1024 * 4, 255), out(180 * 160 * 4);
    for (auto _ : state) {
        m.Compose(cover.data(), {400, 400, 180, 160}, out.data(), 180 * 4);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ComposeSampleRect);

}  // namespace
