// Render budget figures (run a Release build):
//  - a 1080 x 1920 frame of 300 sprites on the software renderer, engine (by tiles and by whole copies) vs
//    a plain SDL_RenderCopy loop of the same copies; measuring a layer's tiles. The frame is scene-like: one opaque full-screen background, 20 large props
//    (300-500 px, alpha), 279 small items (40-140 px, alpha), 10 of them colour/alpha modulated, 5 rotated;
//    the sprites cover about 1.9 screens in all (the background plus ~0.9 screens of alpha art).
//  - the level-end snapshot: render into 1920 x 1080, read back RGB24, encode PNG, write the file; the PNG
//    encode alone with our settings and with libpng's defaults (sizes as counters).
//  - rasterizing a scene's 40 SVG files at 1080 x 1920 density, and main-thread frame times while that
//    runs on a worker.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/core.h"
#include "engine/render/coverage.h"
#include "engine/render/device.h"
#include "engine/render/render.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

SpriteRef Blob(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool opaque) {
    Image img(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            p[0] = r, p[1] = uint8_t(g + (y * 40 / h)), p[2] = b;
            p[3] = opaque ? 255 : uint8_t(std::clamp((1 - d) * 4, 0.f, 1.f) * 255);  // a soft-edged shape
        }
    return Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100, "blob");
}

struct SceneFrame {
    Runtime rt;
    Camera* cam = nullptr;
    std::vector<SpriteRenderer*> sprites;

    SceneFrame() : rt([] {
          RuntimeConfig c;
          c.screen = {1080, 1920, 160, {0, 0, 1080, 1920}};
          return c;
      }()) {
        Log::SetEcho(false);
        auto& co = rt.CreateObject("Main Camera");
        co.transform.localPosition = {0, 0, -10};
        cam = &co.AddComponent<Camera>();
        Random rnd(42);
        auto add = [&](SpriteRef s, Vec3 p, int order) {
            auto& o = rt.CreateObject("s");
            o.transform.localPosition = p;
            auto& sr = o.AddComponent<SpriteRenderer>(std::move(s));
            sr.sortingOrder = order;
            sprites.push_back(&sr);
            return &sr;
        };
        add(Blob(1080, 1920, 90, 160, 200, true), {0, 0, 0}, -10);
        std::vector<SpriteRef> props, items;
        for (int i = 0; i < 5; ++i) props.push_back(Blob(300 + 50 * i, 300 + 40 * i, 200, 100, 60, false));
        for (int i = 0; i < 12; ++i) items.push_back(Blob(40 + 9 * i, 40 + 8 * i, 230, 80, 120, false));
        for (int i = 0; i < 20; ++i)
            add(props[size_t(i % 5)], {rnd.Range(-4.f, 4.f), rnd.Range(-8.f, 8.f), 0}, 0);
        for (int i = 0; i < 279; ++i) {
            auto* sr = add(items[size_t(i % 12)], {rnd.Range(-5.f, 5.f), rnd.Range(-9.f, 9.f), 0}, 1 + i % 5);
            if (i % 28 == 0) sr->color = {1, 0.8f, 0.8f, 0.7f};
            if (i % 56 == 3) sr->transform().localRotation = 25;
        }
    }
};

// tiled:1 is the game's way (empty tiles skipped, opaque ones unblended), tiled:0 whole-picture copies.
void BM_Frame300Sprites_Engine(benchmark::State& state) {
    SceneFrame f;
    auto& r = f.rt.Get<Renderer>();
    r.SetTiledCopies(state.range(0) != 0);
    r.Render();
    for (auto _ : state) r.Render();
    state.counters["drawCalls"] = r.lastStats().drawCalls;
}
BENCHMARK(BM_Frame300Sprites_Engine)->Arg(1)->Arg(0)->ArgNames({"tiled"})->Unit(benchmark::kMillisecond);

