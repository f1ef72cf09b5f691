// Save and load of the record, as the game does them: SaveGameData (save text + preference + atomic file)
// and loading from the preference "data". Each case reports the median of its single operations
// ("median_us"), since the budget is a median and one slow outlier should not hide in a mean.
//   build/state-release/bench/game/state/game_state_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/storage.h"
#include "game/state/game_data_manager.h"
#include "game/state/process.h"
#include "game/state/save_text.h"

namespace {

namespace fs = std::filesystem;

// Each benchmark constructs one of these before it asks for GameDataManager or JsonMgr, because
// the constructor is what installs the game's process services into a runtime. Every case
// therefore starts on its own empty data root.
class Setup {
  public:
    Setup() {
        std::string pattern = (fs::temp_directory_path() / "gt-state-bench-XXXXXX").string();
        // mkdtemp writes the generated name over the X's, so it needs a writable buffer. The range
        // copy leaves out the string's terminator, hence the extra push.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        root_ = mkdtemp(buf.data());
        paths_ = engine::DataPaths::FromRoot(root_);
        paths_.Ensure(nullptr);
        engine::Log::SetEcho(false);
        prefs_ = engine::Preferences::Open(paths_.prefs);
        runtime_ = std::make_unique<engine::Runtime>();
        // Install receives the preferences as a raw pointer while prefs_ keeps ownership, so
        // prefs_ has to exist before this call and outlive the runtime.
        game::Process::Install(*runtime_, {prefs_.get(), paths_, "", nullptr, nullptr});
    }
    // The runtime goes first since it was given the pointer into prefs_; the files are deleted
    // only after both are gone. The error_code overload keeps a failed removal from throwing out
    // of the destructor.
    ~Setup() {
        runtime_.reset();
        prefs_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

  private:
    std::string root_;
    engine::DataPaths paths_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// Runs op once per iteration and keeps each duration, then sorts them to read the percentiles. At
// least one sample is needed, as the indexing below assumes a non-empty list.
template <class F>
void TimeEach(benchmark::State& state, F&& op) {
    std::vector<double> us;
    // Room for 65536 samples, so the 3000 iterations used here never make the vector grow in the
    // middle of a run.
    us.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        op();
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    // With 3000 samples this is index 1500, the upper of the two middle values; the line below
    // takes index 2970, leaving 29 samples above it.
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["max_us"] = us.back();
}

void BM_SaveGameData_Fresh(benchmark::State& state) {
    Setup setup;
    auto& m = game::GameDataManager::Instance();
    TimeEach(state, [&] { m.SaveGameData(); });
}
BENCHMARK(BM_SaveGameData_Fresh)->Iterations(3000);

void BM_SaveGameData_200Items(benchmark::State& state) {
    Setup setup;
    auto& m = game::GameDataManager::Instance();
    // The list is filled in memory before timing starts, so the samples hold only the saves.
    for (int i = 0; i < 200; ++i) m.gameData.unlockList.push_back("套装" + std::to_string(i));
    TimeEach(state, [&] { m.SaveGameData(); });
    state.counters["bytes"] = double(game::WriteSaveText(m.gameData).size());
}
BENCHMARK(BM_SaveGameData_200Items)->Iterations(3000);

void BM_LoadRecord(benchmark::State& state) {
    Setup setup;
    // Writes a record first, so that the load has something to read in the fresh data root.
    game::GameDataManager::Instance().SaveGameData();
    TimeEach(state, [&] {
        auto d = game::JsonMgr::Instance().LoadData("GameData", game::JsonType::LitJson);
        benchmark::DoNotOptimize(d);
    });
}
BENCHMARK(BM_LoadRecord)->Iterations(3000);

void BM_LoadRecord_200Items(benchmark::State& state) {
    Setup setup;
    auto& m = game::GameDataManager::Instance();
    for (int i = 0; i < 200; ++i) m.gameData.unlockList.push_back("套装" + std::to_string(i));
    // The save must follow the pushes, or the loads would read a record without the 200 items.
    m.SaveGameData();
    TimeEach(state, [&] {
        auto d = game::JsonMgr::Instance().LoadData("GameData", game::JsonType::LitJson);
        benchmark::DoNotOptimize(d);
    });
}
BENCHMARK(BM_LoadRecord_200Items)->Iterations(3000);

void BM_WriteSaveText_Fresh(benchmark::State& state) {
    const game::GameData d;
    std::string out;
    for (auto _ : state) {
        // Clearing inside the loop makes every pass append to an empty string instead of to the
        // last pass's text.
        out.clear();
        game::AppendSaveText(out, d);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_WriteSaveText_Fresh);

void BM_ReadSaveText_Fresh(benchmark::State& state) {
    const std::string text = game::WriteSaveText(game::GameData{});
    for (auto _ : state) {
        auto r = game::ReadSaveText(text);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReadSaveText_Fresh);

}  // namespace
