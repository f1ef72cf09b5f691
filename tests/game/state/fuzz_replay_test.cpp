// Replays the save text fuzz corpus through the fuzz entry, so every build checks its properties on the
// seeds (and on any crash input saved into the corpus), with or without libFuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/save_text_fuzz.h"

namespace {

TEST(SaveTextFuzzReplay, EveryCorpusInputHoldsTheProperties) {
    const std::filesystem::path dir = std::filesystem::path(GT_SOURCE_DIR) / "tests/fuzz/corpus/save_text";
    int inputs = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzz::CheckSaveText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "")
            << e.path().filename();
        ++inputs;
    }
    EXPECT_GE(inputs, 10);
}

}  // namespace