// 12 small soft-edged pieces (a dog's parts at the hub's framing, 30-75 px) wagging 20 degrees each way,
// over an opaque background: tiled:1 samples each angle once (kept from its second frame on) and draws by
// tiles, tiled:0 leaves them to the renderer's turning path. flip:1 draws them mirrored and unturned.
void BM_TurnedPieces(benchmark::State& state) {
    SceneFrame f;
    for (size_t i = 1; i < f.sprites.size(); ++i) f.sprites[i]->gameObject().SetActive(false);
    std::vector<SpriteRenderer*> pieces;
    for (int i = 0; i < 12; ++i) {
        auto& o = f.rt.CreateObject("piece");
        o.transform.localPosition = {-4.f + float(i % 4) * 2.5f, -6.f + float(i / 4) * 3.f, 0};
        auto& sr = o.AddComponent<SpriteRenderer>(Blob(30 + 4 * i, 25 + 4 * i, 200, 120, 90, false));
        sr.sortingOrder = 1;
        sr.flipX = state.range(1) != 0;
        pieces.push_back(&sr);
    }
    auto& r = f.rt.Get<Renderer>();
    r.SetTiledCopies(state.range(0) != 0);
    float angle = 0;
    for (auto _ : state) {
        angle += 0.37f;
        if (state.range(1) == 0)
            for (SpriteRenderer* p : pieces) p->transform().localRotation = std::sin(angle) * 20;
        r.Render();
    }
    state.counters["turnedCopies"] = r.lastStats().turnedCopies;
    state.counters["keptTurnedKB"] = double(r.lastStats().keptTurnedBytes) / 1024;
}
BENCHMARK(BM_TurnedPieces)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})->ArgNames({"tiled", "flip"})
    ->Unit(benchmark::kMicrosecond);

