// The pieces a description names, built into a running session's scene: the girl dressed from the
// record by "outfit" (a clear warning when it names no rig), the record view alone with its own line.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/described_scene.h"
#include "content/scenes/wardrobe_catalogue.h"
#include "engine/render/art.h"
#include "engine/ui/ui.h"
#include "game/dressing/dressing.h"
#include "game/kit/character_rig.h"
#include "tests/e2e/driver.h"

namespace {

engine::BuildReport Build(engine::Runtime& rt, const std::string& objects) {
    rt.BeginBuild();
    engine::BuildReport r = content::BuildDescribed(
        rt, rt.activeScene(), engine::OrderedJson::parse(R"({"scene": "Pieces", "objects": [)" + objects + "]}"));
    rt.EndBuild();
    return r;
}

TEST(ScenePieces, TheOutfitDressesTheRigFromTheRecordAndTheRecordViewTakesItsLine) {
    e2e::GameDriver game([](app::SessionConfig& c) {
        c.onRunStart = [](engine::Runtime& rt) {
            rt.Get<engine::ArtCache>().Configure(
                {std::string(GT_SOURCE_DIR) + "/content/art", std::string(GT_BINARY_DIR) + "/test-art-cache"});
        };
    });
    engine::Runtime& rt = game.runtime();
    const engine::BuildReport r = Build(rt, R"(
        {"name": "doll"},
        {"name": "dollFigure", "parent": "doll", "components": {"CharacterRig": {"figure": "girl", "framing": 100}}},
        {"piece": "outfit", "rig": "dollFigure", "player": "doll"},
        {"piece": "outfit", "rig": "doll"},
        {"piece": "recordView", "hint": "What a look!"})");
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("outfit: \"rig\" names an object with a CharacterRig"), std::string::npos) << r.warnings[0];

    engine::GameObject* doll = rt.Find("doll");
    ASSERT_NE(doll, nullptr);
    game::Player* player = doll->GetComponent<game::Player>();
    ASSERT_NE(player, nullptr) << "the Player goes on the object named by \"player\"";
    // Every slot's holder hangs on her figure and holds each catalogue item of its slot.
    for (const game::WardrobeItem& it : content::wardrobe::Catalogue()) {
        engine::GameObject* holder = player->HolderOf(it.part);
        ASSERT_NE(holder, nullptr) << game::PartName(it.part);
        EXPECT_NE(holder->GetComponentInParent<game::CharacterRig>(), nullptr) << game::PartName(it.part);
        EXPECT_NE(game::OutfitItem(holder, it.name), nullptr) << it.name;
    }

    engine::GameObject* hint = rt.Find("Record/Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetComponent<engine::UiText>()->text, "What a look!");
}

}  // namespace
