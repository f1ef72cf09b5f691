// Replays the fuzz seed corpus (tests/fuzz/corpus/automation/) through the automation session under the
// normal compiler, so every input the fuzzer starts from is checked on every build: one reply per line,
// each a JSON object with ok.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/automation/server.h"
#include "tests/app/fixture.h"

using apptest::AutomationTest;
using apptest::Json;

TEST_F(AutomationTest, FuzzSeedCorpusReplays) {
    const std::filesystem::path dir = std::filesystem::path(GT_SOURCE_DIR) / "tests/fuzz/corpus/automation";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        std::ifstream file(f, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        size_t lines = 0;
        for (size_t i = 0; i < text.size(); ++i) lines += text[i] == '\n';
        if (!text.empty() && text.back() != '\n') ++lines;
        std::istringstream in(text);
        std::ostringstream out;
        app::RunAutomationServer(game->session(), in, out);
        std::istringstream replies(out.str());
        size_t n = 0;
        for (std::string reply; std::getline(replies, reply); ++n) {
            const Json r = Json::parse(reply, nullptr, false);
            ASSERT_FALSE(r.is_discarded()) << f << ": " << reply;
            ASSERT_TRUE(r.is_object() && r.contains("ok")) << f << ": " << reply;
        }
        if (!game->session().quitRequested()) {
            EXPECT_EQ(n, lines) << f;
        }
        // A fresh game for the next file, as the fuzzer's inputs are independent.
        game.reset();
        game = std::make_unique<e2e::GameDriver>([](app::SessionConfig& c) { c.scenes = apptest::TestScenes; });
    }
}
