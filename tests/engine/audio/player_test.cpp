// The audio service with the recording output: what was played, what is playing (on frame time), loops,
// stop, stop all, unknown names, gains, and the runtime's frame hook.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/library.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

using namespace engine;
using nlohmann::json;

namespace {

// A library of a 0.5 s effect, a 0.05 s click and a 2 s looping tune.
std::shared_ptr<audio::SoundLibrary> SmallLibrary() {
    auto lib = std::make_shared<audio::SoundLibrary>(audio::SoundLibrary::Options{});
    lib->Add("Effects", json::parse(R"({"name":"bark","duration":0.5,"layers":[{"duration":0.3}]})"), "bark");
    lib->Add("Effects", json::parse(R"({"name":"tick","duration":0.05,"layers":[{"duration":0.01}]})"), "tick");
    lib->Add("BG", json::parse(R"({"name":"tune","loop":true,"tempo":120,"bars":1,"tracks":[{"notes":"C4/4"}]})"), "tune");
    return lib;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioConfig c;
        c.library = SmallLibrary();
        audio.Configure(c);
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) audio.Advance(dt);
    }
    std::vector<std::string> PlayingNames() const {
        std::vector<std::string> out;
        for (auto& p : audio.Playing()) out.push_back(p.db + "/" + p.name);
        return out;
    }
    Audio audio;
};

}  // namespace

TEST_F(AudioTest, RecordsEveryPlayInOrderAndPlaysForTheSoundsLength) {
    SoundController bark = audio.Play("Effects", "bark");
    audio.Play("BG", "tune");
    audio.Play("Effects", "bark");
    ASSERT_EQ(audio.played().size(), 3u);
    EXPECT_EQ(audio.played()[0].db, "Effects");
    EXPECT_EQ(audio.played()[0].name, "bark");
    EXPECT_EQ(audio.played()[1].name, "tune");
    EXPECT_TRUE(bark.IsPlaying());
    EXPECT_EQ(audio.outputName(), "recording");

    Frames(29);  // 0.483 s
    EXPECT_TRUE(bark.IsPlaying());
    Frames(1);   // 0.5 s
    EXPECT_FALSE(bark.IsPlaying());
    EXPECT_EQ(PlayingNames(), (std::vector<std::string>{"BG/tune"}));
    Frames(600);  // the loop goes on
    EXPECT_EQ(PlayingNames(), (std::vector<std::string>{"BG/tune"}));
    EXPECT_NEAR(audio.Playing()[0].elapsed, 630.0 / 60, 1e-6);
    EXPECT_TRUE(audio.Playing()[0].loop);
}

TEST_F(AudioTest, ASoundShorterThanAFrameIsStillPlayedAndRecorded) {
    SoundController tick = audio.Play("Effects", "tick");
    EXPECT_TRUE(tick.IsPlaying());  // until the frame ends
    Frames(1, 0.1);
    EXPECT_FALSE(tick.IsPlaying());
    EXPECT_EQ(audio.played().size(), 1u);
}

TEST_F(AudioTest, StopAndStopAll) {
    SoundController a = audio.Play("Effects", "bark");
    SoundController b = audio.Play("BG", "tune");
    SoundController aCopy = a;
    aCopy.Stop();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    a.Stop();  // twice is harmless
    SoundController c = audio.Play("Effects", "bark");
    audio.StopAll();
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_TRUE(audio.Playing().empty());
    EXPECT_EQ(audio.played().size(), 3u);  // stopping does not rewrite history
    // A controller from before StopAll does not touch a sound started after it.
    SoundController d = audio.Play("BG", "tune");
    b.Stop();
    EXPECT_TRUE(d.IsPlaying());
}

TEST_F(AudioTest, LoopCanBeSwitchedOnAndOff) {
    SoundController bark = audio.Play("Effects", "bark");
    EXPECT_FALSE(bark.loop());
    bark.SetLoop(true);
    EXPECT_TRUE(bark.loop());
    Frames(120);  // 2 s, four times its length
    EXPECT_TRUE(bark.IsPlaying());
    bark.SetLoop(false);  // at 2.0 s, exactly where a pass ends: it ends now
    EXPECT_FALSE(bark.IsPlaying());

    SoundController tune = audio.Play("BG", "tune");  // 2 s loop
    EXPECT_TRUE(tune.loop());
    Frames(150);  // 2.5 s: in the second pass
    tune.SetLoop(false);
    EXPECT_FALSE(tune.loop());
    Frames(89);  // 3.983 s
    EXPECT_TRUE(tune.IsPlaying());
    Frames(1);   // 4.0 s: the second pass is over
    EXPECT_FALSE(tune.IsPlaying());
    tune.SetLoop(true);  // a finished sound does not come back
    EXPECT_FALSE(tune.IsPlaying());
}

