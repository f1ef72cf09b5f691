// game::Process: the process-wide state of the game's persistence layer, and the outside world it uses.
//
// What the game treats as static for the life of the process (the save record's owner, the revenue
// counters and thresholds, the picture store's size) lives here, in one service of the engine runtime, so
// a test or an automation `restart` that makes a fresh runtime starts from fresh state. What must outlive a
// restart (the event recorder, the logs, the preferences and files themselves) is owned by the app and only
// referred to through the Platform.
//
// The app (or a test) installs the platform right after making the runtime:
//   game::Process::Install(runtime, {prefs.get(), paths, streamingAssets, &events, &haptics});
// and game code reaches it as game::Process::Current().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/storage/storage.h"
#include "game/state/game_data_manager.h"
#include "game/state/threshold.h"

namespace services {
class AttributionSdk;
class Haptics;
}  // namespace services

namespace game {

class GameDataManager;

struct Platform {
    engine::Preferences* prefs = nullptr;             // not owned; required
    engine::DataPaths paths;                          // persistent: where GameData.json and pictures go
    std::string streamingAssets;                      // the installed read-only data folder ("" if none)
    services::AttributionSdk* attribution = nullptr;  // not owned; null drops events
    services::Haptics* haptics = nullptr;             // not owned; null: no haptics at all
};

// The revenue counters of DataManager (static there).
struct RevenueState {
    int32_t s_level = 1;
    int32_t s_count = 0;
    float s_iaa = 0;
    std::vector<Threshold> s_thresholds = DefaultThresholds();
};

class Process : public engine::Service {
  public:
    explicit Process(engine::Runtime& runtime);
    ~Process() override;

    static Process& Install(engine::Runtime& runtime, Platform platform);
    // The current runtime's process state; asserts that a platform was installed.
    static Process& Current();
    static bool IsInstalled();

    engine::Runtime& runtime() const { return runtime_; }
    const Platform& platform() const { return platform_; }
    engine::Preferences& prefs() const;
    const engine::DataPaths& paths() const { return platform_.paths; }

    // ---- state of the persistence layer (reached through the Parts' own accessors)
    GameDataManager* gameDataManager() const { return gameDataManager_.get(); }
    GameDataManager& CreateGameDataManager();  // GameDataManager::Instance's first access
    RevenueState revenue;
    std::pair<int32_t, int32_t> gallerySize{1, 1};

    // Save bookkeeping: a reused text buffer; how many writes of each copy have failed in a row (a failing
    // disk warns on the first and every 100th, not on every save); the latest save and the failed saves.
    std::string saveBuffer;
    int fileWriteFailures = 0;
    int prefWriteFailures = 0;
    int failedSaves = 0;
    SaveResult lastSave;
    int fileAheadMark = -1;  // files/GameData.ahead: 1 there, 0 not there, -1 not known yet

  private:
    engine::Runtime& runtime_;
    Platform platform_;
    bool installed_ = false;
    std::unique_ptr<GameDataManager> gameDataManager_;
};

}  // namespace game
