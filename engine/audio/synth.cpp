// Rendering: every layer repeat and every note is one "voice" (source x envelope, optionally filtered)
// added into a float stereo mix; tracks are summed mono first so one filter shapes the whole part.
// The mix is then trimmed (gain, normalize), folded for loops and quantized to 16 bits.
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/dsp.h"

namespace engine::audio {
namespace {

struct Mix {
    std::vector<float> left, right;
    size_t size() const { return left.size(); }
};

// Renders one voice (mono) of a source held for `held` seconds at `freq` (gliding to `freqEnd`).
std::vector<float> RenderVoice(const Source& s, double freq, double freqEnd, double held, float gain,
                               uint64_t seed, double sr, bool filtered) {
    double total = held + s.envelope.release;
    size_t n = size_t(std::ceil(total * sr));
    std::vector<float> out(n);
    dsp::Oscillator osc(s.wave, s.duty, seed);
    // An exponential glide is a constant ratio per sample over the held part.
    double step = 1.0;
    if (freqEnd > 0 && held > 0) step = std::pow(freqEnd / freq, 1.0 / (held * sr));
    double f = freq;
    // The slow modulations (pitch drop, vibrato, tremolo) are evaluated every kBlock samples: far
    // faster than any of them moves, and it keeps exp2/sin/cos out of the per-sample path.
    constexpr size_t kBlock = 8;
    double pitchMod = 1.0, levelMod = 1.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sr;
        if (i % kBlock == 0) {
            pitchMod = 1.0;
            if (s.pitchDrop != 0 && t < s.dropTime) pitchMod *= std::exp2(s.pitchDrop * (1.0 - t / s.dropTime) / 12.0);
            if (s.vibrato.depth > 0) pitchMod *= std::exp2(s.vibrato.depth * std::sin(dsp::kTwoPi * s.vibrato.rate * t) / 12.0);
            levelMod = 1.0;
            if (s.tremolo.depth > 0)
                levelMod = 1.0 - s.tremolo.depth * 0.5 * (1.0 - std::cos(dsp::kTwoPi * s.tremolo.rate * t));
        }
        float v = osc.Next(f * pitchMod, sr);
        float level = dsp::EnvelopeLevel(s.envelope, t, held) * float(levelMod);
        out[i] = v * level * gain;
        if (t < held) f *= step;
    }
    if (filtered && s.filter.type != FilterType::None) dsp::FilterState(s.filter, sr).Run(out.data(), n);
    return out;
}

// Constant-power pan: the centre sits at -3 dB on each side, so a sweep across keeps its loudness.
void AddPanned(Mix& mix, const std::vector<float>& voice, size_t at, float pan) {
    double angle = (double(pan) + 1.0) * 0.25 * 3.141592653589793;
    float l = float(std::cos(angle) * 1.41421356), r = float(std::sin(angle) * 1.41421356);
    size_t n = std::min(voice.size(), at < mix.size() ? mix.size() - at : 0);
    for (size_t i = 0; i < n; ++i) {
        mix.left[at + i] += voice[i] * l;
        mix.right[at + i] += voice[i] * r;
    }
}

uint64_t Mix64(uint64_t a, uint64_t b) { return (a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2))) * 0xff51afd7ed558ccdull; }

// How far the last tail reaches past the loop end (loops only).
double TailBeyond(const Recipe& r, double length) {
    double end = length;
    for (const Layer& l : r.layers) {
        double last = l.start + double(l.repeat.count - 1) * l.repeat.every + l.repeat.jitter;
        end = std::max(end, last + l.duration + l.source.envelope.release);
    }
    double spb = r.SecondsPerBeat();
    for (const Track& t : r.tracks) {
        // Notes start before the loop end (later ones are skipped), so a tail reaches at most one held
        // note plus its release past it.
        double longest = 0;
        for (const Note& n : t.notes) longest = std::max(longest, double(n.beats * t.gate) * spb);
        end = std::max(end, length + longest + t.instrument.envelope.release);
    }
    return end - length;
}

}  // namespace

int16_t Pcm::Peak() const {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return int16_t(std::min(peak, 32767));
}

double Pcm::Rms() const {
    if (samples.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples) sum += double(s) * s;
    return std::sqrt(sum / double(samples.size())) / 32768.0;
}

