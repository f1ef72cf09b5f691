// The synthesizer: determinism, the waves and filters it promises, envelopes, seamless loops.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/dsp.h"
#include "engine/audio/synth.h"

using namespace engine::audio;
using nlohmann::json;

namespace {

// A recipe the parser refuses records a test failure and comes back as a default Recipe, so
// callers can use the result without a check. Text that is not JSON at all makes json::parse throw
// before ParseRecipe is reached.
Recipe Parse(const char* text) {
    std::string error;
    auto r = ParseRecipe(json::parse(text), &error);
    EXPECT_TRUE(r) << error;
    return r ? *r : Recipe{};
}

// Samples are interleaved left, right, so the left channel sits at the even indexes. Dividing by
// 32768 maps -32768 to -1 and 32767 to just under 1.
std::vector<float> Left(const Pcm& pcm) {
    std::vector<float> out(pcm.frames());
    for (size_t i = 0; i < out.size(); ++i) out[i] = pcm.samples[2 * i] / 32768.f;
    return out;
}

// Upward zero crossings per second: the pitch of a plain periodic wave.
double Pitch(const std::vector<float>& x, int sr, size_t from, size_t to) {
    // A plain wave rises through zero once per period. Over frames 1000 to 20000 at 44100 Hz, a
    // 440 Hz wave gives about 190 crossings, and one crossing more or less moves the result by
    // about 2.3 Hz. Shorter windows are coarser: 4410 frames resolve only 10 Hz.
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (x[i - 1] < 0 && x[i] >= 0) ++crossings;
    return crossings * double(sr) / double(to - from);
}

// The range must not be empty, because its length is the divisor.
double Rms(const std::vector<float>& x, size_t from, size_t to) {
    double s = 0;
    for (size_t i = from; i < to; ++i) s += double(x[i]) * x[i];
    return std::sqrt(s / double(to - from));
}

}  // namespace

TEST(Synth, SameRecipeSameSamplesAndTheSeedMatters) {
    const char* text = R"({"name":"n","seed":4,"layers":[{"wave":"noise","duration":0.2,
        "filter":{"type":"bandpass","freq":900,"freqEnd":3000},"repeat":{"count":3,"every":0.1,"jitter":0.05}}]})";
    Pcm a = Synthesize(Parse(text), 44100);
    Pcm b = Synthesize(Parse(text), 44100);
    // Two empty buffers would compare equal, so this must hold before the comparison proves
    // anything.
    ASSERT_FALSE(a.samples.empty());
    EXPECT_EQ(a.samples, b.samples);
    Recipe other = Parse(text);
    other.seed = 5;
    EXPECT_NE(Synthesize(other, 44100).samples, a.samples);
}

TEST(Synth, WavesHaveThePitchAsked) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        std::string text = std::string(R"({"name":"w","layers":[{"wave":")") + wave +
                           R"(","freq":440,"duration":0.5,"envelope":{"attack":0,"decay":0,"sustain":1,"release":0}}]})";
        // The envelope has no attack, decay or release and full sustain, so the level is flat over
        // the 22050 frames of the note and the window measures the wave alone.
        Pcm pcm = Synthesize(Parse(text.c_str()), 44100);
        auto x = Left(pcm);
        EXPECT_NEAR(Pitch(x, 44100, 1000, 20000), 440.0, 5.0) << wave;
        EXPECT_GT(Rms(x, 1000, 20000), 0.1) << wave;
    }
}

TEST(Synth, GlideAndPitchDropMoveThePitch) {
    Pcm glide = Synthesize(Parse(R"({"name":"g","layers":[{"freq":200,"freqEnd":800,"duration":1,
        "envelope":{"attack":0,"decay":0,"sustain":1,"release":0}}]})"), 44100);
    auto x = Left(glide);
    // The windows are the first and last tenth of the one-second glide. Each resolves 10 Hz, so
    // the bounds leave room around the 200 and 800 Hz ends.
    EXPECT_LT(Pitch(x, 44100, 0, 4410), 260);
    EXPECT_GT(Pitch(x, 44100, 39690, 44100), 700);

    Pcm drop = Synthesize(Parse(R"({"name":"k","layers":[{"freq":100,"pitchDrop":24,"dropTime":0.2,"duration":0.6,
        "envelope":{"attack":0,"decay":0,"sustain":1,"release":0}}]})"), 44100);
    auto y = Left(drop);
    // A drop of 24 semitones starts the 100 Hz note near 400 Hz. The first window covers 50 ms of
    // the 200 ms fall, while the second starts at 0.3 s, after the fall is over.
    EXPECT_GT(Pitch(y, 44100, 0, 2205), 250);          // starts about two octaves up
    EXPECT_NEAR(Pitch(y, 44100, 13230, 26460), 100, 8);  // settles on the note
}

