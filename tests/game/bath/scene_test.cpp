// The bath scene as built: every sprite it asks for exists and passes the art rules, and the girl's
// layers sit where their art's viewBox puts them on her shared layout (so they line up on screen).
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/scratch/scratch_layer.h"
#include "game/bath/bath.h"
#include "game/kit/character_rig.h"
#include "tests/game/bath/bath_scene_world.h"

namespace bathtest {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(BathScene, EveryArtItAsksForExistsAndLintsClean) {
    BathSceneWorld w;
    auto& art = w.rt().Get<engine::ArtCache>();
    EXPECT_TRUE(art.missing().empty()) << art.missing().front();
    for (const char* folder : {"bath", "kit"}) {
        const auto issues = engine::LintArtFolder(std::string(GT_SOURCE_DIR) + "/content/art/" + folder);
        for (const auto& i : issues) ADD_FAILURE() << i.file << ":" << i.line << ": " << i.message;
    }
}

TEST(BathScene, TheGirlsLayersLineUpByTheirViewBoxes) {
    BathSceneWorld world;
    struct Layer {
        const char* object;
        const char* file;  // below content/art
        float dx, dy;      // the file's layout relative to the bath's (the character's is moved by +100, +30)
    };
    const Layer layers[] = {
        {"脏后发", "character/hair_back_dirty", 100, 30}, {"后发", "character/hair_back", 100, 30},
        {"污垢", "bath/dirt", 0, 0},                      {"泡沫", "bath/foam", 0, 0},
        {"脏前发", "character/hair_front_dirty", 100, 30}, {"前发", "character/hair_front", 100, 30},
        {"头巾", "bath/headscarf", 0, 0},                 {"面膜褶皱", "bath/wrinkles", 0, 0}};
    const std::regex viewBox("viewBox=\"([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\"");
    for (const Layer& l : layers) {
        SCOPED_TRACE(l.object);
        const std::string svg = ReadFile(std::string(GT_SOURCE_DIR) + "/content/art/" + l.file + ".svg");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, viewBox));
        const float x = std::stof(m[1]) - l.dx, y = std::stof(m[2]) - l.dy, w = std::stof(m[3]), h = std::stof(m[4]);
        // The layout's centre (400, 500) is at world (0, 0.8); 100 layout pixels per world unit, y down.
        const float wx = (x + w / 2 - 400) / 100.f, wy = 0.8f - (y + h / 2 - 500) / 100.f;
        const engine::GameObject* go = world.Object(l.object);
        ASSERT_NE(go, nullptr);
        EXPECT_NEAR(go->transform.position().x, wx, 1e-3);
        EXPECT_NEAR(go->transform.position().y, wy, 1e-3);
    }
    // The girl is the character rig standing on its layout's origin (500, 1364), the bath's (400, 1334).
    const engine::GameObject* girl = world.Object("girl");
    ASSERT_NE(girl, nullptr);
    EXPECT_NEAR(girl->transform.position().x, 0.f, 1e-3);
    EXPECT_NEAR(girl->transform.position().y, 0.8f - (1334 - 500) / 100.f, 1e-3);
    const auto* rig = girl->GetComponent<game::CharacterRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->framing, 100);
    // The mask lands exactly on its wrinkles.
    game::CareManager* care = game::CareManager::instance();
    ASSERT_NE(care, nullptr);
    EXPECT_EQ(care->mask->targetPosition, care->面膜褶皱->transform().position());
}

}  // namespace
}  // namespace bathtest