// Measuring the tiles of a 976 x 799 layer (a hand-sized stain layer) as a worker does once per picture.
void BM_TileCoverageBuild(benchmark::State& state) {
    const Image img = Blob(976, 799, 120, 90, 60, false)->texture->image();
    TileCoverage c;
    for (auto _ : state) {
        c.Build(img);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_TileCoverageBuild)->Unit(benchmark::kMicrosecond);

// The same copies straight to SDL: dst rects and modulation worked out once, outside the timing.
void BM_Frame300Sprites_PlainSDL(benchmark::State& state) {
    SceneFrame f;
    auto& r = f.rt.Get<Renderer>();
    r.Render();
    auto& dev = r.display().device();
    struct Copy {
        SDL_Texture* tex;
        SDL_Rect src, dst;
        float rot;
        Color c;
        bool opaque;
    };
    std::vector<Copy> copies;
    std::vector<SpriteRenderer*> order = f.sprites;
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto* sr : order) {
        Sprite& s = *sr->sprite;
        Vec3 p = sr->transform().position();
        int w = s.rect.w, h = s.rect.h;
        int x = int(std::lround(540 + p.x * 100 - w / 2.f)), y = int(std::lround(960 - p.y * 100 - h / 2.f));
        copies.push_back({dev.Realize(*s.texture), {0, 0, w, h}, {x, y, w, h}, sr->transform().localRotation, sr->color,
                          s.texture->opaque()});
    }
    for (auto _ : state) {
        SDL_SetRenderTarget(dev.renderer, nullptr);
        SDL_SetRenderDrawColor(dev.renderer, 0, 0, 0, 255);
        SDL_RenderClear(dev.renderer);
        for (auto& c : copies) {
            SDL_SetTextureColorMod(c.tex, Uint8(c.c.r * 255), Uint8(c.c.g * 255), Uint8(c.c.b * 255));
            SDL_SetTextureAlphaMod(c.tex, Uint8(c.c.a * 255));
            SDL_SetTextureBlendMode(c.tex, c.opaque && c.c.a >= 1 && c.rot == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (c.rot != 0)
                SDL_RenderCopyEx(dev.renderer, c.tex, &c.src, &c.dst, -c.rot, nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopy(dev.renderer, c.tex, &c.src, &c.dst);
        }
    }
}
BENCHMARK(BM_Frame300Sprites_PlainSDL)->Unit(benchmark::kMillisecond);

// ---- snapshot -----------------------------------------------------------------------------------------

void BM_Snapshot_RenderReadback(benchmark::State& state) {
    SceneFrame f;
    auto& r = f.rt.Get<Renderer>();
    for (auto _ : state) benchmark::DoNotOptimize(r.RenderCameraToImage(*f.cam, 1920, 1080, PixelFormat::RGB24));
}
BENCHMARK(BM_Snapshot_RenderReadback)->Unit(benchmark::kMillisecond);

void BM_Snapshot_Full(benchmark::State& state) {
    SceneFrame f;
    auto& r = f.rt.Get<Renderer>();
    const std::string path = (fs::temp_directory_path() / "gt_bench_ScreenShot.png").string();
    for (auto _ : state) {
        Image img = r.RenderCameraToImage(*f.cam, 1920, 1080, PixelFormat::RGB24);
        WritePngFile(path, img);
    }
    state.counters["fileBytes"] = double(fs::file_size(path));
    fs::remove(path);
}
BENCHMARK(BM_Snapshot_Full)->Unit(benchmark::kMillisecond);

void PngEncode(benchmark::State& state, bool libpngDefaults) {
    SceneFrame f;
    Image img = f.rt.Get<Renderer>().RenderCameraToImage(*f.cam, 1920, 1080, PixelFormat::RGB24);
    PngEncodeOptions opt;
    opt.libpngDefaults = libpngDefaults;
    size_t bytes = 0;
    for (auto _ : state) bytes = EncodePng(img, opt).size();
    state.counters["pngBytes"] = double(bytes);
}
void BM_PngEncode_Game(benchmark::State& s) { PngEncode(s, false); }
void BM_PngEncode_LibpngDefaults(benchmark::State& s) { PngEncode(s, true); }
BENCHMARK(BM_PngEncode_Game)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode_LibpngDefaults)->Unit(benchmark::kMillisecond);

// ---- art -------------------------------------------------------------------------------------------------

// 40 files of 30 shapes with radial gradients: one full-screen background, 9 large props, 30 small items.
std::string MakeArt() {
    fs::path root = fs::temp_directory_path() / "gt_bench_art";
    fs::remove_all(root);
    fs::create_directories(root / "scene");
    for (int i = 0; i < 40; ++i) {
        int w = i == 0 ? 1080 : i < 10 ? 500 : 180, h = i == 0 ? 1920 : i < 10 ? 500 : 180;
        std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                        std::to_string(h) + "\"><defs>";
        for (int g = 0; g < 3; ++g)
            s += "<radialGradient id=\"g" + std::to_string(g) + "\" cx=\"50%\" cy=\"40%\" r=\"60%\"><stop offset=\"0\" stop-color=\"#" +
                 (g == 0 ? std::string("ffd0e0") : g == 1 ? "a0e0ff" : "fff0a0") +
                 "\"/><stop offset=\"1\" stop-color=\"#" + (g == 0 ? std::string("c04070") : g == 1 ? "2060a0" : "c09020") +
                 "\"/></radialGradient>";
        s += "</defs>";
        for (int k = 0; k < 30; ++k) {
            float cx = w * (0.2f + 0.6f * ((k * 37) % 100) / 100.f), cy = h * (0.2f + 0.6f * ((k * 61) % 100) / 100.f);
            float r = std::min(w, h) * (0.08f + 0.1f * (k % 4));
            s += "<path d=\"M" + std::to_string(cx - r) + "," + std::to_string(cy) + " Q" + std::to_string(cx) + "," +
                 std::to_string(cy - 1.5f * r) + " " + std::to_string(cx + r) + "," + std::to_string(cy) + " T" +
                 std::to_string(cx - r) + "," + std::to_string(cy) + " Z\" fill=\"url(#g" + std::to_string(k % 3) +
                 ")\" stroke=\"#402030\" stroke-width=\"3\"/>";
        }
        s += "</svg>";
        std::ofstream(root / "scene" / ("a" + std::to_string(i) + ".svg")) << s;
    }
    return root.string();
}

void BM_RasterizeScene40(benchmark::State& state) {
    SceneFrame f;
    std::string root = MakeArt();
    auto& cache = f.rt.Get<ArtCache>();
    cache.Configure({root, "", int(state.range(0))});
    for (auto _ : state) benchmark::DoNotOptimize(cache.Prepare("scene", 1.f));
    state.counters["threads"] = double(state.range(0));
}
BENCHMARK(BM_RasterizeScene40)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames drawn on the main thread while a worker rasterizes the scene: the slowest frame is the figure.
void BM_FramesDuringBackgroundRaster(benchmark::State& state) {
    SceneFrame f;
    std::string root = MakeArt();
    auto& cache = f.rt.Get<ArtCache>();
    // The worker leaves one core to the main thread.
    cache.Configure({root, "", std::max(1, int(std::thread::hardware_concurrency()) - 1)});
    auto& r = f.rt.Get<Renderer>();
    r.Render();
    double worst = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            cache.Prepare("scene", 1.f);
            done = true;
        });
        while (!done) {
            auto t0 = std::chrono::steady_clock::now();
            r.Render();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms), total += ms, ++frames;
        }
        worker.join();
    }
    state.counters["worstFrameMs"] = worst;
    state.counters["meanFrameMs"] = frames ? total / frames : 0;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FramesDuringBackgroundRaster)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
