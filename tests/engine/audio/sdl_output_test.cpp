// The SDL2_mixer output under SDL's dummy driver (the tests' environment): chunks are made and played,
// a sound waits for its PCM without losing its place in the record, sounds started together start
// together, and a missing device falls back with one log line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/audio/library.h"
#include "engine/audio/sdl_output.h"
#include "engine/core/log.h"

using namespace engine;
using nlohmann::json;

namespace {

// Drives the audio service with its mixer output and reads outputStats() to tell what reached the
// device from what was merely requested. Play records a sound at once, but it starts on the device
// in a later Advance, when its samples are ready. The tests therefore ready samples with WaitAll,
// ReleaseWorkers or Get and then advance a frame. With hold set, the library's workers stay idle
// until released, which makes the not-yet-ready state repeatable.
std::shared_ptr<audio::SoundLibrary> Library(bool hold) {
    audio::SoundLibrary::Options o;
    o.holdWorkers = hold;
    auto lib = std::make_shared<audio::SoundLibrary>(o);
    lib->Add("Effects", json::parse(R"({"name":"bark","duration":0.5,"layers":[{"duration":0.3}]})"), "bark");
    lib->Add("BG", json::parse(R"({"name":"a","loop":true,"bars":1,"tracks":[{"notes":"C4/4"}]})"), "a");
    lib->Add("BG", json::parse(R"({"name":"b","loop":true,"bars":1,"tracks":[{"notes":"E4/4"}]})"), "b");
    return lib;
}

// Find returns null for an unknown name and the result is dereferenced unchecked, so pass only
// names that Library adds.
const audio::SoundEntry& Entry(audio::SoundLibrary& lib, const char* db, const char* name) { return *lib.Find(db, name); }

}  // namespace

TEST(SdlOutput, PlaysThroughSdlMixerOnTheDummyDriver) {
    auto lib = Library(false);
    Audio audio;
    audio.Configure({.output = AudioOutput::Mixer, .library = lib});
    ASSERT_EQ(audio.outputName(), "mixer");
    EXPECT_EQ(audio.outputStats().driver, "dummy");
    // With the samples ready beforehand, the single Advance below is enough to start both sounds.
    ASSERT_TRUE(lib->WaitAll(60));

    SoundController bark = audio.Play("Effects", "bark");
    SoundController music = audio.Play("BG", "a");
    audio.Advance(1.0 / 60);
    auto stats = audio.outputStats();
    EXPECT_EQ(stats.chunks, 2);
    EXPECT_EQ(stats.started, 2);
    EXPECT_EQ(stats.channelsPlaying, 2);
    EXPECT_EQ(audio.played().size(), 2u);

    // The group volume reaches the channels: BG owns channels 0..7.
    audio.SetParameter("BG Volume", -6.0206f);
    // A volume of -1 makes Mix_Volume report the channel's level without changing it. The gain for
    // -6.0206 dB is 0.5, hence half the maximum.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    audio.SetParameter("BG Volume", -80);
    EXPECT_EQ(Mix_Volume(0, -1), 0);

    music.Stop();
    // Stopping reaches the channel directly, with no Advance in between.
    EXPECT_EQ(audio.outputStats().channelsPlaying, 1);
    audio.Play("Effects", "bark");  // the same sound again reuses its chunk
    audio.Advance(1.0 / 60);
    EXPECT_EQ(audio.outputStats().chunks, 2);
    audio.StopAll();
    EXPECT_EQ(audio.outputStats().channelsPlaying, 0);
}

TEST(SdlOutput, ASoundWaitsForItsPcmButIsRecordedAtOnce) {
    auto lib = Library(true);
    Audio audio;
    audio.Configure({.output = AudioOutput::Mixer, .library = lib});
    EXPECT_EQ(lib->readyCount(), 0u);  // configuring renders nothing itself: start-up does not wait
    SoundController music = audio.Play("BG", "a");
    EXPECT_EQ(audio.played().size(), 1u);
    // IsPlaying follows the service's own frame time, so it is true even though nothing has
    // started on the device.
    EXPECT_TRUE(music.IsPlaying());
    audio.Advance(1.0 / 60);
    EXPECT_EQ(audio.outputStats().started, 0);
    lib->ReleaseWorkers();
    ASSERT_TRUE(lib->WaitAll(60));
    audio.Advance(1.0 / 60);
    EXPECT_EQ(audio.outputStats().started, 1);
}

TEST(SdlOutput, SoundsStartedInOneFrameStartTogether) {
    auto lib = Library(true);
    Audio audio;
    audio.Configure({.output = AudioOutput::Mixer, .library = lib});
    // The workers stay held, so Get readies "a" alone and leaves "b" without samples.
    lib->Get(Entry(*lib, "BG", "a"));
    audio.Play("BG", "a");
    audio.Play("BG", "b");
    audio.Advance(1.0 / 60);
    EXPECT_EQ(audio.outputStats().started, 0);  // "a" is ready but waits for "b"
    lib->Get(Entry(*lib, "BG", "b"));
    audio.Advance(1.0 / 60);
    EXPECT_EQ(audio.outputStats().started, 2);
}

