// Every scene of the build list, built as the game builds it (the automation session started straight
// in that scene), logs no warning: a reference left unset or pointing at the wrong kind of object, an
// unknown type or field, a missing art file or layout all warn while the scene is built.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "content/scenes/scene_list.h"
#include "engine/render/art.h"
#include "engine/scenefile/scene_file.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::Json;

std::unique_ptr<e2e::GameDriver> StartIn(int scene) {
    return std::make_unique<e2e::GameDriver>([scene](app::SessionConfig& c) {
        c.firstScene = scene;
        c.onRunStart = [](engine::Runtime& rt) {
            rt.Get<engine::ArtCache>().Configure(
                {std::string(GT_SOURCE_DIR) + "/content/art", std::string(GT_BINARY_DIR) + "/test-art-cache"});
        };
    });
}

class EveryScene : public ::testing::TestWithParam<int> {};

TEST_P(EveryScene, BuildsWithoutAWarning) {
    auto game = StartIn(GetParam());
    game->Ok({{"cmd", "step"}, {"frames", 3}});
    // What the build itself warns about: the scene builder's lines and missing art (a scene may warn
    // later for reasons of its own: the story viewer opened without a story goes back to the hub).
    for (const Json& line : game->Ok({{"cmd", "log"}})["lines"]) {
        const std::string text = line["text"];
        if (line["level"] != "warning") continue;
        EXPECT_TRUE(text.rfind("[scene]", 0) != 0 && text.find("missing art") == std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::Range(0, int(content::kSceneCount)),
                         [](const auto& info) { return std::string(content::SceneName(info.param)); });

}  // namespace
