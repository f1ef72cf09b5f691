// Fixtures shared by the game/state tests: a scratch data root, a runtime with the game's process state
// installed over a real preferences store in it, the event recorder, and reading warnings back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/storage.h"
#include "game/state/process.h"
#include "services/attribution/attribution.h"
#include "services/haptics/haptics.h"
#include "tests/support/temp_dir.h"

namespace state_test {

namespace fs = std::filesystem;

struct TempDir : gt_test::TempDir {
    TempDir() : gt_test::TempDir("gt-state") {}
};

// Warnings logged since construction whose text contains `part`.
class LogWatch {
  public:
    LogWatch() : start_(engine::Log::Count()) { engine::Log::SetEcho(false); }
    ~LogWatch() { engine::Log::SetEcho(true); }
    std::vector<std::string> Warnings(const std::string& part = "") const {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Lines(start_))
            if (line.level == engine::LogLevel::Warning && line.text.find(part) != std::string::npos)
                out.push_back(line.text);
        return out;
    }

  private:
    size_t start_;
};

// A data root with its store, and one "process" of the game on it. Restart() ends the runtime as an app
// kill would and starts a new one on the same data (the recorder lives on, as the app's does).
class Game {
  public:
    Game() : paths_(engine::DataPaths::FromRoot(dir_.path())) {
        std::string error;
        EXPECT_TRUE(paths_.Ensure(&error)) << error;
        Start();
    }
    ~Game() { Stop(); }

    void Stop() {
        runtime_.reset();
        prefs_.reset();
    }
    void Start() {
        prefs_ = engine::Preferences::Open(paths_.prefs);
        runtime_ = std::make_unique<engine::Runtime>();
        game::Process::Install(*runtime_, {prefs_.get(), paths_, "", &events_, &haptics_});
    }
    void Restart() {
        Stop();
        Start();
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::Preferences& prefs() { return *prefs_; }
    const engine::DataPaths& paths() const { return paths_; }
    services::EventRecorder& events() { return events_; }
    std::string recordFile() const { return paths_.persistent + "/GameData.json"; }

  private:
    TempDir dir_;
    engine::DataPaths paths_;
    services::EventRecorder events_;
    services::Haptics haptics_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace state_test
