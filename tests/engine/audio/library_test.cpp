// The sound library: the PCM cache on disk, the workers, and teardown while they work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/audio/library.h"
#include "engine/core/log.h"

using namespace engine::audio;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class CacheDir {
public:
    CacheDir() : path_(fs::temp_directory_path() / ("gt_audio_cache_" + std::to_string(::getpid()) + "_" +
                                                    std::to_string(counter_++))) {
        fs::remove_all(path_);
    }
    ~CacheDir() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(path_, ec))
            if (e.is_regular_file()) out.push_back(e.path());
        return out;
    }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

const char* kChime = R"({"name":"chime","layers":[{"freq":880,"duration":0.2},{"freq":1320,"start":0.1,"duration":0.2}]})";

SoundLibrary::Options WithCache(const CacheDir& dir, int rate = 44100) {
    SoundLibrary::Options o;
    o.cacheDir = dir.str();
    o.sampleRate = rate;
    return o;
}

}  // namespace

TEST(Library, RenderedSoundsAreCachedAndReadBack) {
    CacheDir dir;
    std::vector<int16_t> first;
    {
        SoundLibrary lib(WithCache(dir));
        ASSERT_TRUE(lib.Add("Effects", json::parse(kChime), "t"));
        auto pcm = lib.Get(*lib.Find("Effects", "chime"));
        ASSERT_TRUE(pcm);
        first = pcm->samples;
        EXPECT_EQ(lib.stats().synthesized, 1);
        EXPECT_EQ(dir.Files().size(), 1u);
    }
    SoundLibrary again(WithCache(dir));
    again.Add("Effects", json::parse(kChime), "t");
    auto pcm = again.Get(*again.Find("Effects", "chime"));
    EXPECT_EQ(again.stats().fromCache, 1);
    EXPECT_EQ(again.stats().synthesized, 0);
    EXPECT_EQ(pcm->samples, first);
}

TEST(Library, TheCacheKeyFollowsTheRecipeAndTheRate) {
    CacheDir dir;
    auto render = [&](const char* text, int rate) {
        SoundLibrary lib(WithCache(dir, rate));
        lib.Add("Effects", json::parse(text), "t");
        lib.Get(*lib.entries()[0]);
        return lib.stats();
    };
    EXPECT_EQ(render(kChime, 44100).synthesized, 1);
    EXPECT_EQ(render(kChime, 48000).synthesized, 1);  // another rate is another file
    std::string changed = kChime;
    changed.replace(changed.find("880"), 3, "990");
    EXPECT_EQ(render(changed.c_str(), 44100).synthesized, 1);
    EXPECT_EQ(render(kChime, 44100).fromCache, 1);
    EXPECT_EQ(dir.Files().size(), 3u);
}

TEST(Library, ADamagedCacheFileIsRenderedAgainAndReplaced) {
    CacheDir dir;
    std::vector<int16_t> good;
    {
        SoundLibrary lib(WithCache(dir));
        lib.Add("Effects", json::parse(kChime), "t");
        good = lib.Get(*lib.entries()[0])->samples;
    }
    ASSERT_EQ(dir.Files().size(), 1u);
    fs::path file = dir.Files()[0];
    struct Damage { const char* what; std::function<void()> apply; };
    const Damage damages[] = {
        {"truncated", [&] { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"trailing bytes", [&] { std::ofstream(file, std::ios::app | std::ios::binary) << "junk"; }},
        {"foreign", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << "RIFF....WAVEfmt "; }},
        {"empty", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc); }},
        // Not files of ours at all: reading must neither block nor allocate what they claim.
        {"a FIFO", [&] { fs::remove(file); ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [&] { fs::remove(file); fs::create_symlink("/dev/zero", file); }},
        {"3 GB sparse", [&] { fs::resize_file(file, uintmax_t(3) << 30); }},
    };
    for (const Damage& d : damages) {
        d.apply();
        SoundLibrary lib(WithCache(dir));
        lib.Add("Effects", json::parse(kChime), "t");
        EXPECT_EQ(lib.Get(*lib.entries()[0])->samples, good) << d.what;
        EXPECT_EQ(lib.stats().synthesized, 1) << d.what;
        EXPECT_EQ(dir.Files().size(), 1u) << d.what;  // replaced in place, no temporary left behind
    }
}

TEST(Library, AnUnwritableCacheWarnsOnceAndSoundsStillRender) {
    CacheDir dir;
    fs::create_directories(dir.str());
    std::ofstream(dir.str() + "/sounds") << "a file where the folder should be";
    SoundLibrary lib(WithCache(dir));
    lib.Add("Effects", json::parse(kChime), "a");
    lib.Add("Effects", json::parse(R"({"name":"two","layers":[{}]})"), "b");
    size_t since = engine::Log::Count();
    EXPECT_TRUE(lib.Get(*lib.entries()[0]));
    EXPECT_TRUE(lib.Get(*lib.entries()[1]));
    EXPECT_EQ(engine::Log::Lines(since).size(), 1u);
}

