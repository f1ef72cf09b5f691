// Make-up budgets, measured in the real make-up scene of a headless session:
//   BM_PaintSegment            one pointer sample of a paint stroke on a 512 x 512 canvas (the paint work
//                              itself, the figure the frame is measured beside).
//   BM_MakeUpFrameDraggingPen  one frame of game logic (no render) with a lipstick dragged over her lips:
//                              input, UI, physics, every Update (the stroke included), tweens.
//   BM_MakeUpFrameHoldingPen   the same frame with the lipstick moving beside the lips (no stroke):
//                              the game logic alone; budget: median <= 50 us.
//   BM_MakeUpRenderFrameDraggingPen  the software render of that frame (logic untimed): she watches the
//                              lipstick, so her head's pieces are drawn turned toward it.
//   BM_SavePictureGameThread   what saving one 512 x 512 picture costs the game thread (copy + queue; the
//                              PNG and the file are the writer's): budget <= 2 ms.
//   BM_SavePictureComplete     the same until the file is on disk (for comparison).
//   BM_LoadSixPictures         the six stored pictures (each at its own surface's size, as the level
//                              saves them) read, decoded and put into their surfaces, as the scene's start
//                              does: budget <= 30 ms.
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
#include "engine/paint/paint.h"
#include "engine/render/art.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scratch/scratch_layer.h"
#include "game/makeup/makeup.h"
#include "game/state/game_data_manager.h"

namespace {

struct MakeUpSession : bench_support::LevelSession {
    MakeUpSession() : LevelSession("makeup", 4, 5) {}
    game::MakeUpManager& level() { return *game::MakeUpManager::Instance(); }
    engine::Vec2 Screen(engine::Vec3 w) {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    // Plays to the lipstick step: each condition met as its tool would, then next.
    void ToLipstick() {
        game::MakeUpManager& m = level();
        while (m.step < 8) {
            switch (m.step) {
                case 0: m.乱眉->Fill(); break;
                case 1: m.精华->Clear(); break;
                case 2: m.精华->Fill(); break;
                case 3: m.问题肌肤->Fill(); break;
                case 7: m.腮红->Clear(); break;
                default: break;
            }
            rt().Frame();
            m.OnNext();
            for (int i = 0; i < 70; ++i) rt().Frame();
        }
    }
    // Grabs the first lipstick by its tip and puts the finger on her lips.
    engine::Vec3 GrabLipstick() {
        engine::GameObject* pen = rt().Find("口红setPen0");
        const engine::Vec3 lips = level().口红->transform().position();
        Pointer(engine::PointerAction::Down, Screen(pen->transform.position()));
        Pointer(engine::PointerAction::Move, Screen(lips));
        return lips;
    }
};

void BM_PaintSegment(benchmark::State& state) {
    engine::PaintCanvas canvas(512, 512, 1);
    canvas.SetColor({0.9f, 0.2f, 0.4f, 1});
    canvas.SetRadius(28);
    double t = 0;
    canvas.BeginStroke({256, 256});
    for (auto _ : state) {
        t += 1.0 / 60.0;
        canvas.StrokeTo({256.f + 180.f * float(std::sin(t * 3.1)), 256.f + 120.f * float(std::sin(t * 1.3))});
    }
}
BENCHMARK(BM_PaintSegment)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void DragFrames(benchmark::State& state, float radiusX, float besideY) {
    MakeUpSession s;
    s.ToLipstick();
    const engine::Vec3 lips = s.GrabLipstick();
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        const engine::Vec3 p{lips.x + radiusX * float(std::sin(t * 3.1)), lips.y + besideY, 0};
        s.rt().input.Queue({engine::PointerAction::Move, s.Screen(p)});
        s.rt().Frame();
    }
    state.counters["step"] = s.level().step;
}

void BM_MakeUpFrameDraggingPen(benchmark::State& state) { DragFrames(state, 0.5f, 0); }
BENCHMARK(BM_MakeUpFrameDraggingPen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MakeUpFrameHoldingPen(benchmark::State& state) { DragFrames(state, 0.5f, -2.5f); }
BENCHMARK(BM_MakeUpFrameHoldingPen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MakeUpRenderFrameDraggingPen(benchmark::State& state) {
    MakeUpSession s;
    s.ToLipstick();
    const engine::Vec3 lips = s.GrabLipstick();
    auto& renderer = s.rt().Get<engine::Renderer>();
    renderer.SetTiledCopies(state.range(0) != 0);  // 0: the renderer's own copies
    renderer.Render();
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        const engine::Vec3 p{lips.x + 0.5f * float(std::sin(t * 3.1)), lips.y, 0};
        s.rt().input.Queue({engine::PointerAction::Move, s.Screen(p)});
        state.PauseTiming();
        s.rt().Frame();
        state.ResumeTiming();
        renderer.Render();
    }
    bench_support::CountRenderStats(state, renderer);
}
BENCHMARK(BM_MakeUpRenderFrameDraggingPen)->Arg(1)->Arg(0)->ArgNames({"tiled"})->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// A 512 x 512 surface with a painted picture, in the running scene.
engine::PaintSurface& BigSurface(MakeUpSession& s) {
    engine::GameObject& go = s.rt().CreateObject("benchSurface");
    engine::Image img(512, 512, 4);
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = uint8_t(i / 7), img.pixels[i + 1] = uint8_t(i / 13), img.pixels[i + 2] = 90;
        img.pixels[i + 3] = uint8_t(i % 3 ? 255 : 0);
    }
    go.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100, "bench"));
    auto& surface = go.AddComponent<engine::PaintSurface>();
    surface.Initialise();
    return surface;
}

