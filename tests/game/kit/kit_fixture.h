// The kit tests' world: the shared game world (tests/support/game_world.h) of a chosen screen size with
// the sound recipes, a main camera at the authored size and two empty scenes (so fades have somewhere
// to go).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/storage/storage.h"
#include "game/state/game_data_manager.h"
#include "game/state/process.h"
#include "services/attribution/attribution.h"
#include "tests/support/game_world.h"

namespace kittest {

namespace fs = std::filesystem;

// The shared game world with the sound recipes and two scenes that each make a main camera.
class KitWorld : public gt_test::GameWorld {
public:
    explicit KitWorld(int w = 1080, int h = 1920) : gt_test::GameWorld("gt-kit") {
        engine::Log::SetEcho(false);
        Boot boot;
        boot.width = w;
        boot.height = h;
        boot.haptics = false;
        boot.configure = [](engine::Runtime& rt) {
            engine::AudioConfig ac;
            ac.recipesDir = std::string(GT_SOURCE_DIR) + "/content/sounds";
            rt.Get<engine::Audio>().Configure(std::move(ac));
        };
        Start(boot);
        rt().SetSceneList({{"First", nullptr, [](engine::Scene&, std::shared_ptr<void>) { MakeCamera(); }},
                           {"Second", nullptr, [](engine::Scene&, std::shared_ptr<void>) { MakeCamera(); }}});
        rt().StartWithScene(0);
    }

    bool Played(const std::string& name) const {
        for (const auto& p : rt().Get<engine::Audio>().played())
            if (p.name == name) return true;
        return false;
    }

private:
    static void MakeCamera() {
        engine::GameObject& cam = engine::Runtime::Current().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -10};
        cam.AddComponent<engine::Camera>().orthographicSize = 9.6f;
    }
};

}  // namespace kittest
