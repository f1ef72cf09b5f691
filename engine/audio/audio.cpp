// The audio service: configuration, the frame hook and the controller calls; the work is in Player.
#include "engine/audio/audio.h"

#include "engine/audio/library.h"
#include "engine/audio/player.h"
#include "engine/audio/sdl_output.h"
#include "engine/core/cpus.h"
#include "engine/core/log.h"
#include "engine/core/threads.h"

namespace engine {

// ---- SoundController

void SoundController::Stop() {
    // The controller holds the player weakly. Once Configure or the destructor has dropped that
    // player, lock() gives null and the call does nothing.
    if (auto p = player_.lock()) p->Stop(id_);
}

bool SoundController::IsPlaying() const {
    auto p = player_.lock();
    // A vanished player counts as not playing.
    return p && p->IsPlaying(id_);
}

void SoundController::SetLoop(bool loop) {
    if (auto p = player_.lock()) p->SetLoop(id_, loop);
}

bool SoundController::loop() const {
    auto p = player_.lock();
    return p && p->Loop(id_);
}

// ---- Audio

Audio::Audio(Runtime& runtime) : Audio() { runtime_ = &runtime; }

// Used alone, this constructor sets no runtime, so EndOfFrame advances nothing and the caller has
// to drive time with Advance.
Audio::Audio()
    : history_(std::make_shared<SoundHistory>()) {
    player_ = std::make_shared<audio::Player>(history_);
}

Audio::~Audio() {
    player_.reset();   // output first: SDL_mixer stops reading PCM before the library may go
    library_.reset();
}

void Audio::Configure(AudioConfig config) {
    if (config.history) history_ = config.history;
    // A fresh player: controllers of the previous configuration turn null-safe instead of pointing into
    // a voice list that no longer matches; the mixer keeps its values.
    std::vector<std::pair<std::string, float>> keep;
    // The mixer belongs to the player, so its values must be copied out before the reset below and
    // set again by name on the new one.
    for (const MixerParameter& p : player_->mixer().parameters()) keep.emplace_back(p.name, p.decibels);
    player_.reset();
    player_ = std::make_shared<audio::Player>(history_);
    for (auto& [name, dB] : keep) player_->mixer().SetParameter(name, dB);

    if (config.library) {
        // A library passed in is used as it is: sampleRate, cacheDir, workers and recipesDir of
        // the config are then ignored.
        library_ = config.library;
    } else {
        audio::SoundLibrary::Options options;
        options.sampleRate = config.sampleRate;
        options.cacheDir = config.cacheDir;
        // The smaller number wins, so there are never more workers than the config asked for.
        options.workers = std::min(config.workers, engine::WorkerThreadCount(config.workers));
        if constexpr (!kWorkerThreads) options.workers = 0;  // synthesized between frames instead
        library_ = std::make_shared<audio::SoundLibrary>(options);
        if (!config.recipesDir.empty()) library_->LoadFolder(config.recipesDir);
    }

    std::unique_ptr<audio::SdlOutput> output;
    if (config.output == AudioOutput::Mixer) {
        std::string why;
        // The output opens at the library's own rate, which for a shared library may differ from
        // config.sampleRate, so the library has to be settled first.
        output = audio::SdlOutput::Open(library_->sampleRate(), &why);
        if (!output)
            Log::Warning("audio", why + "; sounds are recorded, not heard");
        else if (output->fellBackToDummy())
            Log::Warning("audio", why);
        else if (output->stats().driver == "dummy")
            Log::Info("audio", "SDL_AUDIODRIVER=dummy: sounds play through SDL_mixer but silently");
        // Synthesis is started here only when there is an output to hear it.
        if (output) library_->StartSynthesis();
    }
    // Ownership of the output moves to the player. A null output means sounds are recorded only.
    player_->Use(library_, std::move(output));
}

SoundController Audio::Play(std::string_view db, std::string_view name) {
    uint32_t id = player_->Play(db, name);
    // Id 0 means no voice was started. The empty controller returned has no player, so calls on it
    // are harmless.
    if (id == 0) return {};
    return SoundController(player_, id);
}

void Audio::StopAll() { player_->StopAll(); }

AudioMixer& Audio::mixer() { return player_->mixer(); }
const AudioMixer& Audio::mixer() const { return player_->mixer(); }

const std::vector<PlayedSound>& Audio::played() const { return history_->played; }

std::vector<PlayingSound> Audio::Playing() const {
    std::vector<PlayingSound> out;
    for (const audio::Voice& v : player_->voices()) {
        // The voice list can still hold voices that no longer play; they are skipped.
        if (!player_->IsPlaying(v.id)) continue;
        // The last value is the time since the start: now 12.5 and start 10 give 2.5.
        out.push_back({v.entry->db, v.entry->name, player_->mixer().GroupGain(v.group), v.loop, player_->now() - v.start});
    }
    return out;
}

void Audio::Advance(double dt) { player_->Advance(dt); }
double Audio::time() const { return player_->now(); }

void Audio::EndOfFrame() {
    // Moves the player's clock by the frame's own delta, so sound time follows the runtime's time.
    if (runtime_) Advance(runtime_->time.deltaTime);
}

std::string Audio::outputName() const { return player_->output() ? "mixer" : "recording"; }

audio::OutputStats Audio::outputStats() const {
    // Without an output the caller gets default-initialised stats, not an error.
    return player_->output() ? player_->output()->stats() : audio::OutputStats{};
}

audio::SoundLibrary* Audio::library() const { return library_.get(); }
// Shares ownership, so the library can be given to another Audio through config.library and
// outlive this one.
std::shared_ptr<audio::SoundLibrary> Audio::sharedLibrary() const { return library_; }
std::shared_ptr<SoundHistory> Audio::sharedHistory() const { return history_; }

}  // namespace engine
