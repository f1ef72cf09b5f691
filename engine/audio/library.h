// The sound library: every recipe of content/sounds/ by database and name, and their PCM once rendered.
//
// Loading reads and checks the recipes only (a few milliseconds); PCM comes later from worker threads,
// from the disk cache (<cache dir>/sounds/<hash>.pcm, keyed by the synthesizer version, the sample rate
// and the recipe's canonical JSON) or, if nothing else has it yet, from the thread that asks with Get.
// So start-up never waits for synthesis, and a sound that is asked for early jumps the queue.
// Long sounds (music: megabytes each) are held only while they are wanted: once on disk, a long sound
// nobody asked for, or one the player has let go of (Release), is forgotten and read from the disk cache
// again the next time it is asked for. Short ones (effects) stay, so a click never waits for the disk.
// A library is independent of any Runtime: a process may keep one across runtime restarts.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/recipe.h"
#include "engine/audio/synth.h"

namespace engine::audio {

struct SoundEntry {
    std::string db;
    std::string name;
    std::string origin;      // the file it came from (for messages)
    Recipe recipe;
    double length = 0;       // seconds, known without rendering
    uint64_t hash = 0;       // cache key
};

class SoundLibrary {
public:
    struct Options {
        int sampleRate = 44100;
        std::string cacheDir;     // "" = no disk cache
        int workers = 1;          // threads started by StartSynthesis
        bool holdWorkers = false; // tests: workers wait for ReleaseWorkers()
        // PCM of more bytes than this (1.5 s of stereo) is held only while wanted (see above); 0 holds
        // everything.
        size_t longSoundBytes = size_t(256) << 10;
    };
    struct Stats {
        int synthesized = 0;
        int fromCache = 0;
        double synthSeconds = 0;  // time spent synthesizing, summed over threads
    };

    explicit SoundLibrary(Options options);
    ~SoundLibrary();  // cancels the workers' current job and joins them
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Each subfolder of `dir` is a database, each *.json in it one recipe. A bad file logs a warning
    // and is skipped; the others load. Returns how many recipes were added.
    int LoadFolder(const std::string& dir);
    // Adds one recipe from JSON; `origin` names it in warnings. False (with a warning) when refused.
    bool Add(const std::string& db, const nlohmann::json& recipe, const std::string& origin);

    const SoundEntry* Find(std::string_view db, std::string_view name) const;
    bool HasDatabase(std::string_view db) const;
    std::vector<std::string> Databases() const;
    const std::vector<std::unique_ptr<SoundEntry>>& entries() const { return entries_; }
    int sampleRate() const { return options_.sampleRate; }

    // Starts the workers (once); they render every entry in load order, asked-for ones first.
    void StartSynthesis();
    void ReleaseWorkers();
    // The PCM if it is ready, else null (never blocks). A long sound that was let go of is null until it
    // is asked for again (Prioritize or Get).
    std::shared_ptr<const Pcm> Ready(const SoundEntry& entry) const;
    // The PCM, rendering it on this thread if no worker has started it; waits if one has.
    std::shared_ptr<const Pcm> Get(const SoundEntry& entry);
    // Asks for the sound: it jumps the queue (a long sound let go of is queued again, to be read back).
    void Prioritize(const SoundEntry& entry);
    // Nothing plays the sound any more: a long one that is on disk is forgotten (the caller's own
    // references keep its samples alive as long as they need them).
    void Release(const SoundEntry& entry);
    // Bytes of PCM held now.
    size_t heldBytes() const;
    // Renders whatever is left on this thread too (long sounds let go of count as rendered); false if
    // `timeoutSeconds` passed first.
    bool WaitAll(double timeoutSeconds);
    // Renders queued entries on this thread for about `budgetMs` (at least one): where there are no
    // worker threads, the frame loop calls this between frames.
    void SynthesizeFor(double budgetMs);
    size_t readyCount() const;
    Stats stats() const;

private:
    // Released: rendered and on disk, not held (a long sound nobody wants now).
    enum class State { Queued, Working, Ready, Released };
    struct Slot {
        State state = State::Queued;
        std::shared_ptr<const Pcm> pcm;
        bool wanted = false;  // asked for and not let go of since
        bool onDisk = false;  // the disk cache has it: it may be forgotten
    };

    // Cache or synthesis, no lock held; `onDisk` says whether the disk cache has it afterwards.
    std::shared_ptr<const Pcm> Produce(const SoundEntry& entry, bool& onDisk);
    void Finish(size_t index, std::shared_ptr<const Pcm> pcm, bool onDisk);
    bool IsLong(const Pcm& pcm) const;
    void WorkerLoop();
    size_t IndexOf(const SoundEntry& entry) const;

    Options options_;
    std::vector<std::unique_ptr<SoundEntry>> entries_;
    std::unordered_map<std::string, size_t> byKey_;  // db + '\n' + name

    mutable std::mutex mutex_;
    std::condition_variable workCv_, readyCv_;
    std::vector<Slot> slots_;
    std::deque<size_t> queue_;
    std::vector<std::thread> workers_;
    bool started_ = false;
    bool hold_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> cacheWarned_{false};  // one warning for an unwritable cache, not one per sound
    Stats stats_;
};

// The disk cache's file for an entry ("" without a cache folder) and its read/write. A damaged or foreign
// file reads as nullopt (and is then simply rendered again and replaced).
std::string CachePath(const std::string& cacheDir, uint64_t hash);
std::optional<Pcm> ReadCachedPcm(const std::string& path, uint64_t hash, int sampleRate);
bool WriteCachedPcm(const std::string& path, uint64_t hash, const Pcm& pcm);

}  // namespace engine::audio
