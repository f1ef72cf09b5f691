// Sound recipes: the short descriptions in content/sounds/ that the synthesizer turns into PCM.
//
// A recipe is plain data: layers (one-shot sources with an envelope, an optional filter and repeats) and
// tracks (note sequences played by an instrument at a tempo). Its length is known without synthesizing
// anything, so the recording back-end can tell how long a sound plays before (or without) its PCM.
// The JSON format is documented in engine/audio/README.md; ParseRecipe reports the first problem it finds
// with the path of the offending key, so a bad file names its fault in the log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::audio {

enum class Wave { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise };

// Attack, decay and release in seconds; sustain is a level (0..1) held until the note is let go.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 1.f;
    float release = 0.05f;
};

enum class FilterType { None, LowPass1, HighPass1, LowPass, HighPass, BandPass };

// `freq` is the cutoff (or centre) in Hz; with `freqEnd` > 0 it glides there exponentially over the sound.
struct Filter {
    FilterType type = FilterType::None;
    float freq = 1000.f;
    float freqEnd = 0.f;
    float q = 0.707f;
};

// A periodic wobble: vibrato in semitones, tremolo as a fraction of the level.
struct Wobble {
    float rate = 0.f;
    float depth = 0.f;
};

// What makes the sound: a wave (or noise) with its pitch path, envelope, filter and level.
struct Source {
    Wave wave = Wave::Sine;
    float freq = 440.f;      // layers: the start pitch; tracks: ignored (the notes give the pitch)
    float freqEnd = 0.f;     // layers: glide to this pitch over the layer (exponential); 0 = steady
    float pitchDrop = 0.f;   // semitones above the pitch at the onset, falling to 0 over dropTime (kicks, plucks)
    float dropTime = 0.05f;
    float duty = 0.5f;       // square waves
    Envelope envelope;
    Filter filter;
    Wobble vibrato;
    Wobble tremolo;
    float gain = 1.f;
    float pan = 0.f;         // -1 left .. 1 right
};

// Repeats of a layer: `count` copies `every` seconds apart, each shifted by up to `jitter` seconds and
// up to `pitchJitter` semitones (up or down) and scaled by up to `gainJitter`, from the recipe's seed.
struct Repeat {
    int count = 1;
    float every = 0.f;
    float jitter = 0.f;
    float pitchJitter = 0.f;
    float gainJitter = 0.f;
};

struct Layer {
    Source source;
    float start = 0.f;
    float duration = 0.1f;   // how long the source is held before its release
    Repeat repeat;
};

struct Note {
    float beat = 0.f;                // onset in beats from the track's start
    float beats = 1.f;               // length in beats
    std::vector<float> freqs;        // one pitch, or a chord; empty = rest
};

struct Track {
    Source instrument;
    std::vector<Note> notes;
    float gate = 0.9f;               // fraction of a note's length it is held before the release
    float patternBeats = 0.f;        // total beats of one pass of the notes
    bool repeat = true;              // in a looping recipe, repeat the pattern to fill the loop
};

struct Recipe {
    std::string name;
    float gain = 1.f;
    float normalize = 0.f;           // > 0: scale so the peak is this (0..1)
    uint32_t seed = 1;
    bool loop = false;               // played looping by default (music)
    float tempo = 120.f;             // beats per minute for tracks
    int bars = 0;                    // > 0: a loop of bars x beatsPerBar beats
    int beatsPerBar = 4;
    std::string key;                 // informative ("C major"); layers of one piece share it
    float duration = 0.f;            // explicit length in seconds (0: derived)
    std::vector<Layer> layers;
    std::vector<Track> tracks;

    // The sound's length in seconds: the loop length for looping recipes, else where the last tail ends.
    double Length() const;
    double SecondsPerBeat() const { return 60.0 / tempo; }
};

// Parses one recipe. On failure returns nullopt and sets *error to "<key path>: <what is wrong>".
std::optional<Recipe> ParseRecipe(const nlohmann::json& j, std::string* error);

// "C4", "F#5", "Bb3" -> Hz (A4 = 440). nullopt for anything else.
std::optional<float> NoteFrequency(const std::string& name);

// Parses a note string: tokens "C5/1", "C4+E4+G4/2", "r/0.5" (rest), "x/1" (a hit at the instrument's
// pitch); "|" separators are ignored. The default length is 1 beat when "/len" is left out.
std::optional<std::vector<Note>> ParseNotes(const std::string& text, float hitFreq, std::string* error);

}  // namespace engine::audio
