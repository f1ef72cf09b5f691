// The automation tests' fixture: a GameDriver over the test scenes of test_scenes.h.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/app/test_scenes.h"
#include "tests/e2e/driver.h"

namespace apptest {

using Json = app::Json;

// Googletest builds a new fixture for each test, so each test starts with its own game and no
// changes left by another.
class AutomationTest : public ::testing::Test {
protected:
    AutomationTest() {
        game = std::make_unique<e2e::GameDriver>([](app::SessionConfig& c) { c.scenes = TestScenes; });
    }
    // These three hand back the driver's reference. Copy the reply into a Json when it must
    // outlast the next command.
    const Json& Ok(const Json& cmd) { return game->Ok(cmd); }
    const Json& Fails(const Json& cmd, const std::string& code) { return game->Fails(cmd, code); }
    const Json& Send(const Json& cmd) { return game->Send(cmd); }
    engine::Runtime& rt() { return game->runtime(); }

    std::unique_ptr<e2e::GameDriver> game;
};

}  // namespace apptest