TEST_F(AudioTest, UnknownNamesWarnOnceAndGiveANullControllerThatIsSafe) {
    size_t since = Log::Count();
    SoundController a = audio.Play("Effects", "meow");
    SoundController b = audio.Play("Voices", "hello");
    audio.Play("Effects", "meow");
    EXPECT_TRUE(a.IsNull());
    EXPECT_FALSE(bool(b));
    a.Stop();
    a.SetLoop(true);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(a.loop());
    SoundController never;
    never.Stop();
    EXPECT_TRUE(audio.played().empty());
    auto lines = Log::Lines(since);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("unknown sound \"meow\" in \"Effects\""), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("unknown sound database \"Voices\""), std::string::npos) << lines[1].text;
}

TEST_F(AudioTest, GainsFollowTheMixerGroups) {
    audio.mixer().SetParameter("BG Volume", -80);
    audio.SetParameter("Effects Volume", -6.0206f);
    audio.Play("BG", "tune");
    audio.Play("Effects", "bark");
    EXPECT_EQ(audio.played()[0].gain, 0.f);  // muted music still "plays", silently
    EXPECT_NEAR(audio.played()[1].gain, 0.5f, 1e-4);
    audio.SetParameter("BG Volume", 0);
    EXPECT_EQ(audio.Playing()[0].gain, 1.f);  // what plays follows the mixer at once
    EXPECT_EQ(audio.played()[0].gain, 0.f);   // the record keeps the start gain
    EXPECT_EQ(audio.GetParameter("Effects Volume"), -6.0206f);
}

TEST(Audio, ControllersOutliveTheService) {
    SoundController c;
    {
        Audio audio;
        AudioConfig cfg;
        cfg.library = SmallLibrary();
        audio.Configure(cfg);
        c = audio.Play("BG", "tune");
        EXPECT_TRUE(c.IsPlaying());
    }
    EXPECT_FALSE(c.IsPlaying());
    c.Stop();
    c.SetLoop(false);
}

TEST(Audio, UnconfiguredServiceKnowsNoSounds) {
    Audio audio;
    EXPECT_TRUE(audio.Play("BG", "bgm1").IsNull());
    EXPECT_EQ(audio.outputName(), "recording");
    EXPECT_EQ(audio.mixer().parameters().size(), 2u);
}

TEST(Audio, HistorySurvivesAReconfigurationOrASecondService) {
    auto history = std::make_shared<SoundHistory>();
    auto lib = SmallLibrary();
    {
        Audio first;
        first.Configure({.library = lib, .history = history});
        first.Play("Effects", "bark");
        first.mixer().SetParameter("BG Volume", -80);
        SoundController old = first.Play("BG", "tune");
        first.Configure({.library = lib});  // same history kept, what played stops, mixer kept
        EXPECT_FALSE(old.IsPlaying());
        EXPECT_EQ(first.GetParameter("BG Volume"), -80.f);
        first.Play("Effects", "bark");
    }
    Audio second;  // e.g. after automation's restart: a fresh process state, the same list
    second.Configure({.library = lib, .history = history});
    second.Play("BG", "tune");
    ASSERT_EQ(history->played.size(), 4u);
    EXPECT_EQ(second.played().back().name, "tune");
    EXPECT_EQ(second.GetParameter("BG Volume"), 0.f);
}

TEST(Audio, TheRuntimeMovesSoundTimeOnEachFrame) {
    Runtime runtime;
    Audio& audio = runtime.Get<Audio>();
    audio.Configure({.library = SmallLibrary()});
    SoundController bark = audio.Play("Effects", "bark");
    for (int i = 0; i < 29; ++i) runtime.Frame();
    EXPECT_TRUE(bark.IsPlaying());
    runtime.Frame();
    EXPECT_FALSE(bark.IsPlaying());
    runtime.Frame(0.5f);
    EXPECT_NEAR(audio.time(), 30.0 / 60 + 0.5, 1e-5);
}
