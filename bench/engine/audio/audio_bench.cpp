// Audio figures: synthesizing every recipe of content/sounds (one thread, then the cache), and proof that
// start-up does not wait for it: configuring the mixer output returns in milliseconds while the
// workers render in the background, and the first hub music is ready long before all of it.
//
// Set GT_AUDIO_WAV_DIR=<folder> to also write every rendered sound there as a .wav, to listen to.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/audio/library.h"
#include "engine/core/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kSounds = std::string(GT_SOURCE_DIR) + "/content/sounds";

std::shared_ptr<audio::SoundLibrary> Load(audio::SoundLibrary::Options o = {}) {
    auto lib = std::make_shared<audio::SoundLibrary>(o);
    lib->LoadFolder(kSounds);
    return lib;
}

std::string TempDir(const char* what) {
    fs::path p = fs::temp_directory_path() / (std::string("gt_audio_bench_") + what + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    return p.string();
}

void WriteWav(const std::string& path, const audio::Pcm& pcm) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(pcm.samples.size() * 2);
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16); u16(1); u16(uint16_t(pcm.channels)); u32(uint32_t(pcm.sampleRate));
    u32(uint32_t(pcm.sampleRate * pcm.channels * 2)); u16(uint16_t(pcm.channels * 2)); u16(16);
    out << "data";
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.samples.data()), bytes);
}

// Every recipe rendered on one thread: the cost a cold start would pay if it synthesized up front.
void BM_SynthesizeAllRecipes(benchmark::State& state) {
    auto lib = Load();
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (auto& e : lib->entries()) {
            audio::Pcm pcm = audio::Synthesize(e->recipe, 44100);
            seconds += pcm.seconds();
            benchmark::DoNotOptimize(pcm.samples.data());
        }
    }
    state.counters["sounds"] = double(lib->entries().size());
    state.counters["audio_seconds"] = seconds;
    state.counters["realtime_x"] = benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
    if (const char* dir = std::getenv("GT_AUDIO_WAV_DIR")) {
        fs::create_directories(dir);
        for (auto& e : lib->entries())
            WriteWav(std::string(dir) + "/" + e->db + "_" + e->name + ".wav", audio::Synthesize(e->recipe, 44100));
    }
}
BENCHMARK(BM_SynthesizeAllRecipes)->Unit(benchmark::kMillisecond);

// One recipe at a time, to see which ones cost most.
void BM_SynthesizeOne(benchmark::State& state, std::string db, std::string name) {
    auto lib = Load();
    const audio::SoundEntry* e = lib->Find(db, name);
    for (auto _ : state) benchmark::DoNotOptimize(audio::Synthesize(e->recipe, 44100).samples.data());
    state.counters["audio_seconds"] = e->length;
}

// The second start: every sound read back from the PCM cache.
void BM_LoadAllFromCache(benchmark::State& state) {
    std::string cache = TempDir("cache");
    audio::SoundLibrary::Options o;
    o.cacheDir = cache;
    Load(o)->WaitAll(600);  // warm the cache
    for (auto _ : state) {
        auto lib = Load(o);
        lib->WaitAll(600);
        if (lib->stats().fromCache != int(lib->entries().size())) state.SkipWithError("not served from the cache");
    }
    fs::remove_all(cache);
}
BENCHMARK(BM_LoadAllFromCache)->Unit(benchmark::kMillisecond);

// What start-up pays: reading the recipes and opening the output (dummy driver here). The workers'
// rendering runs on; the counters say when the hub's music and then everything was ready.
void BM_StartupConfigureMixer(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::SetEcho(false);
    const bool cached = state.range(0) != 0;
    std::string cache = TempDir("startup");
    if (cached) {
        audio::SoundLibrary::Options o;
        o.cacheDir = cache;
        Load(o)->WaitAll(600);
    }
    double hubReadyMs = 0, allReadyMs = 0;
    for (auto _ : state) {
        if (!cached) fs::remove_all(cache);
        auto t0 = std::chrono::steady_clock::now();
        auto audio = std::make_unique<Audio>();
        audio->Configure({.recipesDir = kSounds, .cacheDir = cache, .output = AudioOutput::Mixer, .workers = 2});
        audio->Play("BG", "bgm1");
        audio->Play("BG", "bgm2");
        audio->Advance(1.0 / 60);  // the hub's first frame
        state.PauseTiming();
        auto* lib = audio->library();
        const audio::SoundEntry* b1 = lib->Find("BG", "bgm1");
        const audio::SoundEntry* b2 = lib->Find("BG", "bgm2");
        while (!lib->Ready(*b1) || !lib->Ready(*b2)) std::this_thread::sleep_for(std::chrono::microseconds(200));
        hubReadyMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        while (lib->readyCount() < lib->entries().size()) std::this_thread::sleep_for(std::chrono::microseconds(500));
        allReadyMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        audio.reset();  // closing SDL_mixer is not start-up
        state.ResumeTiming();
    }
    state.counters["hub_music_ready_ms"] = hubReadyMs;
    state.counters["all_ready_ms"] = allReadyMs;
    fs::remove_all(cache);
    Log::SetEcho(true);
}
BENCHMARK(BM_StartupConfigureMixer)->Arg(0)->Arg(1)->ArgName("cached")->Unit(benchmark::kMillisecond)->Iterations(5);

// Headless and automation: recipes only, no PCM at all.
void BM_StartupConfigureRecording(benchmark::State& state) {
    for (auto _ : state) {
        Audio audio;
        audio.Configure({.recipesDir = kSounds});
        benchmark::DoNotOptimize(audio.Play("BG", "bgm1"));
    }
}
BENCHMARK(BM_StartupConfigureRecording)->Unit(benchmark::kMillisecond);

// A frame of a busy scene: a few plays, stops and the frame advance.
void BM_PlayStopAdvance(benchmark::State& state) {
    Audio audio;
    audio.Configure({.library = Load()});
    audio.Play("BG", "bgmBath");
    for (auto _ : state) {
        SoundController a = audio.Play("Effects", "Wet-brush");
        SoundController b = audio.Play("Effects", "nails Click");
        a.Stop();
        audio.Advance(1.0 / 60);
        benchmark::DoNotOptimize(b.IsPlaying());
    }
}
BENCHMARK(BM_PlayStopAdvance);

const bool kRegistered = [] {
    Log::SetEcho(false);
    auto lib = Load();
    Log::SetEcho(true);
    for (auto& e : lib->entries())
        benchmark::RegisterBenchmark(("BM_SynthesizeOne/" + e->db + "/" + e->name).c_str(), BM_SynthesizeOne, e->db, e->name)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
