// The game's own sounds (content/sounds): every name the game plays has a recipe that renders to real,
// non-silent audio of a sensible length; the hub's two music layers fit together.
#include <gtest/gtest.h>

#include "engine/audio/library.h"
#include "engine/core/log.h"

using namespace engine::audio;

namespace {

struct Expect {
    const char* db;
    const char* name;
    double minSeconds, maxSeconds;
    bool loop;
};

// Every sound the game's code plays by name, and the extra ones its scenes give to tools.
const Expect kSounds[] = {
    {"BG", "bgm1", 8, 20, true},          {"BG", "bgm2", 8, 20, true},
    {"BG", "bgmBath", 8, 20, true},       {"BG", "bgmMakeup", 8, 20, true},
    {"BG", "bgmManicure", 8, 20, true},   {"BG", "bgmDressup", 8, 20, true},
    {"BG", "bgmpet", 8, 20, true},         {"BG", "bgmStory", 8, 20, true},
    {"Effects", "Completed", 0.2, 1.5, false},        {"Effects", "Earnings_Coins", 0.5, 2.5, false},
    {"Effects", "Wet-brush", 0.3, 2, false},          {"Effects", "Watering", 1, 4, false},
    {"Effects", "dry-my-hair", 1, 4, false},          {"Effects", "pluck-my-eyebrows", 0.3, 2, false},
    {"Effects", "eyebrows", 0.3, 2, false},           {"Effects", "eyeshadows", 0.3, 2, false},
    {"Effects", "apply-eyeliner", 0.3, 2, false},     {"Effects", "lipstick", 0.3, 2, false},
    {"Effects", "nail-glue", 0.3, 2, false},          {"Effects", "nails-paint", 0.3, 2, false},
    {"Effects", "nails Click", 0.02, 0.3, false},     {"Effects", "dog bark", 0.2, 1.5, false},
    {"Effects", "dog licking", 0.5, 2.5, false},
    {"Effects", "dog snore", 2, 5, true},
    {"Effects", "click", 0.02, 0.3, false},           {"Effects", "pop", 0.05, 0.5, false},
    {"Effects", "sparkle", 0.3, 2, false},            {"Effects", "hair-dryer", 1, 4, true},
    {"Effects", "scrub", 1, 4, true},
    {"Effects", "nail-file", 0.5, 3, true},       {"Effects", "nail-clip", 0.5, 3, true},
    {"Effects", "press", 0.03, 0.3, false},           {"Effects", "giggle", 0.3, 1.2, false},
    {"Effects", "ooh", 0.2, 1, false},                {"Effects", "step-chime", 0.2, 1.5, false},
    {"Effects", "photo-fanfare", 0.5, 3, false},      {"Effects", "prop-spin", 0.2, 1.2, false},
    {"Effects", "prop-wiggle", 0.1, 1, false},        {"Effects", "ball-tap", 0.05, 0.6, false},
    {"Effects", "bird-tweet", 0.1, 0.8, false},
    {"Effects", "dress-miss", 0.05, 3, false},        {"Effects", "dress-on", 0.05, 3, false},
    {"Effects", "not-enough", 0.05, 3, false},        {"Effects", "pick-up", 0.05, 3, false},
    {"Effects", "purchase", 0.05, 3, false},          {"Effects", "unlock-video", 0.05, 3, false},
    {"Effects", "page-turn", 0.2, 1, false},
};

SoundLibrary& Content() {
    static SoundLibrary* lib = [] {
        auto* l = new SoundLibrary({});
        l->LoadFolder(std::string(GT_SOURCE_DIR) + "/content/sounds");
        return l;
    }();
    return *lib;
}

// Readable test names and messages instead of a byte dump.
void PrintTo(const Expect& e, std::ostream* os) { *os << e.db << "/" << e.name; }

class GameSound : public ::testing::TestWithParam<Expect> {};

std::string CaseName(const ::testing::TestParamInfo<Expect>& info) {
    std::string n = std::string(info.param.db) + "_" + info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

}  // namespace

TEST(GameSounds, AllRecipesLoadWithoutWarnings) {
    size_t since = engine::Log::Count();
    SoundLibrary lib({});
    int n = lib.LoadFolder(std::string(GT_SOURCE_DIR) + "/content/sounds");
    EXPECT_EQ(engine::Log::Lines(since).size(), 0u);
    EXPECT_GE(size_t(n), std::size(kSounds));
    EXPECT_EQ(lib.Databases(), (std::vector<std::string>{"BG", "Effects"}));
}

// Scenes give their tools and buttons sounds of their own beyond the list above: each of those is real
// audio too (heard, not clipping, not mostly silence, no longer than a piece of music).
TEST(GameSounds, EveryRecipeInTheFolderIsRealAudio) {
    for (const auto& entry : Content().entries()) {
        SCOPED_TRACE(entry->db + "/" + entry->name);
        EXPECT_GT(entry->length, 0.01);
        EXPECT_LE(entry->length, 30);
        Pcm pcm = Synthesize(entry->recipe, 44100);
        EXPECT_GE(pcm.Peak(), 0.3 * 32767) << "too quiet";
        EXPECT_LT(pcm.Peak(), 32767) << "clips";
        EXPECT_GT(pcm.Rms(), 0.02) << "mostly silence";
    }
}

TEST_P(GameSound, RendersRealAudioOfASensibleLength) {
    const Expect& e = GetParam();
    const SoundEntry* entry = Content().Find(e.db, e.name);
    ASSERT_TRUE(entry) << e.db << "/" << e.name << " has no recipe";
    EXPECT_EQ(entry->recipe.loop, e.loop);
    EXPECT_GE(entry->length, e.minSeconds);
    EXPECT_LE(entry->length, e.maxSeconds);
    Pcm pcm = Synthesize(entry->recipe, 44100);
    EXPECT_NEAR(pcm.seconds(), entry->length, 1.0 / 44100 + 1e-9);  // the recording back-end's idea of it
    EXPECT_GE(pcm.Peak(), 0.3 * 32767) << "too quiet";
    EXPECT_LT(pcm.Peak(), 32767) << "clips";
    EXPECT_GT(pcm.Rms(), 0.02) << "mostly silence";
    if (e.loop) {
        // A loop must not click where it joins: the jump across the seam is like any other step.
        auto at = [&](size_t frame) { return int(pcm.samples[2 * frame]); };
        int seam = std::abs(at(0) - at(pcm.frames() - 1));
        EXPECT_LT(seam, 0.25 * 32767);
    }
}

INSTANTIATE_TEST_SUITE_P(Content, GameSound, ::testing::ValuesIn(kSounds), CaseName);

TEST(GameSounds, TheHubsTwoLayersShareTempoKeyAndLength) {
    const SoundEntry* a = Content().Find("BG", "bgm1");
    const SoundEntry* b = Content().Find("BG", "bgm2");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->recipe.tempo, b->recipe.tempo);
    EXPECT_EQ(a->recipe.key, b->recipe.key);
    EXPECT_FALSE(a->recipe.key.empty());
    EXPECT_EQ(a->recipe.bars, b->recipe.bars);
    EXPECT_EQ(a->recipe.beatsPerBar, b->recipe.beatsPerBar);
    EXPECT_EQ(Synthesize(a->recipe, 44100).frames(), Synthesize(b->recipe, 44100).frames());
}
