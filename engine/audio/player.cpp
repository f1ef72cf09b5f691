// The player's voice list (see player.h for the rules).
#include "engine/audio/player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/threads.h"
#include "engine/core/log.h"

namespace engine::audio {

Player::Player(std::shared_ptr<SoundHistory> history) : history_(std::move(history)) {
    mixer_.onChange = [this](const std::string& group, float gain) {
        if (output_) output_->SetGroupGain(group, gain);
    };
}

Player::~Player() {
    mixer_.onChange = nullptr;
    output_.reset();  // closes SDL_mixer before the PCM it reads goes away
}

void Player::Use(std::shared_ptr<SoundLibrary> library, std::unique_ptr<SdlOutput> output) {
    voices_.clear();
    output_.reset();
    library_ = std::move(library);
    output_ = std::move(output);
    warned_.clear();
    if (output_)
        for (const MixerParameter& p : mixer_.parameters()) output_->SetGroupGain(p.group, DecibelsToGain(p.decibels));
}

uint32_t Player::Play(std::string_view db, std::string_view name) {
    const SoundEntry* entry = library_ ? library_->Find(db, name) : nullptr;
    if (!entry) {
        std::string key = std::string(db) + "/" + std::string(name);
        if (warned_.insert(key).second) {
            if (!library_ || !library_->HasDatabase(db))
                Log::Warning("audio", "unknown sound database \"" + std::string(db) + "\" (playing \"" + std::string(name) + "\")");
            else
                Log::Warning("audio", "unknown sound \"" + std::string(name) + "\" in \"" + std::string(db) + "\"");
        }
        return 0;
    }
    Voice v;
    v.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    v.entry = entry;
    v.group = mixer_.GroupOf(db);
    v.start = now_;
    v.loop = entry->recipe.loop;
    v.end = v.loop ? std::numeric_limits<double>::infinity() : now_ + entry->length;
    v.batch = batch_;
    if (output_) library_->Prioritize(*entry);
    history_->played.push_back({entry->db, entry->name, mixer_.GroupGain(v.group)});
    voices_.push_back(v);
    return v.id;
}

const Voice* Player::Find(uint32_t id) const {
    if (id == 0) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

Voice* Player::Find(uint32_t id) { return const_cast<Voice*>(std::as_const(*this).Find(id)); }

void Player::Stop(uint32_t id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    if (output_ && it->handedToOutput) output_->Stop(id);
    const SoundEntry* entry = it->entry;
    voices_.erase(it);
    LetGo(entry);
}

void Player::StopAll() {
    if (output_) output_->StopAll();
    std::vector<Voice> stopped = std::move(voices_);
    voices_.clear();
    for (const Voice& v : stopped) LetGo(v.entry);
}

void Player::LetGo(const SoundEntry* entry) {
    if (!output_ || !library_) return;  // without an output there is no PCM to let go of
    for (const Voice& v : voices_)
        if (v.entry == entry) return;
    library_->Release(*entry);
}

bool Player::IsPlaying(uint32_t id) const {
    const Voice* v = Find(id);
    return v && Sounding(*v);
}

bool Player::SetLoop(uint32_t id, bool loop) {
    Voice* v = Find(id);
    if (!v || !Sounding(*v)) return false;
    if (loop == v->loop) return true;
    double length = std::max(v->entry->length, 1e-6);
    v->loop = loop;
    if (loop) {
        v->end = std::numeric_limits<double>::infinity();
        // SDL_mixer cannot turn a one-shot channel into a looping one: restart it as a loop.
        if (output_ && v->handedToOutput) {
            output_->Stop(id);
            v->handedToOutput = false;
        }
    } else {
        double passes = std::max(1.0, std::ceil((now_ - v->start) / length - 1e-9));
        v->end = v->start + passes * length;
        if (output_ && v->handedToOutput) output_->EndLoopAfter(id, v->end - now_);
    }
    return true;
}

bool Player::Loop(uint32_t id) const {
    const Voice* v = Find(id);
    return v && Sounding(*v) && v->loop;
}

void Player::Advance(double dt) {
    Pump();  // first, so a click shorter than a frame is still heard
    if (dt > 0) now_ += dt;
    // Ended voices leave the list; their channels run out by themselves (halting them here could clip
    // the last few milliseconds that the device still has buffered).
    std::vector<const SoundEntry*> ended;
    for (const Voice& v : voices_)
        if (!Sounding(v)) ended.push_back(v.entry);
    if (!ended.empty()) {
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return !Sounding(v); }),
                      voices_.end());
        for (const SoundEntry* e : ended) LetGo(e);
    }
    if (output_) output_->DropIdleChunks();
    ++batch_;
}

void Player::Pump() {
    if (!output_ || !library_) return;
    if constexpr (!kWorkerThreads) {
        // No workers: a sound asked for is rendered now, the rest a slice per frame.
        for (const Voice& v : voices_)
            if (!v.handedToOutput && !library_->Ready(*v.entry)) library_->Get(*v.entry);
        library_->SynthesizeFor(2.0);
    }
    // A batch (the voices started in one frame) goes out together once all of it is rendered.
    std::vector<uint64_t> waiting;
    for (const Voice& v : voices_)
        if (!v.handedToOutput && !library_->Ready(*v.entry)) waiting.push_back(v.batch);
    for (Voice& v : voices_) {
        if (v.handedToOutput || std::find(waiting.begin(), waiting.end(), v.batch) != waiting.end()) continue;
        auto pcm = library_->Ready(*v.entry);
        if (!pcm) continue;
        if (!output_->Start(v.id, v.group, pcm, v.loop, mixer_.GroupGain(v.group)))
            Log::Warning("audio", "SDL_mixer could not start \"" + v.entry->name + "\": " + "no free channel or bad data");
        v.handedToOutput = true;  // also on failure: one warning, not one per frame
    }
}

}  // namespace engine::audio