// Music is megabytes a piece: a long sound is held only while wanted, and read back from the disk when
// asked for again; short ones stay; without a disk copy nothing is forgotten.
TEST(Library, LongSoundsAreHeldOnlyWhileWantedAndReadBackFromTheDisk) {
    const char* kMusic = R"({"name":"tune","loop":true,"bars":1,"tracks":[{"notes":"C4/4"}]})";
    const char* kClick = R"({"name":"click","layers":[{"duration":0.01}]})";
    for (bool withCache : {true, false}) {
        SCOPED_TRACE(withCache ? "with a disk cache" : "without one");
        CacheDir dir;
        SoundLibrary::Options o = withCache ? WithCache(dir) : SoundLibrary::Options{};
        o.workers = 1;
        o.longSoundBytes = 64 * 1024;  // the tune is about 350 KB, the click under 2 KB
        SoundLibrary lib(o);
        ASSERT_TRUE(lib.Add("BG", json::parse(kMusic), "t"));
        ASSERT_TRUE(lib.Add("Effects", json::parse(kClick), "t"));
        const SoundEntry& tune = *lib.Find("BG", "tune");
        const SoundEntry& click = *lib.Find("Effects", "click");
        lib.StartSynthesis();
        ASSERT_TRUE(lib.WaitAll(60));
        EXPECT_EQ(lib.readyCount(), 2u);
        EXPECT_TRUE(lib.Ready(click));
        // Rendered ahead of need: on disk only.
        EXPECT_EQ(bool(lib.Ready(tune)), !withCache);

        lib.Prioritize(tune);  // played: the worker reads it back
        for (int i = 0; i < 6000 && !lib.Ready(tune); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto held = lib.Ready(tune);
        ASSERT_TRUE(held);
        EXPECT_GT(lib.heldBytes(), 64u * 1024u);
        if (withCache) {
            EXPECT_EQ(lib.stats().synthesized, 2);
            EXPECT_EQ(lib.stats().fromCache, 1);
        }

        lib.Release(tune);
        lib.Release(click);
        EXPECT_TRUE(lib.Ready(click)) << "short sounds stay";
        EXPECT_EQ(bool(lib.Ready(tune)), !withCache);
        EXPECT_EQ(held.use_count(), withCache ? 1 : 2) << "the caller's reference is all that keeps it";
        EXPECT_EQ(lib.heldBytes() < 64u * 1024u, withCache);
        EXPECT_EQ(lib.Get(tune)->samples, held->samples) << "read back, the same samples";
    }
}

TEST(Library, WorkersRenderEverythingInTheBackground) {
    SoundLibrary::Options o;
    o.workers = 2;
    SoundLibrary lib(o);
    for (int i = 0; i < 6; ++i)
        lib.Add("Effects", json::parse(R"({"name":"s)" + std::to_string(i) + R"(","layers":[{"duration":0.05}]})"), "t");
    EXPECT_EQ(lib.readyCount(), 0u);
    lib.StartSynthesis();
    EXPECT_TRUE(lib.WaitAll(60));
    EXPECT_EQ(lib.readyCount(), 6u);
    for (auto& e : lib.entries()) EXPECT_TRUE(lib.Ready(*e));
    EXPECT_FALSE(lib.Add("Effects", json::parse(kChime), "late"));  // the set is fixed once rendering starts
}

TEST(Library, HeldWorkersLeaveSoundsPendingAndGetRendersOnTheCaller) {
    SoundLibrary::Options o;
    o.holdWorkers = true;
    SoundLibrary lib(o);
    lib.Add("Effects", json::parse(kChime), "t");
    lib.StartSynthesis();
    const SoundEntry& e = *lib.entries()[0];
    EXPECT_FALSE(lib.Ready(e));
    EXPECT_TRUE(lib.Get(e));  // not left waiting for a held worker
    EXPECT_TRUE(lib.Ready(e));
}

TEST(Library, DestroyingWhileWorkersRenderDoesNotWaitForTheWholeJob) {
    SoundLibrary::Options o;
    o.workers = 2;
    auto lib = std::make_unique<SoundLibrary>(o);
    for (int i = 0; i < 4; ++i)
        lib->Add("BG", json::parse(R"({"name":"long)" + std::to_string(i) +
                                   R"(","layers":[{"wave":"noise","duration":50,"filter":{"type":"lowpass","freq":500,"freqEnd":900}}]})"),
                 "t");
    lib->StartSynthesis();
    lib.reset();  // joins; a cancelled render is dropped, not cached
    SUCCEED();
}

// Where there are no worker threads the frame loop renders the queue a slice at a time: a zero budget
// renders exactly one sound, in load order after the prioritized ones, never one that was already made.
TEST(Library, WithoutWorkersTheQueueIsRenderedASliceAtATimeOnTheCaller) {
    SoundLibrary::Options o;
    o.workers = 0;
    SoundLibrary lib(o);
    for (int i = 0; i < 4; ++i)
        lib.Add("Effects", json::parse(R"({"name":"s)" + std::to_string(i) + R"(","layers":[{"duration":0.05}]})"), "t");
    const auto& e = lib.entries();
    lib.SynthesizeFor(0);
    EXPECT_EQ(lib.readyCount(), 0u) << "nothing is rendered before synthesis starts";
    lib.StartSynthesis();
    ASSERT_TRUE(lib.Get(*e[2]));  // a sound asked for is made at once

    struct Slice {
        const char* what;
        int prioritize;  // entry moved to the front first, or -1
        int madeNow;     // the entry this slice must make
    };
    const Slice slices[] = {{"the first in load order", -1, 0}, {"the prioritized one", 3, 3}, {"the one left", -1, 1}};
    size_t ready = 1;
    for (const Slice& s : slices) {
        if (s.prioritize >= 0) lib.Prioritize(*e[size_t(s.prioritize)]);
        EXPECT_FALSE(lib.Ready(*e[size_t(s.madeNow)])) << s.what;
        lib.SynthesizeFor(0);
        EXPECT_TRUE(lib.Ready(*e[size_t(s.madeNow)])) << s.what;
        EXPECT_EQ(lib.readyCount(), ++ready) << s.what << ": one sound per zero-budget slice";
    }
    lib.SynthesizeFor(60000);  // an empty queue returns at once
    EXPECT_EQ(lib.readyCount(), 4u);
    EXPECT_EQ(lib.stats().synthesized, 4) << "no sound is rendered twice";
}