TEST(SdlOutput, AOneShotWhoseTimePassedIsNotPlayedLate) {
    auto lib = Library(true);
    Audio audio;
    audio.Configure({.output = AudioOutput::Mixer, .library = lib});
    audio.Play("Effects", "bark");
    // Sixty frames make 1 s, twice the bark's 0.5 s, so its time is over before its samples exist.
    for (int i = 0; i < 60; ++i) audio.Advance(1.0 / 60);
    lib->Get(Entry(*lib, "Effects", "bark"));
    audio.Advance(1.0 / 60);
    EXPECT_EQ(audio.outputStats().started, 0);
    EXPECT_EQ(audio.played().size(), 1u);
}

// Music let go of leaves memory: once stopped (or a scene's player stops it all), neither the library nor
// the output holds its samples; played again it is read back from the disk and starts again.
TEST(SdlOutput, StoppedMusicIsFreedAndComesBackFromTheDisk) {
    const std::string dir = testing::TempDir() + "/gt_sdl_output_" + std::to_string(::getpid());
    audio::SoundLibrary::Options o;
    o.cacheDir = dir;
    // The limit of 204800 bytes must lie between the two sizes: the music counts as long and is
    // freed when stopped, while the bark is kept. Changing either duration may move it across.
    o.longSoundBytes = 200 * 1024;  // the music (two seconds) is about 350 KB, the bark about 90 KB
    auto lib = std::make_shared<audio::SoundLibrary>(o);
    lib->Add("Effects", json::parse(R"({"name":"bark","duration":0.5,"layers":[{"duration":0.3}]})"), "bark");
    lib->Add("BG", json::parse(R"({"name":"a","loop":true,"bars":1,"tracks":[{"notes":"C4/4"}]})"), "a");
    Audio audio;
    audio.Configure({.output = AudioOutput::Mixer, .library = lib});
    ASSERT_TRUE(lib->WaitAll(60));
    // Baseline taken once everything is rendered but nothing plays. The long music is not part of
    // it, which is why the held size grows when the music starts.
    const size_t effectsOnly = lib->heldBytes();

    // The started count is cumulative, so each call passes the number of starts so far and waits
    // for one more. It gives up after 3000 tries of at least 1 ms each.
    auto playUntilStarted = [&](const char* db, const char* name, int startedBefore) {
        SoundController c = audio.Play(db, name);
        for (int i = 0; i < 3000 && audio.outputStats().started == startedBefore; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Advancing by 0 lets the output start what is ready without moving sound time, so the
            // short bark cannot run out while its samples are awaited.
            audio.Advance(0);
        }
        EXPECT_EQ(audio.outputStats().started, startedBefore + 1) << name;
        return c;
    };
    SoundController music = playUntilStarted("BG", "a", 0);
    SoundController bark = playUntilStarted("Effects", "bark", 1);
    EXPECT_GT(lib->heldBytes(), effectsOnly);
    EXPECT_EQ(audio.outputStats().chunks, 2);

    music.Stop();
    // The memory is checked after a frame has passed since the stop.
    audio.Advance(1.0 / 60);
    EXPECT_EQ(lib->heldBytes(), effectsOnly);
    EXPECT_EQ(audio.outputStats().chunks, 1) << "the bark's chunk stays for its next start";

    // Two starts came before, the music and the bark, and the replay must count as a third.
    music = playUntilStarted("BG", "a", 2);
    EXPECT_TRUE(music.IsPlaying());
    audio.StopAll();
    audio.Advance(1.0 / 60);
    EXPECT_EQ(lib->heldBytes(), effectsOnly);
    EXPECT_EQ(audio.outputStats().chunks, 1);
    std::filesystem::remove_all(dir);
}

TEST(SdlOutput, WithoutADeviceItFallsBackToTheDummyDriverWithOneLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    size_t since = Log::Count();
    {
        // The inner scope ends the service before the driver variable is put back for later tests.
        Audio audio;
        audio.Configure({.output = AudioOutput::Mixer, .library = Library(false)});
        EXPECT_EQ(audio.outputName(), "mixer");
        EXPECT_EQ(audio.outputStats().driver, "dummy");
        auto lines = Log::Lines(since);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("dummy"), std::string::npos) << lines[0].text;
        audio.Play("Effects", "bark");
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SdlOutput, WhenSdlMixerIsTakenItFallsBackToRecording) {
    Audio first, second;
    first.Configure({.output = AudioOutput::Mixer, .library = Library(false)});
    // Marked after the first service is set up, so only lines from the second one's fallback are
    // counted.
    size_t since = Log::Count();
    second.Configure({.output = AudioOutput::Mixer, .library = Library(false)});
    EXPECT_EQ(first.outputName(), "mixer");
    EXPECT_EQ(second.outputName(), "recording");
    EXPECT_EQ(Log::Lines(since).size(), 1u);
    // Falling back costs the device output only: the sound still gets a working controller and a
    // place in the record.
    EXPECT_FALSE(second.Play("Effects", "bark").IsNull());
    EXPECT_EQ(second.played().size(), 1u);
}
