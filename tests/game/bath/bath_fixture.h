// The bath tests' fixture: the game started straight in the bath scene (build index 2) through the
// automation driver, so taps and drags are the protocol's and the scene is the real one. The art's
// rasterized pixels are cached once for all test runs of the build, so only the first test pays for them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/art.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/ui/ui.h"
#include "game/bath/bath.h"
#include "game/kit/kit.h"
#include "game/state/game_data_manager.h"
#include "tests/e2e/driver.h"

namespace bathtest {

using Json = e2e::Json;

class BathTest : public ::testing::Test {
protected:
    BathTest() {
        game = std::make_unique<e2e::GameDriver>([](app::SessionConfig& c) {
            c.firstScene = 2;
            c.onRunStart = [](engine::Runtime& rt) {
                rt.Get<engine::ArtCache>().Configure(
                    {std::string(GT_SOURCE_DIR) + "/content/art", std::string(GT_BINARY_DIR) + "/test-art-cache"});
            };
        });
        Step(3);  // the scene starts and InitScratchCard has run
    }

    Json Ok(const Json& cmd) { return game->Ok(cmd); }
    void Step(int frames) { Ok({{"cmd", "step"}, {"frames", frames}}); }
    void Wait(double seconds) { Ok({{"cmd", "wait"}, {"seconds", seconds}}); }
    void Tap(const std::string& name) { Ok({{"cmd", "tap_object"}, {"name", name}}); }
    Json Find(const std::string& name) { return Ok({{"cmd", "find"}, {"name", name}}); }
    bool Active(const std::string& name) { return Find(name)["activeInHierarchy"].get<bool>(); }

    game::CareManager& care() { return *game::CareManager::instance(); }
    game::GameData& record() { return game::GameDataManager::Instance().gameData; }
    engine::Runtime& rt() { return game->runtime(); }

    std::vector<std::string> Progress() {
        std::vector<std::string> out;
        const Json reply = Ok({{"cmd", "events"}});
        for (const auto& e : reply["events"])
            if (e["name"] == "SubUI Progress") {
                const std::string v = e["values"]["SubUI Progress"];
                out.push_back(v.substr(v.rfind(':') + 1));
            }
        return out;
    }
    int EventCount(const std::string& name) {
        int n = 0;
        const Json reply = Ok({{"cmd", "events"}});
        for (const auto& e : reply["events"])
            if (e["name"] == name) ++n;
        return n;
    }
    bool Played(const std::string& name) {
        const Json reply = Ok({{"cmd", "sounds"}});
        for (const auto& s : reply["played"])
            if (s["name"] == name) return true;
        return false;
    }
    bool Playing(const std::string& name) {
        const Json reply = Ok({{"cmd", "sounds"}});
        for (const auto& s : reply["playing"])
            if (s["name"] == name) return true;
        return false;
    }

    // ---- bringing the level to a step the way its conditions ask for -------------------------------
    // Each leaves the level resting at the named step, its next button hidden again.
    void ClickNext() {
        Ok({{"cmd", "wait_until"}, {"name", "nextButton"}, {"check", {{"active", true}}}, {"timeout", 3}});
        Tap("nextButton");
        Wait(0.15);
    }
    void FoamAll() {
        Tap("Ball");
        Wait(1.05);
        care().泡沫->Clear();  // the whole body foamed: what a full drag of the ball restores
        Step(1);
    }
    void ToStep2() {
        FoamAll();
        ClickNext();
        Wait(2.0);  // the rinse, then RushOver shows the dryer
    }
    void ToStep3() {
        ToStep2();
        care().脏前发->color.a = 0;  // dried, as the controller's drying leaves it
        Step(1);
        ClickNext();
    }
    void ToStep4() {
        ToStep3();
        Wait(1.0);
        Tap("mask");
        Wait(1.05);
        ClickNext();
    }
    void ToStep5() {
        ToStep4();
        care().面膜褶皱->Fill();  // every wrinkle smoothed
        Step(1);
        ClickNext();
    }
    void ToStep6() {
        ToStep5();
        Ok({{"cmd", "wait_until"}, {"name", "CareManager"},
            {"check", {{"field", "components.CareManager.maskRemoved"}, {"op", "=="}, {"value", true}}},
            {"timeout", 3}});
        ClickNext();
    }

    std::unique_ptr<e2e::GameDriver> game;
};

}  // namespace bathtest
