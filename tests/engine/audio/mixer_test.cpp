// Mixer parameters and the decibel mapping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

using engine::AudioMixer;
using engine::DecibelsToGain;
using engine::Log;

// Pins down how a volume set by name in decibels becomes a linear group gain. A mixer holds one
// parameter per volume, and a successful set changes the matching group's gain and calls onChange
// with group and gain. Unknown names and NaN are refused and leave stored values alone.
TEST(Mixer, DecibelsMapToGain) {
    struct Case { float dB, gain; };
    // Gain is 10^(dB/20), so -20 gives 10^-1 = 0.1. The ends are special: -80 and below is
    // silence, 40 gives the same 10 as 20, and NaN gives 0.
    for (Case c : {Case{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-79.9f, 1.0116e-4f}, {-80, 0}, {-200, 0},
                   {6.0206f, 2}, {20, 10}, {40, 10}, {NAN, 0}}) {
        EXPECT_NEAR(DecibelsToGain(c.dB), c.gain, 1e-4) << c.dB;
    }
}

TEST(Mixer, ExposesTheTwoVolumesAtFullByDefault) {
    AudioMixer m;
    ASSERT_EQ(m.parameters().size(), 2u);
    EXPECT_EQ(m.parameters()[0].name, "BG Volume");
    EXPECT_EQ(m.parameters()[1].name, "Effects Volume");
    EXPECT_EQ(m.GetParameter("BG Volume"), 0.f);
    EXPECT_EQ(m.GetParameter("Effects Volume"), 0.f);
    EXPECT_EQ(m.GroupOf("BG"), "BG");
    EXPECT_EQ(m.GroupOf("Effects"), "Effects");
    // A name with no group of its own falls back to Effects.
    EXPECT_EQ(m.GroupOf("Voices"), "Effects");
}

TEST(Mixer, SetAndGetByNameDriveTheGroupGain) {
    AudioMixer m;
    std::vector<std::pair<std::string, float>> changes;
    m.onChange = [&](const std::string& g, float gain) { changes.emplace_back(g, gain); };

    EXPECT_TRUE(m.SetParameter("BG Volume", -80));
    EXPECT_EQ(m.GroupGain("BG"), 0.f);
    EXPECT_EQ(m.GroupGain("Effects"), 1.f);
    EXPECT_TRUE(m.SetParameter("Effects Volume", -20));
    EXPECT_NEAR(m.GroupGain("Effects"), 0.1f, 1e-6);
    float dB = 99;
    EXPECT_TRUE(m.GetParameter("Effects Volume", dB));
    EXPECT_EQ(dB, -20.f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], (std::pair<std::string, float>{"BG", 0.f}));

    // Out of range values are held to the range; what is read back is what applies.
    EXPECT_TRUE(m.SetParameter("BG Volume", -300));
    EXPECT_EQ(m.GetParameter("BG Volume"), -80.f);
    EXPECT_TRUE(m.SetParameter("BG Volume", 50));
    EXPECT_EQ(m.GetParameter("BG Volume"), 20.f);
}

TEST(Mixer, UnknownNamesAndNaNWarnAndChangeNothing) {
    AudioMixer m;
    size_t since = Log::Count();
    EXPECT_FALSE(m.SetParameter("Music Volume", -10));
    EXPECT_FALSE(m.SetParameter("BG Volume", NAN));
    EXPECT_EQ(m.GetParameter("BG Volume"), 0.f);
    EXPECT_FALSE(m.GetParameter("Music Volume"));
    float untouched = 7;
    EXPECT_FALSE(m.GetParameter("Music Volume", untouched));
    EXPECT_EQ(untouched, 7.f);
    auto lines = Log::Lines(since);
    // Four calls above fail but two lines are logged, so not every failure adds one. The first
    // must name the unknown parameter.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("Music Volume"), std::string::npos);
}
