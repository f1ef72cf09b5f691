// Recipe parsing: errors name the bad key; a bad file in a folder is skipped with a warning while the
// others load; lengths are known without rendering.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/library.h"
#include "engine/audio/recipe.h"
#include "engine/core/log.h"

using engine::Log;
using engine::LogLevel;
using namespace engine::audio;
using nlohmann::json;

namespace {

// Checks the path from recipe text to a usable sound: note names become frequencies, note strings
// become timed notes, JSON becomes a recipe with a derived length, and a folder of files becomes a
// library. The parsers return an empty result and fill an error string on failure, so the tests
// look at both. The folder test marks the log with Log::Count() before loading, and WarningsSince
// then returns the warning texts from that mark on, in log order.
std::vector<std::string> WarningsSince(size_t since) {
    std::vector<std::string> out;
    for (auto& l : Log::Lines(since))
        if (l.level == LogLevel::Warning) out.push_back(l.text);
    return out;
}

}  // namespace

TEST(Recipe, NoteFrequencies) {
    struct Case { const char* name; double hz; };
    // Equal temperament around A4 = 440 Hz, each semitone a factor of 2^(1/12). C4 lies nine
    // semitones below, so 440 * 2^(-9/12) = 261.63.
    for (Case c : {Case{"A4", 440.0}, {"A5", 880.0}, {"C4", 261.63}, {"C#4", 277.18}, {"Bb3", 233.08}, {"E2", 82.41}}) {
        auto f = NoteFrequency(c.name);
        ASSERT_TRUE(f) << c.name;
        EXPECT_NEAR(*f, c.hz, 0.01) << c.name;
    }
    // A name is a letter from A to G, an optional accidental and one octave digit, in that order.
    // "A44" fails on its second digit and "C#" on its missing octave.
    for (const char* bad : {"", "H4", "A", "A44", "C#", "4A", "Cx4"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;

    std::string error;
    auto layer = ParseRecipe(json::parse(R"({"name":"n","layers":[{"note":"A5"}]})"), &error);
    ASSERT_TRUE(layer) << error;
    EXPECT_NEAR(layer->layers[0].source.freq, 880.0, 1e-3);
    EXPECT_FALSE(ParseRecipe(json::parse(R"({"name":"n","layers":[{"note":"A55"}]})"), &error));
    EXPECT_NE(error.find("layers[0].note"), std::string::npos) << error;
}

TEST(Recipe, NoteStringsGiveOnsetsChordsAndRests) {
    std::string error;
    // The second argument is the frequency that "x" stands for, "r" is a rest, "+" joins a chord
    // and "|" takes no time.
    auto notes = ParseNotes("C4/1 | E4+G4/0.5 r/1.5 x", 100.f, &error);
    ASSERT_TRUE(notes) << error;
    ASSERT_EQ(notes->size(), 4u);
    EXPECT_FLOAT_EQ((*notes)[1].beat, 1.f);
    EXPECT_EQ((*notes)[1].freqs.size(), 2u);
    EXPECT_TRUE((*notes)[2].freqs.empty());
    // Onsets add up the lengths before them: 1 for C4, 0.5 for the chord and 1.5 for the rest put
    // "x" at beat 3. The rest is kept as an entry without frequencies.
    EXPECT_FLOAT_EQ((*notes)[3].beat, 3.f);
    EXPECT_FLOAT_EQ((*notes)[3].beats, 1.f);  // default length
    EXPECT_FLOAT_EQ((*notes)[3].freqs[0], 100.f);
    // Zero or negative lengths are refused, and so is a string that yields no notes at all, such
    // as bars alone.
    for (const char* bad : {"C4/0", "C4/-1", "C4/abc", "Q4/1", "C4+/1", "", "| |"}) {
        EXPECT_FALSE(ParseNotes(bad, 100.f, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Recipe, ErrorsNameTheOffendingKey) {
    struct Case { const char* json; const char* expect; };
    // Each expected text is a fragment of the message, mostly the path to the key. The two size
    // limits differ: 50 s repeated 200 times at 1 s spacing lasts about 249 s and is too long,
    // while 30 s repeated at 0.1 s spacing lasts only about 50 s but adds up to 6000 s of layer
    // audio to render.
    const Case cases[] = {
        {R"([1,2])", "expected an object"},
        {R"({"layers":[{"wave":"sine"}]})", "name"},
        {R"({"name":"a"})", "at least one layer or track"},
        {R"({"name":"a","layers":[{"wave":"sin"}]})", "layers[0].wave"},
        {R"({"name":"a","layers":[{"wave":"sine","relase":1}]})", "layers[0].relase: unknown key"},
        {R"({"name":"a","layers":[{"freq":-5}]})", "layers[0].freq: must be between"},
        {R"({"name":"a","layers":[{"freq":"high"}]})", "layers[0].freq: expected a number"},
        {R"({"name":"a","layers":[{"envelope":{"sustain":2}}]})", "layers[0].envelope.sustain"},
        {R"({"name":"a","layers":[{"filter":{"type":"notch"}}]})", "layers[0].filter.type"},
        {R"({"name":"a","layers":[{"repeat":{"count":0}}]})", "layers[0].repeat.count"},
        {R"({"name":"a","tracks":[{"instrument":{}}]})", "tracks[0].notes: missing"},
        {R"({"name":"a","tracks":[{"notes":"C4/1 Z9/1"}]})", "tracks[0].notes: bad note \"Z9\""},
        {R"({"name":"a","tracks":[{"notes":"x/1","hit":"nope"}]})", "tracks[0].hit"},
        {R"({"name":"a","loop":true,"layers":[{}]})", "loop"},
        {R"({"name":"a","layers":[{"duration":50,"repeat":{"count":200,"every":1}}]})", "longer than 60 seconds"},
        {R"({"name":"a","seed":1.5,"layers":[{}]})", "seed: expected an integer"},
        {R"({"name":"a","layers":[{"duration":30,"repeat":{"count":200,"every":0.1}}]})", "too much to render"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto r = ParseRecipe(json::parse(c.json), &error);
        EXPECT_FALSE(r) << c.json;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(Recipe, CommentsAreAllowedAndLengthIsDerived) {
    std::string error;
    // Keys such as "_about" and "//" pass as comments, although other unknown keys are errors.
    auto r = ParseRecipe(json::parse(R"({"name":"a","_about":"x","//":"y",
        "layers":[{"duration":0.2,"start":0.1,"envelope":{"release":0.3},"repeat":{"count":3,"every":0.5}}]})"),
                         &error);
    ASSERT_TRUE(r) << error;
    // The third repeat starts two gaps after the first, so the sum is 0.1 + 1.0 + 0.2 + 0.3 = 1.6
    // s.
    EXPECT_NEAR(r->Length(), 0.1 + 2 * 0.5 + 0.2 + 0.3, 1e-6);

    auto music = ParseRecipe(json::parse(R"({"name":"m","loop":true,"tempo":120,"bars":4,"beatsPerBar":3,
        "tracks":[{"notes":"C4/1 D4/1"}]})"), &error);
    ASSERT_TRUE(music) << error;
    // At tempo 120 a beat lasts 0.5 s, so 4 bars of 3 beats make 6 s, though the two notes fill
    // only the first second.
    EXPECT_NEAR(music->Length(), 4 * 3 * 0.5, 1e-9);  // the loop length, not where the notes end

    auto melody = ParseRecipe(json::parse(R"({"name":"t","tempo":60,"tracks":[{"gate":0.5,
        "instrument":{"envelope":{"release":0.25}},"notes":"C4/1 r/1 D4/2"}]})"), &error);
    ASSERT_TRUE(melody) << error;
    // At tempo 60 a beat is 1 s. D4 starts at 2 s because the rest takes its beat, a gate of 0.5
    // holds it for 1 s of its 2, and the release ends it at 3.25 s.
    EXPECT_NEAR(melody->Length(), 2 + 2 * 0.5 + 0.25, 1e-6);  // last note's onset + held + release
}

TEST(Recipe, BadFilesAreSkippedWithAWarningOthersLoad) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("gt_audio_recipes_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Effects");
    fs::create_directories(dir / "BG");
    auto write = [&](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    write(dir / "Effects" / "a.json", R"({"name":"good one","layers":[{"duration":0.1}]})");
    write(dir / "Effects" / "b.json", R"({"name":"broken", "layers":[ )");
    write(dir / "Effects" / "c.json", R"({"name":"typo","layers":[{"durration":0.1}]})");
    write(dir / "Effects" / "d.json", R"({"name":"good one","layers":[{"duration":0.3}]})");  // duplicate
    write(dir / "Effects" / "notes.txt", "not a recipe");
    write(dir / "BG" / "m.json", R"({"name":"tune","loop":true,"bars":1,"tracks":[{"notes":"C4/4"}]})");

    size_t since = Log::Count();
    SoundLibrary lib({});
    // Only a.json and m.json count; the text file is passed over without a warning.
    EXPECT_EQ(lib.LoadFolder(dir.string()), 2);
    EXPECT_TRUE(lib.Find("Effects", "good one"));
    // The extra 0.05 s is the tail a layer gets when it sets no envelope. Had d.json won, the
    // length would be 0.35.
    EXPECT_NEAR(lib.Find("Effects", "good one")->length, 0.1 + 0.05, 1e-6);  // the first definition wins
    EXPECT_TRUE(lib.Find("BG", "tune"));
    EXPECT_FALSE(lib.Find("Effects", "broken"));
    EXPECT_FALSE(lib.Find("BG", "good one"));
    auto warnings = WarningsSince(since);
    ASSERT_EQ(warnings.size(), 3u);
    // The fixed order of warnings, like the win of a.json over d.json, relies on files being read
    // in name order, which a directory listing alone does not promise.
    EXPECT_NE(warnings[0].find("b.json: not valid JSON"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("c.json: layers[0].durration: unknown key"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("already defined"), std::string::npos) << warnings[2];
    EXPECT_EQ(lib.Databases(), (std::vector<std::string>{"BG", "Effects"}));
    fs::remove_all(dir);

    since = Log::Count();
    SoundLibrary none({});
    EXPECT_EQ(none.LoadFolder((dir / "missing").string()), 0);
    EXPECT_EQ(WarningsSince(since).size(), 1u);
}