TEST(Synth, FiltersShapeTheSpectrum) {
    // The filter text is spliced in right after the envelope object, so a non-empty argument must
    // begin with a comma. The result pairs the level of the signal with the level of its first
    // difference.
    auto rmsOf = [](const char* filter) {
        std::string text = std::string(R"({"name":"f","layers":[{"wave":"noise","duration":0.5,
            "envelope":{"attack":0,"decay":0,"sustain":1,"release":0})") + filter + "}]}";
        auto x = Left(Synthesize(Parse(text.c_str()), 44100));
        // High band energy: first difference emphasises high frequencies.
        std::vector<float> d(x.size());
        for (size_t i = 1; i < x.size(); ++i) d[i] = x[i] - x[i - 1];
        return std::pair{Rms(x, 1000, x.size()), Rms(d, 1000, d.size())};
    };
    auto [raw, rawHigh] = rmsOf("");
    auto [lp, lpHigh] = rmsOf(R"(,"filter":{"type":"lowpass","freq":500})");
    auto [lp1, lp1High] = rmsOf(R"(,"filter":{"type":"lowpass1","freq":500})");
    auto [hp, hpHigh] = rmsOf(R"(,"filter":{"type":"highpass","freq":8000})");
    auto [bp, bpHigh] = rmsOf(R"(,"filter":{"type":"bandpass","freq":1000,"q":4})");
    // The high band is divided by the total level, so a filter that merely makes everything
    // quieter does not pass. The bandpass is judged by its total level instead, since a narrow
    // band must remove much of the noise.
    EXPECT_LT(lpHigh / lp, 0.2 * rawHigh / raw);
    EXPECT_LT(lp1High / lp1, 0.5 * rawHigh / raw);
    EXPECT_GT(hpHigh / hp, rawHigh / raw);
    EXPECT_LT(bp, 0.5 * raw);
}

TEST(Synth, EnvelopeFollowsAttackDecaySustainRelease) {
    // The fields are attack, decay, sustain and release. At 1.1 s, halfway through the release,
    // the level is 0.125 and not 0.25, so the release is curved: 0.5 times 0.5 squared. The last
    // case lets go at 0.05 s, in mid-attack, and the release must start from the 0.5 reached
    // there.
    Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case { double t, held, level; };
    for (Case c : {Case{0, 1, 0}, {0.05, 1, 0.5}, {0.1, 1, 1}, {0.2, 1, 0.5}, {0.6, 1, 0.5}, {1.0, 1, 0.5},
                   {1.1, 1, 0.125}, {1.2, 1, 0}, {5, 1, 0}, {0.05, 0.05, 0.5}}) {
        EXPECT_NEAR(engine::audio::dsp::EnvelopeLevel(e, c.t, c.held), c.level, 1e-6) << c.t << " held " << c.held;
    }
}

TEST(Synth, LoopsHaveExactLengthAndTheirTailsWrapToTheStart) {
    // One note in the last beat with a long release: in a loop, its tail must be heard at the start.
    Recipe r = Parse(R"({"name":"l","loop":true,"tempo":120,"bars":1,"beatsPerBar":4,"tracks":[
        {"instrument":{"envelope":{"attack":0.001,"decay":0,"sustain":1,"release":0.4}},"gate":1,"notes":"r/3 A4/1"}]})");
    Pcm pcm = Synthesize(r, 44100);
    // At 120 beats a minute a beat lasts 0.5 s, so four beats make 2 s. The note sounds from 1.5 s
    // to 2 s, and its 0.4 s release lands on the first 0.4 s of the loop.
    EXPECT_EQ(pcm.frames(), size_t(2.0 * 44100));
    auto x = Left(pcm);
    EXPECT_GT(Rms(x, 0, 2205), 0.05);     // the wrapped release
    EXPECT_LT(Rms(x, 22050, 44100), 1e-4); // silence in the second beat
    // The same recipe as a one-shot ends where its release ends, with no wrap.
    r.loop = false;
    // With no bar count the length comes from the notes: 1.5 s of rest, 0.5 s of note and 0.4 s of
    // release.
    r.bars = 0;
    Pcm once = Synthesize(r, 44100);
    EXPECT_NEAR(once.seconds(), 1.5 + 0.5 + 0.4, 1e-3);
    EXPECT_LT(Rms(Left(once), 0, 2205), 1e-4);
}

TEST(Synth, NormalizeSetsThePeakAndGainTrims) {
    Recipe r = Parse(R"({"name":"p","normalize":0.5,"gain":0.5,"layers":[{"freq":300,"duration":0.2,"gain":3}]})");
    Pcm pcm = Synthesize(r, 48000);
    EXPECT_EQ(pcm.sampleRate, 48000);
    // The peak is first brought to 0.5 and then halved by the recipe's gain, whatever the layer's
    // own gain of 3 did before.
    EXPECT_NEAR(pcm.Peak() / 32767.0, 0.25, 0.01);
    // Zero switches the peak setting off, so the layer's gain reaches the output.
    r.normalize = 0;
    r.gain = 1;
    EXPECT_EQ(Synthesize(r, 48000).Peak(), 32767);  // gain 3 clips at full scale instead of wrapping
}

TEST(Synth, CancelStopsEarly) {
    // The flag is already set when synthesis begins, and a cancelled run returns no samples rather
    // than a partial buffer.
    std::atomic<bool> cancel{true};
    Recipe r = Parse(R"({"name":"c","layers":[{"duration":5}]})");
    EXPECT_TRUE(Synthesize(r, 44100, &cancel).samples.empty());
}
