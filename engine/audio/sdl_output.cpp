// SDL2_mixer output (see sdl_output.h for the rules).
#include "engine/audio/sdl_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstring>

namespace engine::audio {
namespace {

// The 32 channels split into 0..7 for BG and 8..31 for effects, so 24 effects can sound at once.
constexpr int kChannels = 32;
constexpr int kBgChannels = 8;
// SDL_mixer reads tag -1 as "all channels", so a group's own tag must not be -1.
constexpr int kBgTag = 1;
constexpr int kEffectsTag = 2;

// Open claims this with an atomic exchange, so of two concurrent calls one gets the mixer; the
// failing paths and the destructor give it back.
std::atomic<bool> gMixerTaken{false};  // SDL_mixer is one per process

// Any name but "BG" plays on the effects channels.
int TagOf(const std::string& group) { return group == "BG" ? kBgTag : kEffectsTag; }

// Opens SDL audio + SDL_mixer on the current driver; "" on success, else SDL's reason.
std::string TryOpen(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    // No changes allowed: SDL converts to the device itself, so our PCM can be handed over as it is.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // Copied before the subsystem is shut down, because SDL keeps the message in a shared
        // buffer that later calls may overwrite.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Open takes a message without text as success, so a failure must carry some words.
        return why.empty() ? "no audio device" : why;
    }
    return "";
}

}  // namespace

std::unique_ptr<SdlOutput> SdlOutput::Open(int sampleRate, std::string* why) {
    if (gMixerTaken.exchange(true)) {
        if (why) *why = "SDL_mixer is already in use by another audio service";
        return nullptr;
    }
    std::unique_ptr<SdlOutput> out(new SdlOutput());
    std::string failure = TryOpen(sampleRate);
    if (!failure.empty()) {
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        // With the dummy driver already chosen, a second attempt would only repeat the first, so
        // Open gives up here.
        bool alreadyDummy = driver && std::strcmp(driver, "dummy") == 0;
        if (alreadyDummy) {
            gMixerTaken = false;
            if (why) *why = "the dummy audio driver failed (" + failure + ")";
            return nullptr;
        }
        // No device (a server, a container, a broken sound daemon): the dummy driver keeps the window's
        // sound path running so everything else behaves the same, just silently.
        // The override beats the SDL_AUDIODRIVER variable; it is only needed while the driver is chosen.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string second = TryOpen(sampleRate);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!second.empty()) {
            gMixerTaken = false;
            if (why) *why = "no audio device (" + failure + ") and the dummy driver failed (" + second + ")";
            return nullptr;
        }
        out->dummy_ = true;
        // The reason is filled in on this successful path too; callers must test the returned
        // pointer, not the text, to detect failure.
        if (why) *why = "no audio device (" + failure + "); playing on SDL's dummy driver";
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Asks for the format the mixer really runs at; ChunkFor compares each PCM with it to decide
    // on conversion.
    Mix_QuerySpec(&freq, &format, &channels);
    out->deviceRate_ = freq;
    out->deviceFormat_ = format;
    out->deviceChannels_ = channels;
    // The channels must exist before they can be put in groups.
    Mix_AllocateChannels(kChannels);
    // Reserved channels are skipped by "any free channel" requests: the music never loses its channels.
    Mix_ReserveChannels(kBgChannels);
    // Both ends of a group range are inclusive, hence the -1.
    Mix_GroupChannels(0, kBgChannels - 1, kBgTag);
    Mix_GroupChannels(kBgChannels, kChannels - 1, kEffectsTag);
    out->owner_.assign(kChannels, 0);
    out->channelGroup_.assign(kChannels, "Effects");
    for (int c = 0; c < kBgChannels; ++c) out->channelGroup_[size_t(c)] = "BG";
    return out;
}

SdlOutput::~SdlOutput() {
    // The order matters: silence the channels, free the chunks while the mixer is open, let go of
    // the samples they point into, then close the device.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixerTaken = false;
}

