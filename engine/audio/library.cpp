// Sound library: recipe loading, the render queue and its workers.
#include "engine/audio/library.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine::audio {
namespace {

// Each entry, its slot and its byKey_ value share one index, fixed when Add appends them, and that
// index is what the render queue holds. An index leaves the queue as its slot turns Working, goes
// through Produce without the lock, and is settled by Finish as Ready or Released. Workers, Get,
// WaitAll and SynthesizeFor all follow this path, so any thread can do the rendering. mutex_
// guards slots, queue and statistics, while entries_ and byKey_ are read without it because Add
// refuses once synthesis has started.
std::string Key(std::string_view db, std::string_view name) {
    std::string k;
    k.reserve(db.size() + name.size() + 1);
    k.append(db).push_back('\n');
    k.append(name);
    return k;
}

// Passing an earlier result as `h` continues that hash, so hashing a salt and then the data gives
// the same value as hashing the two joined together.
uint64_t Fnv1a(std::string_view data, uint64_t h = 0xcbf29ce484222325ull) {
    for (unsigned char c : data) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SoundLibrary::SoundLibrary(Options options) : options_(std::move(options)) {}

SoundLibrary::~SoundLibrary() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker between testing its wait condition and going to
        // sleep cannot miss it. Synthesize is given the address of the same flag, which lets a
        // render in progress end early.
        stop_ = true;
        hold_ = false;
    }
    workCv_.notify_all();
    readyCv_.notify_all();
    // The lock has been given up by now: a worker needs it to wake, see stop_ and return, so
    // joining while holding it would deadlock.
    for (auto& t : workers_) t.join();
}

int SoundLibrary::LoadFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("audio", "no sound recipes: \"" + dir + "\" is not a folder");
        return 0;
    }
    std::vector<fs::path> dbs;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_directory()) dbs.push_back(e.path());
    // Directory iteration has no guaranteed order. Sorting fixes the load order, which decides
    // both the initial render order and which of two duplicate sounds is kept: with a.json and
    // b.json naming the same sound, a.json wins.
    std::sort(dbs.begin(), dbs.end());
    int added = 0;
    for (const fs::path& dbDir : dbs) {
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(dbDir, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in) {
                Log::Warning("audio", "cannot read " + file.string() + "; skipped");
                continue;
            }
            // With exceptions turned off, a syntax error gives a discarded value, so one bad file
            // cannot end the loop. An empty file ends up here too.
            nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
            if (j.is_discarded()) {
                Log::Warning("audio", file.string() + ": not valid JSON; skipped");
                continue;
            }
            if (Add(dbDir.filename().string(), j, file.string())) ++added;
        }
    }
    return added;
}

bool SoundLibrary::Add(const std::string& db, const nlohmann::json& json, const std::string& origin) {
    std::string error;
    auto recipe = ParseRecipe(json, &error);
    if (!recipe) {
        Log::Warning("audio", origin + ": " + error + "; skipped");
        return false;
    }
    std::lock_guard lock(mutex_);
    // Workers read entries_ without the lock, and growing the vector could move its storage under
    // them.
    if (started_) {
        Log::Warning("audio", origin + ": added after synthesis started; skipped");
        return false;
    }
    std::string key = Key(db, recipe->name);
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        Log::Warning("audio", origin + ": the sound \"" + recipe->name + "\" of \"" + db + "\" is already defined by " +
                                  entries_[it->second]->origin + "; skipped");
        return false;
    }
    auto entry = std::make_unique<SoundEntry>();
    entry->db = db;
    entry->name = recipe->name;
    entry->origin = origin;
    entry->length = recipe->Length();
    std::string salt = "synth" + std::to_string(kSynthVersion) + "/" + std::to_string(options_.sampleRate) + "/";
    // The salt's hash seeds the hash of the JSON, so a change of synthesizer version, sample rate
    // or recipe content gives a different cache key.
    entry->hash = Fnv1a(json.dump(), Fnv1a(salt));  // nlohmann keeps keys sorted: the dump is canonical
    entry->recipe = std::move(*recipe);
    // entries_.size() is taken before the push, so it is the new entry's index. The three
    // containers below must grow together to keep that index valid in each.
    byKey_.emplace(std::move(key), entries_.size());
    entries_.push_back(std::move(entry));
    slots_.emplace_back();
    queue_.push_back(entries_.size() - 1);
    return true;
}

// The returned pointer stays valid as long as the library does, since entries are held by
// unique_ptr and are not removed.
const SoundEntry* SoundLibrary::Find(std::string_view db, std::string_view name) const {
    auto it = byKey_.find(Key(db, name));
    return it == byKey_.end() ? nullptr : entries_[it->second].get();
}

