// Small signal-processing parts of the synthesizer: a seeded random source, oscillators with band-limited
// edges, pink noise, an ADSR envelope and one-pole / biquad filters. Header-only and private to
// engine/audio: they are tiny and the synthesizer's inner loop wants them inlined.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/recipe.h"

namespace engine::audio::dsp {

inline constexpr double kTwoPi = 6.283185307179586;

// SplitMix64: tiny, fast, and the same sequence on every platform (std:: distributions are not).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    float Bipolar() { return float(Unit() * 2.0 - 1.0); }                          // [-1, 1)

private:
    uint64_t state_;
};

// PolyBLEP smooths the jump of a square or saw wave over one sample, which removes most of the aliasing
// whistle that naive waves make at the high pitches of chimes and sparkles.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One oscillator; `phase` in [0, 1). Noise waves use the random source instead of the phase.
class Oscillator {
public:
    Oscillator(Wave wave, float duty, uint64_t seed) : wave_(wave), duty_(duty), rng_(seed) {}

    float Next(double freq, double sampleRate) {
        double dt = std::min(freq / sampleRate, 0.5);
        double p = phase_;
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        switch (wave_) {
            case Wave::Sine: return float(std::sin(kTwoPi * p));
            case Wave::Saw: return float(2.0 * p - 1.0 - PolyBlep(p, dt));
            case Wave::Square: {
                double v = p < duty_ ? 1.0 : -1.0;
                v += PolyBlep(p, dt);
                double q = p - duty_;
                if (q < 0) q += 1.0;
                v -= PolyBlep(q, dt);
                // A pulse that is not half and half has a DC offset; without removing it every note
                // starts and ends with a low thump.
                return float(v - (2.0 * duty_ - 1.0));
            }
            case Wave::Triangle: return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
            case Wave::WhiteNoise: return rng_.Bipolar();
            case Wave::PinkNoise: return Pink(rng_.Bipolar());
        }
        return 0.f;
    }

private:
    // A three-pole approximation of a -3 dB/octave slope: good enough for water and brushes.
    float Pink(float white) {
        b0_ = 0.99765f * b0_ + white * 0.0990460f;
        b1_ = 0.96300f * b1_ + white * 0.2965164f;
        b2_ = 0.57000f * b2_ + white * 1.0526913f;
        return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.22f;
    }

    Wave wave_;
    double duty_;
    double phase_ = 0;
    Rng rng_;
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

// ADSR level at time t of a note held for `held` seconds. Curved decay and release sound less mechanical
// than straight lines.
inline float EnvelopeLevel(const Envelope& e, double t, double held) {
    auto holdLevel = [&](double u) -> double {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0;
        double d = u - e.attack;
        if (d < e.decay) {
            double x = 1.0 - d / e.decay;
            return e.sustain + (1.0 - e.sustain) * x * x;
        }
        return e.sustain;
    };
    if (t < held) return float(holdLevel(t));
    double r = t - held;
    if (r >= e.release) return 0.f;
    double x = 1.0 - r / e.release;
    return float(holdLevel(held) * x * x);
}

// One filter of any FilterType. Biquads follow the well-known cookbook formulas; the coefficients are
// recomputed every few samples while the cutoff glides.
class FilterState {
public:
    FilterState(const Filter& f, double sampleRate) : f_(f), sr_(sampleRate) { SetCutoff(f.freq); }

    void SetCutoff(double freq) {
        freq = std::clamp(freq, 10.0, sr_ * 0.45);
        double w0 = kTwoPi * freq / sr_;
        if (f_.type == FilterType::LowPass1 || f_.type == FilterType::HighPass1) {
            a_ = 1.0 - std::exp(-w0);
            return;
        }
        double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * f_.q);
        double a0 = 1.0 + alpha;
        switch (f_.type) {
            case FilterType::LowPass:
                b0_ = (1.0 - c) / 2.0; b1_ = 1.0 - c; b2_ = b0_;
                break;
            case FilterType::HighPass:
                b0_ = (1.0 + c) / 2.0; b1_ = -(1.0 + c); b2_ = b0_;
                break;
            case FilterType::BandPass:
                b0_ = alpha; b1_ = 0; b2_ = -alpha;
                break;
            default:
                b0_ = 1; b1_ = b2_ = 0;
                break;
        }
        b0_ /= a0; b1_ /= a0; b2_ /= a0;
        a1_ = -2.0 * c / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    float Process(float x) {
        switch (f_.type) {
            case FilterType::None: return x;
            case FilterType::LowPass1: y_ += a_ * (x - y_); return float(y_);
            case FilterType::HighPass1: y_ += a_ * (x - y_); return float(x - y_);
            default: {
                double y = b0_ * x + z1_;
                z1_ = b1_ * x - a1_ * y + z2_;
                z2_ = b2_ * x - a2_ * y;
                return float(y);
            }
        }
    }

    // Filters `n` samples in place; the cutoff glides from freq to freqEnd (if set) across them.
    void Run(float* buf, size_t n) {
        if (f_.type == FilterType::None || n == 0) return;
        bool glide = f_.freqEnd > 0 && f_.freqEnd != f_.freq;
        double ratio = glide ? std::log(double(f_.freqEnd) / f_.freq) : 0.0;
        constexpr size_t kBlock = 16;
        for (size_t i = 0; i < n; ++i) {
            if (glide && i % kBlock == 0) SetCutoff(f_.freq * std::exp(ratio * double(i) / double(n)));
            buf[i] = Process(buf[i]);
        }
    }

private:
    Filter f_;
    double sr_;
    double a_ = 0, y_ = 0;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

}  // namespace engine::audio::dsp
