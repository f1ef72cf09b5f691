// The game as automation meets it: the build list, the first start, restarts, and the automation defaults.
#include "content/scenes/scene_list.h"
#include "game/stories/stories.h"
#include "tests/e2e/driver.h"

using e2e::GameDriver;
using e2e::Json;

// Starts the game with the driver's defaults and talks to it by command, reading the runtime
// directly where a value has no command here. The tests check the state before any frame has run,
// then load each scene of the build list in turn within one game, and lastly replay the same raw
// lines in two separate games.
TEST(AppE2E, StartsAtTheHubOnTheAutomationDefaults) {
    GameDriver game;
    const Json state = game.Ok({{"cmd", "state"}});
    EXPECT_EQ(state["scene"], 0);
    EXPECT_EQ(state["sceneName"], "Main");
    EXPECT_EQ(state["frame"], 0);
    EXPECT_EQ(game.runtime().screen.width, 1080);
    EXPECT_EQ(game.runtime().screen.height, 1920);
    EXPECT_FLOAT_EQ(game.runtime().frameTime, 1.f / 60.f);
    EXPECT_EQ(game.Ok({{"cmd", "clock"}})["clock"], "2026-01-01T12:00:00");
    EXPECT_EQ(game.Ok({{"cmd", "wait_scene"}, {"scene", 0}, {"timeout", 1}})["scene"], 0);
}

TEST(AppE2E, EverySceneOfTheBuildListLoadsAndStartsUnderItsName) {
    GameDriver game;
    for (int i = 0; i < content::kSceneCount; ++i) {
        // The story viewer shows the story chosen in the hub (without one it goes back to the hub at once).
        if (i == content::kStoryScene) game::StoryBubbleManager::SetCurrentStory(game::StoriesState::S().Catalog().At(0));
        // The load is requested on the runtime itself; wait_scene then carries the game on until
        // that scene is the current one.
        game.runtime().LoadScene(i);
        const Json r = game.Ok({{"cmd", "wait_scene"}, {"scene", i}, {"timeout", 2}});
        EXPECT_EQ(r["scene"], i);
        EXPECT_EQ(game.Ok({{"cmd", "state"}})["sceneName"], content::SceneName(i));
        EXPECT_FALSE(game.Ok({{"cmd", "query"}, {"component", "Camera"}})["objects"].empty()) << "scene " << i;
    }
}

TEST(AppE2E, SameLinesGiveTheSameRepliesApartFromHello) {
    const std::vector<std::string> lines = {
        R"({"cmd":"step","frames":30})", R"({"cmd":"tap","x":540,"y":960})", R"({"cmd":"state"})",
        R"({"cmd":"query","component":"Camera"})", R"({"cmd":"prefs"})", R"({"cmd":"restart"})",
        R"({"cmd":"wait","seconds":1.5})", R"({"cmd":"state"})",
    };
    // Replies are kept as raw text, so even key order and number formatting must match.
    std::vector<std::string> first;
    {
        // This scope ends the first game before the second starts.
        GameDriver game;
        for (const auto& l : lines) first.push_back(game.Line(l));
    }
    GameDriver again;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(again.Line(lines[i]), first[i]) << lines[i];
}
