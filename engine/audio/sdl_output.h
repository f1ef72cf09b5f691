// The SDL2_mixer output: what the window hears. Private to engine/audio (the player drives it).
//
// Every sound, music included, is a Mix_Chunk on a channel: the hub's music is two layers ("bgm1" and
// "bgm2") that must run side by side, and SDL_mixer's single music stream could hold only one.
// Channels 0..7 form the BG group, the rest the Effects group; a group's volume is applied per channel.
// When every channel of a group is busy, the oldest one is taken over, as players expect of effects.
// Only one output may hold SDL_mixer at a time (SDL_mixer is process-wide).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/synth.h"

struct Mix_Chunk;

namespace engine::audio {

struct OutputStats {
    std::string driver;         // SDL's audio driver ("pulseaudio", "dummy" ...)
    int chunks = 0;             // Mix_Chunks held now
    int channelsPlaying = 0;    // channels SDL_mixer reports as playing now
    int started = 0;            // channel starts so far
};

class SdlOutput {
public:
    // Opens SDL audio and SDL_mixer; falls back to the dummy driver when there is no device. Null when
    // even that fails (or another output holds SDL_mixer); *why says what happened, for one log line.
    static std::unique_ptr<SdlOutput> Open(int sampleRate, std::string* why);
    ~SdlOutput();
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    // Starts `pcm` for voice `voice` in `group` ("BG" or another) at `gain`; loops forever if `loop`.
    bool Start(uint32_t voice, const std::string& group, std::shared_ptr<const Pcm> pcm, bool loop, float gain);
    void Stop(uint32_t voice);
    // Lets a looping voice finish its current pass (`remainingSeconds` from now), then stop.
    void EndLoopAfter(uint32_t voice, double remainingSeconds);
    void SetGroupGain(const std::string& group, float gain);
    void StopAll();
    // Frees the chunks whose PCM only the output still holds (the library let go of it) once no channel
    // plays them any more.
    void DropIdleChunks();
    OutputStats stats() const;
    bool fellBackToDummy() const { return dummy_; }

private:
    SdlOutput() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const Pcm>& pcm);
    int ChannelOf(uint32_t voice) const;
    static bool Playing(Mix_Chunk* chunk);

    struct Chunk {
        std::shared_ptr<const Pcm> pcm;   // the samples SDL_mixer reads (QuickLoad does not copy)
        std::vector<uint8_t> converted;   // when the device's format differs from ours
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const Pcm*, Chunk> chunks_;
    std::vector<uint32_t> owner_;          // voice per channel (0 = none)
    std::vector<std::string> channelGroup_;
    int deviceRate_ = 0, deviceChannels_ = 0;
    uint16_t deviceFormat_ = 0;
    int started_ = 0;
    bool dummy_ = false;
};

}  // namespace engine::audio