void BM_SavePictureGameThread(benchmark::State& state) {
    MakeUpSession s;
    engine::PaintSurface& surface = BigSurface(s);
    auto& writer = s.rt().Get<game::PictureWriter>();
    for (auto _ : state) {
        game::MakeUpPictures::Save(surface, "bench");
        state.PauseTiming();
        writer.Flush();
        state.ResumeTiming();
    }
    state.counters["written"] = writer.written();
}
BENCHMARK(BM_SavePictureGameThread)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SavePictureComplete(benchmark::State& state) {
    MakeUpSession s;
    engine::PaintSurface& surface = BigSurface(s);
    auto& writer = s.rt().Get<game::PictureWriter>();
    for (auto _ : state) {
        game::MakeUpPictures::Save(surface, "bench");
        writer.Flush();
    }
}
BENCHMARK(BM_SavePictureComplete)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadSixPictures(benchmark::State& state) {
    MakeUpSession s;
    const char* names[] = {"野生眉", "眉毛", "高光", "眼影", "口红", "眼线"};
    game::MakeUpManager& m = s.level();
    engine::PaintSurface* into[] = {m.野生眉读, m.眉毛, m.高光, m.眼影, m.口红, m.眼线};
    // Each picture as the level stores it: its own surface's layer, painted over.
    for (int i = 0; i < 6; ++i) {
        engine::Image painted = into[i]->ActiveLayerPixels();
        for (size_t p = 0; p < painted.pixels.size(); p += 4)
            painted.pixels[p] = uint8_t(p / 5), painted.pixels[p + 3] = uint8_t(p % 7 ? 255 : 40);
        into[i]->PutPicture(painted, 1);
        game::MakeUpPictures::Save(*into[i], names[i]);
    }
    s.rt().Get<game::PictureWriter>().Flush();
    int loaded = 0;
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i)
            loaded += game::MakeUpPictures::LoadInto(*into[i], names[i], 512, 512) == game::MakeUpPictures::Load::Loaded;
        for (engine::PaintSurface* p : into) p->Render();
    }
    state.counters["loaded_per_round"] = double(loaded) / double(state.iterations());
}
BENCHMARK(BM_LoadSixPictures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