Pcm Synthesize(const Recipe& recipe, int sampleRate, const std::atomic<bool>* cancel) {
    const double sr = sampleRate;
    const double length = recipe.Length();
    const size_t frames = std::max<size_t>(1, size_t(std::llround(length * sr)));
    const size_t renderFrames = recipe.loop ? frames + size_t(std::ceil(TailBeyond(recipe, length) * sr)) : frames;
    auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };

    Mix mix{std::vector<float>(renderFrames), std::vector<float>(renderFrames)};
    const uint64_t seed = recipe.seed;

    for (size_t li = 0; li < recipe.layers.size(); ++li) {
        const Layer& layer = recipe.layers[li];
        dsp::Rng rng(Mix64(seed, 1000 + li));
        for (int k = 0; k < layer.repeat.count; ++k) {
            if (cancelled()) return {};
            double onset = layer.start + k * layer.repeat.every + rng.Range(0, layer.repeat.jitter);
            double pitch = std::exp2(rng.Range(-layer.repeat.pitchJitter, layer.repeat.pitchJitter) / 12.0);
            float gain = layer.source.gain * float(1.0 - rng.Range(0, layer.repeat.gainJitter));
            const Source& s = layer.source;
            auto voice = RenderVoice(s, s.freq * pitch, s.freqEnd * pitch, layer.duration, gain,
                                     Mix64(seed, (li << 16) + k), sr, true);
            AddPanned(mix, voice, size_t(std::llround(onset * sr)), s.pan);
        }
    }

    const double spb = recipe.SecondsPerBeat();
    const double loopBeats = recipe.bars > 0 ? double(recipe.bars) * recipe.beatsPerBar : 0;
    for (size_t ti = 0; ti < recipe.tracks.size(); ++ti) {
        const Track& track = recipe.tracks[ti];
        std::vector<float> bus(renderFrames);
        int passes = 1;
        if (recipe.loop && track.repeat && loopBeats > 0 && track.patternBeats > 0)
            passes = int(std::ceil(loopBeats / track.patternBeats - 1e-9));
        int noteIndex = 0;
        for (int pass = 0; pass < passes; ++pass) {
            for (const Note& note : track.notes) {
                ++noteIndex;
                if (note.freqs.empty()) continue;
                double beat = pass * double(track.patternBeats) + note.beat;
                if (loopBeats > 0 && beat >= loopBeats - 1e-9) continue;
                if (cancelled()) return {};
                double held = note.beats * track.gate * spb;
                size_t at = size_t(std::llround(beat * spb * sr));
                for (size_t c = 0; c < note.freqs.size(); ++c) {
                    auto voice = RenderVoice(track.instrument, note.freqs[c], 0, held, track.instrument.gain,
                                             Mix64(seed, (ti << 24) + (uint64_t(noteIndex) << 4) + c), sr, false);
                    size_t n = std::min(voice.size(), at < bus.size() ? bus.size() - at : 0);
                    for (size_t i = 0; i < n; ++i) bus[at + i] += voice[i];
                }
            }
        }
        dsp::FilterState(track.instrument.filter, sr).Run(bus.data(), bus.size());
        AddPanned(mix, bus, 0, track.instrument.pan);
    }

    // Loops: what rang on past the end belongs at the start of the next pass.
    if (recipe.loop) {
        for (size_t i = frames; i < renderFrames; ++i) {
            mix.left[i % frames] += mix.left[i];
            mix.right[i % frames] += mix.right[i];
        }
        mix.left.resize(frames);
        mix.right.resize(frames);
    }

    float peak = 0;
    for (size_t i = 0; i < mix.size(); ++i) peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
    float scale = recipe.gain;
    if (recipe.normalize > 0 && peak > 0) scale = recipe.normalize / peak * recipe.gain;

    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 2;
    pcm.samples.resize(mix.size() * 2);
    for (size_t i = 0; i < mix.size(); ++i) {
        pcm.samples[2 * i] = int16_t(std::lround(std::clamp(mix.left[i] * scale, -1.f, 1.f) * 32767.f));
        pcm.samples[2 * i + 1] = int16_t(std::lround(std::clamp(mix.right[i] * scale, -1.f, 1.f) * 32767.f));
    }
    return pcm;
}

}  // namespace engine::audio
