// The synthesizer: renders a recipe to 16-bit stereo PCM.
//
// Deterministic: the same recipe, sample rate and build give the same samples (noise and jitter come
// from a generator seeded by the recipe, never from the clock). Looping recipes are rendered to exactly
// their loop length with the release tails that run past the end folded back onto the start, so the loop
// joins without a click. Thread-safe: it touches nothing but its arguments, so workers may run it.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/audio/recipe.h"

namespace engine::audio {

// Interleaved stereo, 16-bit signed, native endianness (what SDL_mixer's AUDIO_S16SYS expects).
struct Pcm {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;

    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    double seconds() const { return sampleRate ? double(frames()) / sampleRate : 0; }
    int16_t Peak() const;   // largest absolute sample
    double Rms() const;     // 0..1
};

// Bumped whenever the synthesizer's output for a given recipe changes, so cached PCM is re-rendered.
inline constexpr int kSynthVersion = 2;

// Returns an empty Pcm (no samples) if `cancel` becomes true midway.
Pcm Synthesize(const Recipe& recipe, int sampleRate, const std::atomic<bool>* cancel = nullptr);

}  // namespace engine::audio
