// Fixtures shared by the game/state tests: a scratch data root, the shared game world over it (a runtime
// with the game's process state over a real preferences store, the event recorder), reading warnings back.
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
#include "tests/support/game_world.h"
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

// A data root with its store, and one "process" of the game on it (the shared game world). Restart()
// ends the runtime as an app kill would and starts a new one on the same data (the recorder lives on,
// as the app's does).
class Game : public gt_test::GameWorld {
  public:
    Game() : gt_test::GameWorld("gt-state") { Start(); }

    void Start() { gt_test::GameWorld::Start({}); }
    void Restart() { Start(); }
    engine::Runtime& runtime() { return rt(); }
};

}  // namespace state_test