// Returns the one chunk shared by all plays of a PCM, building it on first use. The address is a
// sound key because the entry's shared_ptr keeps the PCM alive, so no other PCM can take that
// address. A failure stores nothing, and the next call tries again.
Mix_Chunk* SdlOutput::ChunkFor(const std::shared_ptr<const Pcm>& pcm) {
    if (auto it = chunks_.find(pcm.get()); it != chunks_.end()) return it->second.chunk;
    Chunk c;
    c.pcm = pcm;
    Uint8* data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->samples.data()));
    Uint32 bytes = Uint32(pcm->samples.size() * sizeof(int16_t));
    if (deviceRate_ != pcm->sampleRate || deviceFormat_ != AUDIO_S16SYS || deviceChannels_ != pcm->channels) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(pcm->channels), pcm->sampleRate, deviceFormat_,
                              Uint8(deviceChannels_), deviceRate_) < 0)
            return nullptr;
        // SDL converts in place, so the buffer needs room for the largest intermediate stage: 1000
        // bytes with a len_mult of 2 need 2000. The floor of 1 leaves room for the source itself.
        c.converted.resize(size_t(bytes) * size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(c.converted.data(), data, bytes);
        cvt.buf = c.converted.data();
        cvt.len = int(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
        c.converted.resize(size_t(cvt.len_cvt));
        data = c.converted.data();
        bytes = Uint32(c.converted.size());
    }
    c.chunk = Mix_QuickLoad_RAW(data, bytes);
    if (!c.chunk) return nullptr;
    // Taken before the move. Moving the entry into the map keeps the vector's heap buffer, so the
    // chunk's pointer into it stays valid.
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(pcm.get(), std::move(c));
    return chunk;
}

// A voice that ended by itself is still found here until its channel is reused, so a result does
// not prove that it sounds.
int SdlOutput::ChannelOf(uint32_t voice) const {
    for (size_t c = 0; c < owner_.size(); ++c)
        if (owner_[c] == voice) return int(c);
    return -1;
}

bool SdlOutput::Start(uint32_t voice, const std::string& group, std::shared_ptr<const Pcm> pcm, bool loop,
                      float gain) {
    if (!pcm || pcm->samples.empty()) return false;
    Mix_Chunk* chunk = ChunkFor(pcm);
    if (!chunk) return false;
    int tag = TagOf(group);
    int channel = Mix_GroupAvailable(tag);
    if (channel < 0) {
        channel = Mix_GroupOldest(tag);
        if (channel < 0) return false;
        // The voice that loses its channel is not told; overwriting owner_ below makes its later
        // Stop a no-op instead of silencing the newcomer.
        Mix_HaltChannel(channel);
    }
    // A channel keeps its volume from the previous sound, so it is set before playing. A gain of
    // 0.5 becomes 64 of 128.
    Mix_Volume(channel, int(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return false;
    owner_[size_t(channel)] = voice;
    ++started_;
    return true;
}

void SdlOutput::Stop(uint32_t voice) {
    int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    owner_[size_t(c)] = 0;
}

void SdlOutput::EndLoopAfter(uint32_t voice, double remainingSeconds) {
    int c = ChannelOf(voice);
    // SDL_mixer takes milliseconds, 1.25 s being 1250, and a value of 0 would cancel the expiry,
    // hence the minimum of 1.
    if (c >= 0) Mix_ExpireChannel(c, std::max(1, int(std::lround(remainingSeconds * 1000.0))));
}

void SdlOutput::SetGroupGain(const std::string& group, float gain) {
    int volume = int(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
    // Idle channels are set as well, but Start replaces that volume with its own gain.
    for (size_t c = 0; c < channelGroup_.size(); ++c)
        if (channelGroup_[c] == group) Mix_Volume(int(c), volume);
}

void SdlOutput::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(owner_.begin(), owner_.end(), 0u);
}

bool SdlOutput::Playing(Mix_Chunk* chunk) {
    // A channel can still report its last chunk after finishing, so both checks are needed.
    for (int c = 0; c < kChannels; ++c)
        if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
    return false;
}

void SdlOutput::DropIdleChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        Chunk& c = it->second;
        // Held elsewhere too (short sounds stay in the library), or still sounding: kept.
        if (c.pcm.use_count() > 1 || Playing(c.chunk)) {
            ++it;
            continue;
        }
        // The chunk goes first, since erasing the entry releases the samples it points into.
        Mix_FreeChunk(c.chunk);
        it = chunks_.erase(it);
    }
}

OutputStats SdlOutput::stats() const {
    OutputStats s;
    const char* driver = SDL_GetCurrentAudioDriver();
    s.driver = driver ? driver : "";
    s.chunks = int(chunks_.size());
    s.channelsPlaying = Mix_Playing(-1);
    s.started = started_;
    return s;
}

}  // namespace engine::audio
