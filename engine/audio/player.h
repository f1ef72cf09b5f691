// The player: the voices that are sounding, kept on the game's frame time. Private to engine/audio;
// `Audio` (audio.h) is its public face and SoundController points into it by voice id.
//
// The voice list is the truth for "is it playing": a voice plays from the frame it was started for its
// recipe's length (forever while looping) unless stopped. That holds with or without an output, so a
// headless run, an automation run and the window agree on what is playing whatever the PCM's state.
// The SDL output, when there is one, follows the list: a voice whose PCM is not rendered yet is handed
// to SDL_mixer at the end of the first frame in which it and every voice started in the same frame are
// ready (so the two layers of the hub music start on the same sample), and a one-shot whose time ran
// out while it waited is not played late. A long sound (music) that no voice plays any more is let go
// of: the library forgets it and the output frees its chunk once its channel has run out.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/library.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sdl_output.h"

namespace engine {
struct PlayedSound;
struct PlayingSound;
struct SoundHistory;
}  // namespace engine

namespace engine::audio {

struct Voice {
    uint32_t id = 0;
    const SoundEntry* entry = nullptr;
    std::string group;
    double start = 0;
    double end = std::numeric_limits<double>::infinity();  // infinity while looping
    bool loop = false;
    uint64_t batch = 0;            // the frame it was started in
    bool handedToOutput = false;
};

class Player {
public:
    Player(std::shared_ptr<SoundHistory> history);
    ~Player();

    void Use(std::shared_ptr<SoundLibrary> library, std::unique_ptr<SdlOutput> output);
    SoundLibrary* library() const { return library_.get(); }
    SdlOutput* output() const { return output_.get(); }
    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    SoundHistory& history() { return *history_; }
    const SoundHistory& history() const { return *history_; }

    // 0 for an unknown database or sound (with one warning per name).
    uint32_t Play(std::string_view db, std::string_view name);
    void Stop(uint32_t id);
    void StopAll();
    bool IsPlaying(uint32_t id) const;
    bool SetLoop(uint32_t id, bool loop);  // false when the voice is gone
    bool Loop(uint32_t id) const;

    // Moves the clock on by dt seconds, drops voices that ended and hands ready ones to the output.
    void Advance(double dt);
    // Hands voices whose PCM became ready to the output (also part of Advance).
    void Pump();
    double now() const { return now_; }
    const std::vector<Voice>& voices() const { return voices_; }

private:
    const Voice* Find(uint32_t id) const;
    Voice* Find(uint32_t id);
    // Tells the library that `entry` is not played any more, unless a voice still plays it.
    void LetGo(const SoundEntry* entry);
    // A microsecond of slack: summed frame times (1/60 s as a float) must not decide whether a sound
    // that ends exactly at a frame boundary plays one frame longer.
    bool Sounding(const Voice& v) const { return now_ < v.end - 1e-6; }

    std::shared_ptr<SoundHistory> history_;
    std::shared_ptr<SoundLibrary> library_;
    std::unique_ptr<SdlOutput> output_;
    AudioMixer mixer_;
    std::vector<Voice> voices_;
    std::set<std::string> warned_;
    uint32_t nextId_ = 1;
    uint64_t batch_ = 0;
    double now_ = 0;
};

}  // namespace engine::audio
