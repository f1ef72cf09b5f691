// The bath scene built from its description in the shared game world (tests/support/game_world.h), with
// no app around it: the art read from the content folder (its rasterized pixels in the build's shared
// test cache), the sound recipes, and the scene list of content, started straight in the bath (build
// index 2). For tests of what the scene is; tests that play it go through the automation driver.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/scene_list.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/render/art.h"
#include "tests/support/game_world.h"

namespace bathtest {

class BathSceneWorld : public gt_test::GameWorld {
public:
    BathSceneWorld() : gt_test::GameWorld("gt-bath-scene") {
        engine::Log::SetEcho(false);
        Boot boot;
        boot.configure = [](engine::Runtime& rt) {
            const std::string cache = std::string(GT_BINARY_DIR) + "/test-cache";
            rt.Get<engine::ArtCache>().Configure({std::string(GT_SOURCE_DIR) + "/content/art", cache});
            engine::AudioConfig ac;
            ac.recipesDir = std::string(GT_SOURCE_DIR) + "/content/sounds";
            ac.cacheDir = cache;
            rt.Get<engine::Audio>().Configure(std::move(ac));
        };
        Start(boot);
        rt().SetSceneList(content::BuildSceneList());
        rt().StartWithScene(2);
        Frames(3);  // the scene starts and its controller's first frames have run
    }

    // The scene's object of that name (or A/B path), null when there is none.
    engine::GameObject* Object(const std::string& name) { return rt().activeScene().Find(name); }
};

}  // namespace bathtest
