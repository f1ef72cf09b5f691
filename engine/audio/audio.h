// Public face of engine/audio: sound databases played by name, sound controllers, the mixer.
//
//   auto& audio = runtime.Get<engine::Audio>();
//   audio.Configure({.recipesDir = "content/sounds", .cacheDir = paths.cache, .output = engine::AudioOutput::Auto});
//   engine::SoundController c = audio.Play("Effects", "Wet-brush");
//   c.Stop();
//   audio.mixer().SetParameter("BG Volume", -80);
//
// Playing is decided on the game's frame time (the runtime's end-of-frame hook, or Advance(dt) without a
// runtime): a sound plays for its recipe's length, a looping one until stopped. What was played, what is
// playing and at which gain is recorded in every mode; the window also hears it through SDL2_mixer.
// An unknown database or sound logs one warning and returns a null controller, on which every call is
// safe. Main thread only (the library renders PCM on its own workers).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/runtime.h"

namespace engine {

namespace audio {
class Player;
class SoundLibrary;
struct OutputStats;
}  // namespace audio

enum class AudioOutput {
    Recording,  // headless and automation: nothing is heard, everything is recorded
    Mixer,      // SDL2_mixer; without a device it falls back (dummy driver, else recording) and logs one line
};

struct PlayedSound {
    std::string db;
    std::string name;
    float gain = 1;   // the group's gain when it started (0 when that group's volume was -80 dB)
};

// Every sound started, in order. Plain data so the app can keep it for the whole process.
struct SoundHistory {
    std::vector<PlayedSound> played;
};

struct AudioConfig {
    std::string recipesDir{};            // content/sounds: one folder per database
    std::string cacheDir{};              // rendered PCM is kept here (<dir>/sounds); "" = no cache
    AudioOutput output = AudioOutput::Recording;
    int sampleRate = 44100;
    int workers = 2;                     // synthesis threads (Mixer output only; recording needs no PCM)
    // A library kept by the caller across runtime restarts (then recipesDir/cacheDir are not read again).
    std::shared_ptr<audio::SoundLibrary> library{};
    // Where `played` is kept; share one across restarts so the list goes on counting.
    std::shared_ptr<SoundHistory> history{};
};

struct PlayingSound {
    std::string db;
    std::string name;
    float gain = 1;   // the group's gain now
    bool loop = false;
    double elapsed = 0;
};

// A handle to one playing sound. Copies refer to the same sound. A null or finished controller ignores
// Stop/SetLoop and reports not playing; it stays safe after the Audio that made it is gone.
class SoundController {
public:
    SoundController() = default;
    void Stop();
    bool IsPlaying() const;
    // Looping: on, the sound repeats until stopped; off, it ends at the end of its current pass.
    void SetLoop(bool loop);
    bool loop() const;
    bool IsNull() const { return id_ == 0; }
    explicit operator bool() const { return !IsNull(); }

private:
    friend class Audio;
    SoundController(std::weak_ptr<audio::Player> player, uint32_t id) : player_(std::move(player)), id_(id) {}
    std::weak_ptr<audio::Player> player_;
    uint32_t id_ = 0;
};

class Audio : public Service {
public:
    explicit Audio(Runtime& runtime);
    Audio();  // without a runtime: the caller moves time on with Advance
    ~Audio() override;

    // Loads the recipes (or takes config.library), opens the output and, for the mixer, starts the
    // synthesis workers. Returns at once: PCM is rendered in the background. Calling it again replaces
    // the previous configuration (what was playing stops; the history is kept unless a new one is given).
    void Configure(AudioConfig config);

    SoundController Play(std::string_view db, std::string_view name);
    void StopAll();

    AudioMixer& mixer();
    const AudioMixer& mixer() const;
    bool SetParameter(std::string_view name, float decibels) { return mixer().SetParameter(name, decibels); }
    std::optional<float> GetParameter(std::string_view name) const { return mixer().GetParameter(name); }

    // Every sound started so far, in order (kept in the shared history).
    const std::vector<PlayedSound>& played() const;
    // What plays now, in start order.
    std::vector<PlayingSound> Playing() const;
    // Moves the sound clock on: the runtime does it at the end of each frame with the frame's duration.
    void Advance(double dt);
    double time() const;

    // "recording" or "mixer" (after a fallback to recording, "recording").
    std::string outputName() const;
    // The SDL output's figures (empty driver and zeros when recording).
    audio::OutputStats outputStats() const;
    audio::SoundLibrary* library() const;
    std::shared_ptr<audio::SoundLibrary> sharedLibrary() const;
    std::shared_ptr<SoundHistory> sharedHistory() const;

    void EndOfFrame() override;

private:
    Runtime* runtime_ = nullptr;
    std::shared_ptr<audio::Player> player_;
    std::shared_ptr<audio::SoundLibrary> library_;
    std::shared_ptr<SoundHistory> history_;
};

}  // namespace engine