bool SoundLibrary::HasDatabase(std::string_view db) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return e->db == db; });
}

std::vector<std::string> SoundLibrary::Databases() const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (std::find(out.begin(), out.end(), e->db) == out.end()) out.push_back(e->db);
    return out;
}

size_t SoundLibrary::IndexOf(const SoundEntry& entry) const {
    auto it = byKey_.find(Key(entry.db, entry.name));
    // Comparing addresses, not just names, rejects an entry from another library that happens to
    // have the same database and name.
    if (it == byKey_.end() || entries_[it->second].get() != &entry) {
        Log::Warning("audio", "a sound entry of another library was asked for: " + entry.name);
        return size_t(-1);
    }
    return it->second;
}

void SoundLibrary::StartSynthesis() {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    hold_ = options_.holdWorkers;
    // New threads block on the mutex until this function returns. With zero or negative `workers`
    // none start, but started_ is still set, which is what SynthesizeFor checks.
    for (int i = 0; i < std::max(0, options_.workers); ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

void SoundLibrary::ReleaseWorkers() {
    {
        std::lock_guard lock(mutex_);
        hold_ = false;
    }
    workCv_.notify_all();
}

std::shared_ptr<const Pcm> SoundLibrary::Ready(const SoundEntry& entry) const {
    size_t i = IndexOf(entry);
    if (i == size_t(-1)) return nullptr;
    std::lock_guard lock(mutex_);
    return slots_[i].pcm;
}

void SoundLibrary::Prioritize(const SoundEntry& entry) {
    size_t i = IndexOf(entry);
    if (i == size_t(-1)) return;
    {
        std::lock_guard lock(mutex_);
        // Set whatever the state, so that a long sound being rendered right now is kept by Finish.
        slots_[i].wanted = true;
        if (slots_[i].state == State::Released) {
            slots_[i].state = State::Queued;
            queue_.push_front(i);
        } else {
            auto it = std::find(queue_.begin(), queue_.end(), i);
            // Not in the queue means Working or Ready, and already at the front needs no move.
            // Otherwise the latest request goes first: asking for A and then B renders B before A.
            if (it == queue_.end() || it == queue_.begin()) return;
            queue_.erase(it);
            queue_.push_front(i);
        }
    }
    workCv_.notify_one();
}

void SoundLibrary::Release(const SoundEntry& entry) {
    size_t i = IndexOf(entry);
    if (i == size_t(-1)) return;
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[i];
    slot.wanted = false;  // one being read or rendered now is let go of when it is done
    // Without a copy on disk, forgetting the samples would mean synthesizing them again, so such a
    // sound stays held even when long.
    if (slot.state == State::Ready && slot.onDisk && slot.pcm && IsLong(*slot.pcm)) {
        slot.pcm = nullptr;
        slot.state = State::Released;
    }
}

size_t SoundLibrary::heldBytes() const {
    std::lock_guard lock(mutex_);
    size_t bytes = 0;
    for (const Slot& slot : slots_)
        if (slot.pcm) bytes += slot.pcm->samples.size() * sizeof(int16_t);
    return bytes;
}

bool SoundLibrary::IsLong(const Pcm& pcm) const {
    // The limit itself still counts as short: at the default 262144 bytes, 131072 samples are not
    // long and 131073 are.
    return options_.longSoundBytes > 0 && pcm.samples.size() * sizeof(int16_t) > options_.longSoundBytes;
}

std::shared_ptr<const Pcm> SoundLibrary::Get(const SoundEntry& entry) {
    size_t i = IndexOf(entry);
    if (i == size_t(-1)) return nullptr;
    {
        std::unique_lock lock(mutex_);
        slots_[i].wanted = true;
        if (slots_[i].state == State::Working) {
            // The state may be Released on waking, if the sound was let go of during the render.
            // It then falls through and is produced again on this thread.
            readyCv_.wait(lock, [&] { return slots_[i].state != State::Working; });
        }
        if (slots_[i].state == State::Ready) return slots_[i].pcm;
        slots_[i].state = State::Working;
        // Taking the index out of the queue keeps a worker from rendering the same entry a second
        // time.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), i), queue_.end());
    }
    bool onDisk = false;
    auto pcm = Produce(entry, onDisk);
    // Finish gets a copy of the pointer, so the caller has its samples even if the slot does not
    // keep them.
    Finish(i, pcm, onDisk);
    return pcm;
}

// Takes entries whether or not the workers are started or held. The deadline is tested only
// between entries, so one long render can overrun it, and a timeout of 0 still renders one queued
// entry.
bool SoundLibrary::WaitAll(double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Help with the queue rather than idle: the caller is waiting anyway.
    for (;;) {
        size_t next;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) break;
            next = queue_.front();
            queue_.pop_front();
            slots_[next].state = State::Working;
        }
        bool onDisk = false;
        auto pcm = Produce(*entries_[next], onDisk);
        Finish(next, std::move(pcm), onDisk);
        if (std::chrono::steady_clock::now() > deadline) return readyCount() == entries_.size();
    }
    // The queue is empty, but other threads may still be working on entries they took, so this
    // waits for those.
    std::unique_lock lock(mutex_);
    return readyCv_.wait_until(lock, deadline, [&] {
        return std::all_of(slots_.begin(), slots_.end(),
                           [](const Slot& s) { return s.state == State::Ready || s.state == State::Released; });
    });
}

