// Paint budget: a stroke segment of 10 dabs (radius 24 px, so 60 px long) on a 512 x 512 canvas must take
// <= 40 us. Each lap of the canvas is a fresh stroke over paint already there, so dabs keep blending.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/paint/paint_canvas.h"

namespace {

// overPaint: laps go over the paint of earlier laps (every pixel blends with what is there, the worst
// case); otherwise each lap starts on a transparent layer (painting on an empty make-up layer).
void BM_PaintSegment10Dabs(benchmark::State& state, engine::PaintTool tool, bool overPaint) {
    engine::PaintCanvas c;
    if (tool == engine::PaintTool::Erase) c.FillLayer(1, {0.2f, 0.5f, 0.9f, 1});
    c.SetTool(tool);
    c.SetColor({0.9f, 0.3f, 0.5f, 0.8f});
    c.SetRadius(24);
    const float cx = 256, cy = 256, r = 180;
    const int steps = int(2 * 3.14159265f * r / 60);  // ~60 px per segment: 10 dabs at 6 px spacing
    int i = 0;
    c.BeginStroke({cx + r, cy});
    int64_t dabs = c.dabCount();
    for (auto _ : state) {
        float a = 2 * 3.14159265f * float(++i) / float(steps);
        c.StrokeTo({cx + r * std::cos(a), cy + r * std::sin(a)});
        if (i % steps == 0) {
            c.EndStroke();
            if (!overPaint) {
                state.PauseTiming();
                c.ClearLayer(1);
                state.ResumeTiming();
            }
            c.BeginStroke({cx + r, cy});
        }
    }
    state.counters["dabs/segment"] = double(c.dabCount() - dabs) / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_PaintSegment10Dabs, BrushOnEmptyLayer, engine::PaintTool::Brush, false);
BENCHMARK_CAPTURE(BM_PaintSegment10Dabs, BrushOverPaint, engine::PaintTool::Brush, true);
BENCHMARK_CAPTURE(BM_PaintSegment10Dabs, Erase, engine::PaintTool::Erase, true);

void BM_CompositeThreeLayers(benchmark::State& state) {
    engine::PaintCanvas c(512, 512, 3);
    c.FillLayer(1, {1, 0, 0, 1});
    c.FillLayer(2, {0, 1, 0, 0.5f});
    c.FillLayer(3, {0, 0, 1, 0.25f});
    std::vector<uint8_t> out(size_t(512) * 512 * 4);
    for (auto _ : state) {
        c.Composite({0, 0, 512, 512}, out.data(), 512 * 4);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_CompositeThreeLayers);

}  // namespace
