// Storage budgets: one preference set (one transaction) and one atomic 1 KiB file replacement, each with a
// median of at most 60 microseconds; a whole save (1 KiB preference + file) within 200.
// Every operation is timed on its own, so besides the mean that Google Benchmark prints, each case reports
// the median, 99th percentile and worst case per operation ("median_us", "p99_us", "max_us"); the budget is
// on the median. Sets run back to back here, far denser than the game's one save per frame, so the worst
// case includes the forced WAL restart that the game should never reach.
// The files live under $TMPDIR (or /tmp): run on the disk the game will use, since ext4 and tmpfs differ.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/storage.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchDir {
  public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "gt-storage-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string operator/(const char* name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Times `op` once per iteration and publishes the median and 99th percentile.
template <typename Op>
void TimeEach(benchmark::State& state, Op op, int pauseUs = 0) {
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        if (pauseUs > 0) {
            state.PauseTiming();
            usleep(static_cast<useconds_t>(pauseUs));
            state.ResumeTiming();
        }
        auto start = Clock::now();
        bool ok = op();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("the operation failed");
            return;
        }
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
}

// The save text is about 1 KiB for a fresh record.
const std::string kSaveText = std::string(1000, 's');

void BM_PreferenceSetString1KiB(benchmark::State& state) {
    BenchDir dir;
    auto prefs = engine::Preferences::Open(dir / "prefs.sqlite3");
    int64_t n = 0;
    TimeEach(state, [&] { return prefs->SetString("data", kSaveText + std::to_string(++n)); });
}
BENCHMARK(BM_PreferenceSetString1KiB)->MinTime(2.0);

// The same set with a pause between sets (outside the timing), still ten times the game's densest pace
// of one save per frame: the worker's PASSIVE folds keep up, so no set waits for a checkpoint (compare
// max_us with the back-to-back case). Each set then starts with cold caches: see the paced read below.
void BM_PreferenceSetString1KiBPaced(benchmark::State& state) {
    BenchDir dir;
    auto prefs = engine::Preferences::Open(dir / "prefs.sqlite3");
    int64_t n = 0;
    TimeEach(
        state, [&] { return prefs->SetString("data", kSaveText + std::to_string(++n)); },
        static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PreferenceSetString1KiBPaced)->Iterations(2000)->Arg(1500);

void BM_PreferenceSetInt(benchmark::State& state) {
    BenchDir dir;
    auto prefs = engine::Preferences::Open(dir / "prefs.sqlite3");
    int64_t n = 0;
    TimeEach(state, [&] { return prefs->SetInt("count", ++n); });
}
BENCHMARK(BM_PreferenceSetInt)->MinTime(1.0);

void BM_PreferenceGetString1KiB(benchmark::State& state) {
    BenchDir dir;
    auto prefs = engine::Preferences::Open(dir / "prefs.sqlite3");
    prefs->SetString("data", kSaveText);
    TimeEach(
        state, [&] { return prefs->GetString("data").size() == kSaveText.size(); },
        static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PreferenceGetString1KiB)->MinTime(0.5)->Arg(0);
// The control for the paced set: a read, which touches no disk, slows down by the same factor after a
// pause (measured: ~7 us -> ~55 us on a loaded machine), so that cost is cold caches, not the store.
BENCHMARK(BM_PreferenceGetString1KiB)->Iterations(2000)->Arg(1500);

void BM_AtomicReplace1KiB(benchmark::State& state) {
    BenchDir dir;
    const std::string path = dir / "GameData.json";
    const std::string data(1024, 'f');
    engine::WriteFileAtomic(path, data);
    TimeEach(state, [&] { return engine::WriteFileAtomic(path, data); });
}
BENCHMARK(BM_AtomicReplace1KiB)->MinTime(2.0);

// What a save costs the game thread: the preference "data" first, then the file (the save order).
void BM_SaveTextAndFile(benchmark::State& state) {
    BenchDir dir;
    auto prefs = engine::Preferences::Open(dir / "prefs.sqlite3");
    const std::string path = dir / "GameData.json";
    int64_t n = 0;
    TimeEach(state, [&] {
        std::string text = kSaveText + std::to_string(++n);
        return prefs->SetString("data", text) && engine::WriteFileAtomic(path, text);
    });
}
BENCHMARK(BM_SaveTextAndFile)->MinTime(2.0);

}  // namespace