void SoundLibrary::SynthesizeFor(double budgetMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(budgetMs);
    do {
        size_t next;
        {
            std::lock_guard lock(mutex_);
            if (!started_ || hold_ || queue_.empty()) return;
            next = queue_.front();
            queue_.pop_front();
            slots_[next].state = State::Working;
        }
        bool onDisk = false;
        auto pcm = Produce(*entries_[next], onDisk);
        Finish(next, std::move(pcm), onDisk);
    } while (std::chrono::steady_clock::now() < deadline);
}

size_t SoundLibrary::readyCount() const {
    std::lock_guard lock(mutex_);
    return size_t(std::count_if(slots_.begin(), slots_.end(),
                                [](const Slot& s) { return s.state == State::Ready || s.state == State::Released; }));
}

SoundLibrary::Stats SoundLibrary::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

// Call it without mutex_ held, because it locks that mutex itself, and with the slot already
// Working, which keeps other threads off the entry.
std::shared_ptr<const Pcm> SoundLibrary::Produce(const SoundEntry& entry, bool& onDisk) {
    onDisk = false;
    std::string path = CachePath(options_.cacheDir, entry.hash);
    if (!path.empty()) {
        if (auto cached = ReadCachedPcm(path, entry.hash, options_.sampleRate)) {
            std::lock_guard lock(mutex_);
            ++stats_.fromCache;
            onDisk = true;
            return std::make_shared<const Pcm>(std::move(*cached));
        }
    }
    double t0 = Seconds();
    Pcm pcm = Synthesize(entry.recipe, options_.sampleRate, &stop_);
    double spent = Seconds() - t0;
    if (pcm.samples.empty()) return nullptr;  // cancelled: the library is going away
    onDisk = !path.empty() && WriteCachedPcm(path, entry.hash, pcm);
    // exchange returns the previous value, so when several threads fail to write at once only the
    // first one logs.
    if (!path.empty() && !onDisk && !cacheWarned_.exchange(true))
        Log::Warning("audio", "cannot write the sound cache (" + path + "); sounds are rendered at every start");
    std::lock_guard lock(mutex_);
    ++stats_.synthesized;
    // Summed per thread: two workers rendering for 3 s side by side add 6 s.
    stats_.synthSeconds += spent;
    return std::make_shared<const Pcm>(std::move(pcm));
}

void SoundLibrary::Finish(size_t index, std::shared_ptr<const Pcm> pcm, bool onDisk) {
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[index];
        slot.onDisk = onDisk;
        // Rendered ahead of need (or let go of meanwhile): a long sound waits on disk until it is wanted.
        const bool keep = slot.wanted || !onDisk || !pcm || !IsLong(*pcm);
        // For example, an unwanted 1 MB sound that is on disk becomes Released, but stays Ready if
        // the cache write failed. A null result also becomes Ready, so a thread waiting in Get
        // wakes up.
        slot.pcm = keep ? std::move(pcm) : nullptr;
        slot.state = keep ? State::Ready : State::Released;
    }
    // Waiters have different conditions, one slot in Get and all slots in WaitAll, so waking just
    // one could pick the wrong thread.
    readyCv_.notify_all();
}

void SoundLibrary::WorkerLoop() {
    for (;;) {
        size_t next;
        {
            std::unique_lock lock(mutex_);
            workCv_.wait(lock, [&] { return stop_ || (!hold_ && !queue_.empty()); });
            // Checked before taking work, so entries still queued at shutdown are abandoned.
            if (stop_) return;
            next = queue_.front();
            queue_.pop_front();
            slots_[next].state = State::Working;
        }
        bool onDisk = false;
        auto pcm = Produce(*entries_[next], onDisk);
        Finish(next, std::move(pcm), onDisk);
    }
}

}  // namespace engine::audio
