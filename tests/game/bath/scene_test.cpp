// The bath scene as built: every sprite it asks for exists and passes the art rules, and the girl's
// layers sit where their art's viewBox puts them on her shared layout (so they line up on screen).
#include "tests/game/bath/bath_fixture.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace bathtest {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST_F(BathTest, EveryArtItAsksForExistsAndLintsClean) {
    auto& art = rt().Get<engine::ArtCache>();
    EXPECT_TRUE(art.missing().empty()) << art.missing().front();
    for (const char* folder : {"bath", "kit"}) {
        const auto issues = engine::LintArtFolder(std::string(GT_SOURCE_DIR) + "/content/art/" + folder);
        for (const auto& i : issues) ADD_FAILURE() << i.file << ":" << i.line << ": " << i.message;
    }
}

TEST_F(BathTest, TheGirlsLayersLineUpByTheirViewBoxes) {
    const std::pair<const char*, const char*> layers[] = {
        {"脏后发", "hair_back_dirty"}, {"后发", "hair_back_clean"}, {"girl", "girl"},
        {"污垢", "dirt"},          {"泡沫", "foam"},            {"脏前发", "hair_front_dirty"},
        {"前发", "hair_front_clean"}, {"头巾", "headscarf"},     {"面膜褶皱", "wrinkles"}};
    const std::regex viewBox("viewBox=\"([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\"");
    for (auto [object, file] : layers) {
        SCOPED_TRACE(object);
        const std::string svg = ReadFile(std::string(GT_SOURCE_DIR) + "/content/art/bath/" + file + ".svg");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, viewBox));
        const float x = std::stof(m[1]), y = std::stof(m[2]), w = std::stof(m[3]), h = std::stof(m[4]);
        // The layout's centre (400, 500) is at world (0, 0.8); 100 layout pixels per world unit, y down.
        const float wx = (x + w / 2 - 400) / 100.f, wy = 0.8f - (y + h / 2 - 500) / 100.f;
        const Json pos = Find(object)["position"];
        EXPECT_NEAR(pos[0].get<float>(), wx, 1e-3);
        EXPECT_NEAR(pos[1].get<float>(), wy, 1e-3);
    }
    // The mask lands exactly on its wrinkles.
    EXPECT_EQ(care().mask->targetPosition, care().面膜褶皱->transform().position());
}

}  // namespace
}  // namespace bathtest
