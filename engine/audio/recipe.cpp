// Recipe parsing. Strict on purpose: an unknown key is an error, because a misspelt "relase" would
// otherwise silently give a different sound; numbers are range-checked so a recipe cannot ask the
// synthesizer for a ten-hour buffer or a negative filter.
#include "engine/audio/recipe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>

namespace engine::audio {
namespace {

using nlohmann::json;

// Reads fields of one JSON object, remembering the first error with its key path.
class Reader {
public:
    // Keeps a reference to `j`, so the JSON must outlive the reader. After a failure the read
    // methods leave their outputs alone, which lets callers do a run of reads and test ok() once
    // at the end.
    Reader(const json& j, std::string path, std::string* error) : j_(j), path_(std::move(path)), error_(error) {
        if (!j_.is_object()) Fail(path_, "expected an object");
    }

    bool ok() const { return ok_; }

    // The key is marked as seen before the early return, in this and the other read methods, so
    // Finish accepts it. An absent key is no error: `out` keeps the default the caller put there.
    void Number(const char* key, float& out, float lo, float hi) {
        seen_.insert(key);
        if (!ok_ || !j_.contains(key)) return;
        const json& v = j_.at(key);
        if (!v.is_number()) return Fail(Path(key), "expected a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            std::ostringstream s;
            s << "must be between " << lo << " and " << hi;
            return Fail(Path(key), s.str());
        }
        out = float(d);
    }

    void Integer(const char* key, int& out, int lo, int hi) {
        seen_.insert(key);
        if (!ok_ || !j_.contains(key)) return;
        const json& v = j_.at(key);
        if (!v.is_number_integer()) return Fail(Path(key), "expected an integer");
        // Compared at 64 bits before narrowing: 4294967297 is refused here, where a plain int
        // conversion would turn it into 1.
        int64_t n = v.get<int64_t>();
        if (n < lo || n > hi) return Fail(Path(key), "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
        out = int(n);
    }

    void Bool(const char* key, bool& out) {
        seen_.insert(key);
        if (!ok_ || !j_.contains(key)) return;
        const json& v = j_.at(key);
        if (!v.is_boolean()) return Fail(Path(key), "expected true or false");
        out = v.get<bool>();
    }

    void String(const char* key, std::string& out) {
        seen_.insert(key);
        if (!ok_ || !j_.contains(key)) return;
        const json& v = j_.at(key);
        if (!v.is_string()) return Fail(Path(key), "expected a string");
        out = v.get<std::string>();
    }

    // Calls fn(reader) for a nested object, if present.
    void Object(const char* key, const std::function<void(Reader&)>& fn) {
        seen_.insert(key);
        if (!ok_ || !j_.contains(key)) return;
        // The nested reader shares the error string but has its own ok flag, so its failure has to
        // be copied to this reader below; otherwise the outer parse would go on and succeed.
        // Finish is called here, which is why the callbacks given to Object don't call it.
        Reader inner(j_.at(key), Path(key), error_);
        if (inner.ok()) fn(inner);
        if (inner.ok()) inner.Finish();
        if (!inner.ok()) ok_ = false;
    }

    // Calls fn(element, path) for each element of an array, if present.
    void Array(const char* key, const std::function<bool(const json&, const std::string&)>& fn) {
        seen_.insert(key);
        if (!ok_ || !j_.contains(key)) return;
        const json& v = j_.at(key);
        if (!v.is_array()) return Fail(Path(key), "expected an array");
        // Stops at the first element that fails. Only the flag is set here; the callback has to
        // have written the error text itself, using the path it is given, such as "layers[2]".
        for (size_t i = 0; i < v.size() && ok_; ++i)
            if (!fn(v[i], Path(key) + "[" + std::to_string(i) + "]")) ok_ = false;
    }

    bool Has(const char* key) const { return j_.contains(key); }
    const json& raw() const { return j_; }
    const std::string& path() const { return path_; }
    // Joins with a dot: "layers[0]" and "envelope" give "layers[0].envelope". At the root the path
    // is empty and the key stands alone.
    std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    // The first error wins, since later ones may only follow from it. `error_` may be null; the
    // failure is still recorded.
    void Fail(const std::string& where, const std::string& what) {
        if (ok_ && error_) *error_ = where + ": " + what;
        ok_ = false;
    }

    // Rejects keys nobody asked for (typos). "//" and keys starting with "_" are comments.
    void Finish() {
        // Call this after all reads of the object: a key that has not been asked for yet would be
        // reported as unknown.
        if (!ok_) return;
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            const std::string& k = it.key();
            if (k.empty() || k[0] == '_' || k.rfind("//", 0) == 0) continue;
            if (!seen_.count(k)) return Fail(Path(k), "unknown key");
        }
    }

private:
    const json& j_;
    std::string path_;
    std::string* error_;
    bool ok_ = true;
    std::set<std::string> seen_;
};

std::optional<Wave> WaveFromName(const std::string& s) {
    if (s == "sine") return Wave::Sine;
    if (s == "square") return Wave::Square;
    if (s == "saw") return Wave::Saw;
    if (s == "triangle") return Wave::Triangle;
    if (s == "noise" || s == "white") return Wave::WhiteNoise;
    if (s == "pink") return Wave::PinkNoise;
    return std::nullopt;
}

std::optional<FilterType> FilterFromName(const std::string& s) {
    if (s == "lowpass1") return FilterType::LowPass1;
    if (s == "highpass1") return FilterType::HighPass1;
    if (s == "lowpass") return FilterType::LowPass;
    if (s == "highpass") return FilterType::HighPass;
    if (s == "bandpass") return FilterType::BandPass;
    return std::nullopt;
}

constexpr float kMaxFreq = 20000.f;
constexpr float kMaxSeconds = 60.f;
constexpr double kMaxVoiceSeconds = 1000.0;  // the busiest piece of music needs about 100

void ReadEnvelope(Reader& r, Envelope& e) {
    r.Number("attack", e.attack, 0, 10);
    r.Number("decay", e.decay, 0, 10);
    r.Number("sustain", e.sustain, 0, 1);
    r.Number("release", e.release, 0, 10);
}

// A filter without a "type" is a "lowpass", whatever type `f` held before.
void ReadFilter(Reader& r, Filter& f) {
    std::string type = "lowpass";
    r.String("type", type);
    if (!r.ok()) return;
    auto t = FilterFromName(type);
    if (!t) return r.Fail(r.Path("type"), "unknown filter \"" + type + "\" (lowpass1, highpass1, lowpass, highpass, bandpass)");
    f.type = *t;
    r.Number("freq", f.freq, 10, kMaxFreq);
    r.Number("freqEnd", f.freqEnd, 0, kMaxFreq);
    r.Number("q", f.q, 0.1f, 30);
}

// Vibrato and tremolo share this shape but not the depth limit: ReadSource passes 12 for vibrato
// and 1 for tremolo.
void ReadWobble(Reader& r, Wobble& w, float maxDepth) {
    r.Number("rate", w.rate, 0, 100);
    r.Number("depth", w.depth, 0, maxDepth);
}

// `withPitch`: layers carry their own pitch; an instrument's pitch comes from its notes.
void ReadSource(Reader& r, Source& s, bool withPitch) {
    std::string wave = "sine";
    r.String("wave", wave);
    if (!r.ok()) return;
    auto w = WaveFromName(wave);
    if (!w) return r.Fail(r.Path("wave"), "unknown wave \"" + wave + "\" (sine, square, saw, triangle, noise, pink)");
    s.wave = *w;
    if (withPitch) {
        // The note name is turned into a frequency first and "freq" is read afterwards, so when a
        // recipe gives both, "freq" wins.
        if (r.Has("note") && r.raw().at("note").is_string()) {
            auto f = NoteFrequency(r.raw().at("note").get<std::string>());
            if (!f) return r.Fail(r.Path("note"), "not a note name (like \"A4\" or \"C#5\")");
            s.freq = *f;
        }
        // The text was already used above. This read marks "note" as seen for Finish and reports a
        // "note" that is not a string. For an instrument the whole block is skipped, so "note",
        // "freq" and "freqEnd" are rejected there as unknown keys.
        std::string ignored;
        r.String("note", ignored);
        r.Number("freq", s.freq, 1, kMaxFreq);
        r.Number("freqEnd", s.freqEnd, 0, kMaxFreq);
    }
    r.Number("pitchDrop", s.pitchDrop, -48, 48);
    r.Number("dropTime", s.dropTime, 0.001f, 10);
    r.Number("duty", s.duty, 0.05f, 0.95f);
    r.Number("gain", s.gain, 0, 4);
    r.Number("pan", s.pan, -1, 1);
    r.Object("envelope", [&](Reader& e) { ReadEnvelope(e, s.envelope); });
    r.Object("filter", [&](Reader& f) { ReadFilter(f, s.filter); });
    r.Object("vibrato", [&](Reader& v) { ReadWobble(v, s.vibrato, 12); });
    r.Object("tremolo", [&](Reader& t) { ReadWobble(t, s.tremolo, 1); });
}

// Uses a reader of its own rather than ParseRecipe's, so it calls Finish itself, and the returned
// false is what tells the outer reader, through Array, to stop.
bool ReadLayer(const json& j, const std::string& path, Layer& layer, std::string* error) {
    Reader r(j, path, error);
    if (!r.ok()) return false;
    ReadSource(r, layer.source, true);
    r.Number("start", layer.start, 0, kMaxSeconds);
    r.Number("duration", layer.duration, 0.001f, kMaxSeconds);
    r.Object("repeat", [&](Reader& rep) {
        rep.Integer("count", layer.repeat.count, 1, 256);
        rep.Number("every", layer.repeat.every, 0, kMaxSeconds);
        rep.Number("jitter", layer.repeat.jitter, 0, kMaxSeconds);
        rep.Number("pitchJitter", layer.repeat.pitchJitter, 0, 24);
        rep.Number("gainJitter", layer.repeat.gainJitter, 0, 1);
    });
    r.Finish();
    return r.ok();
}

bool ReadTrack(const json& j, const std::string& path, Track& track, std::string* error) {
    Reader r(j, path, error);
    if (!r.ok()) return false;
    r.Object("instrument", [&](Reader& i) { ReadSource(i, track.instrument, false); });
    // The pitch of an "x" when "hit" is absent or empty. It has to be settled before the notes are
    // parsed, because ParseNotes copies the frequency into each hit.
    float hitFreq = 440.f;
    std::string hit;
    r.String("hit", hit);  // the pitch an "x" plays (drums)
    if (r.ok() && !hit.empty()) {
        auto f = NoteFrequency(hit);
        if (!f) r.Fail(r.Path("hit"), "not a note name");
        else hitFreq = *f;
    }
    r.Number("gate", track.gate, 0.01f, 4);
    r.Bool("repeat", track.repeat);
    std::string notes;
    r.String("notes", notes);
    if (r.ok()) {
        // A missing key is told apart from an empty text, which ParseNotes refuses with its own
        // message.
        if (!r.Has("notes")) {
            r.Fail(r.Path("notes"), "missing");
        } else {
            std::string why;
            auto parsed = ParseNotes(notes, hitFreq, &why);
            if (!parsed) r.Fail(r.Path("notes"), why);
            else track.notes = std::move(*parsed);
        }
    }
    // The pattern lasts until its latest note end, and rests count because they are stored as
    // notes without frequencies: "C4/1 r/3" ends at beat 4, not 1. ParseRecipe divides by this to
    // count the passes in a loop.
    for (const Note& n : track.notes) track.patternBeats = std::max(track.patternBeats, n.beat + n.beats);
    r.Finish();
    return r.ok();
}

}  // namespace

// Works through the MIDI note number, where A4 is 69 and 440 Hz. "C#5" has semitone 0 + 1 and
// octave 5, so (5 + 1) * 12 + 1 = 73, four semitones above A4, about 554.4 Hz.
std::optional<float> NoteFrequency(const std::string& name) {
    if (name.size() < 2) return std::nullopt;
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    // The first character is always taken as the letter, so "b3" is the note B and "bb3" is B
    // flat. A flat may step below its octave: "Cb4" has semitone -1 and gets the same number as
    // "B3".
    if (name[i] == '#') { ++semi; ++i; }
    else if (name[i] == 'b') { --semi; ++i; }
    if (i >= name.size()) return std::nullopt;
    bool negative = name[i] == '-';
    if (negative) ++i;
    // Exactly one digit must remain, which limits octaves to -9 through 9 and refuses "C10". The
    // size test comes first so that "C-", with nothing after the sign, is never indexed past its
    // end.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    int midi = (octave + 1) * 12 + semi;
    return float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// Tokens are separated by white space and played one after another: each starts at the running
// beat and moves it on by its own length. "|" is only a visual bar line and takes no time; nothing
// checks that bars add up.
std::optional<std::vector<Note>> ParseNotes(const std::string& text, float hitFreq, std::string* error) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    float beat = 0;
    while (in >> token) {
        if (token == "|") continue;
        Note note;
        note.beat = beat;
        std::string pitch = token;
        // Splits at the first slash. "C4/0.5" lasts half a beat, while a token without a slash
        // keeps the default length of Note.
        if (size_t slash = token.find('/'); slash != std::string::npos) {
            pitch = token.substr(0, slash);
            std::string len = token.substr(slash + 1);
            char* end = nullptr;
            double beats = std::strtod(len.c_str(), &end);
            // The negated comparison also catches NaN. Testing `*end` refuses leftovers: in
            // "C4/1/2" the length text is "1/2", and strtod stops at its slash.
            if (len.empty() || *end != '\0' || !(beats > 0) || beats > 64) {
                if (error) *error = "bad length in \"" + token + "\" (a number of beats, 0 < n <= 64)";
                return std::nullopt;
            }
            note.beats = float(beats);
        }
        // A rest leaves `freqs` empty but is still stored and still advances the beat.
        if (pitch != "r" && pitch != "-") {
            size_t pos = 0;
            // Splits a chord such as "C4+E4+G4" into three frequencies. The loop runs with `pos`
            // equal to the size on purpose: it then tries an empty name, which fails, so "C4+" and
            // a bare "/2" are errors instead of passing as a shorter chord and a rest.
            while (pos <= pitch.size()) {
                size_t plus = pitch.find('+', pos);
                std::string one = pitch.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
                if (one == "x") {
                    note.freqs.push_back(hitFreq);
                } else if (auto f = NoteFrequency(one)) {
                    note.freqs.push_back(*f);
                } else {
                    if (error) *error = "bad note \"" + one + "\" in \"" + token + "\" (like C4, F#5, Bb3, r, x)";
                    return std::nullopt;
                }
                if (plus == std::string::npos) break;
                pos = plus + 1;
            }
        }
        beat += note.beats;
        notes.push_back(std::move(note));
    }
    if (notes.empty()) {
        if (error) *error = "no notes";
        return std::nullopt;
    }
    return notes;
}

// The first source that applies decides: bars, then the explicit duration, then the end of the
// last sound. Four bars of 4 beats are 16 beats long even if the notes stop earlier or ring on
// past that.
double Recipe::Length() const {
    if (bars > 0) return double(bars) * beatsPerBar * SecondsPerBeat();
    if (duration > 0) return duration;
    double end = 0;
    for (const Layer& l : layers) {
        const Repeat& r = l.repeat;
        // The latest start a repeat can have, with jitter counted in full. Start 0.5, count 4,
        // every 0.25 and jitter 0.1 give 0.5 + 0.75 + 0.1 = 1.35 seconds; four repeats have only
        // three gaps.
        double last = l.start + double(r.count - 1) * r.every + r.jitter;
        end = std::max(end, last + l.duration + l.source.envelope.release);
    }
    for (const Track& t : tracks) {
        for (const Note& n : t.notes) {
            // Trailing rests don't lengthen the sound here, although they do count in
            // `patternBeats`.
            if (n.freqs.empty()) continue;
            double onset = n.beat * SecondsPerBeat();
            // The gate scales the written length: 0.5 holds a 2-beat note for 1 beat, and a gate
            // above 1 makes it overlap the next one.
            double held = n.beats * t.gate * SecondsPerBeat();
            end = std::max(end, onset + held + t.instrument.envelope.release);
        }
    }
    return end;
}

std::optional<Recipe> ParseRecipe(const nlohmann::json& j, std::string* error) {
    Recipe recipe;
    Reader r(j, "", error);
    if (!r.ok()) return std::nullopt;
    r.String("name", recipe.name);
    if (r.ok() && recipe.name.empty()) r.Fail("name", "missing or empty");
    r.Number("gain", recipe.gain, 0, 4);
    r.Number("normalize", recipe.normalize, 0, 1);
    // Read into an int because Integer writes one. The bounds keep it from being negative, so the
    // cast below preserves the value.
    int seed = 1;
    r.Integer("seed", seed, 0, 1 << 30);
    recipe.seed = uint32_t(seed);
    r.Bool("loop", recipe.loop);
    r.Number("tempo", recipe.tempo, 20, 1000);  // fast tempos serve arpeggios
    r.Integer("bars", recipe.bars, 0, 64);
    r.Integer("beatsPerBar", recipe.beatsPerBar, 1, 16);
    r.String("key", recipe.key);
    r.Number("duration", recipe.duration, 0, kMaxSeconds);
    r.Array("layers", [&](const json& e, const std::string& path) {
        Layer layer;
        if (!ReadLayer(e, path, layer, error)) return false;
        recipe.layers.push_back(std::move(layer));
        return true;
    });
    r.Array("tracks", [&](const json& e, const std::string& path) {
        Track track;
        if (!ReadTrack(e, path, track, error)) return false;
        recipe.tracks.push_back(std::move(track));
        return true;
    });
    r.Finish();
    // From here on the reader has no error pending, so the checks that need the whole recipe can
    // write to `error` directly without replacing an earlier message.
    if (!r.ok()) return std::nullopt;
    if (recipe.layers.empty() && recipe.tracks.empty()) {
        if (error) *error = "layers/tracks: a recipe needs at least one layer or track";
        return std::nullopt;
    }
    // Without either, Length() would fall back to the end of the last release tail, which moves
    // whenever an envelope or jitter is edited.
    if (recipe.loop && recipe.bars == 0 && recipe.duration == 0) {
        if (error) *error = "loop: a looping recipe needs \"bars\" or \"duration\" to fix its loop length";
        return std::nullopt;
    }
    // The limits on single fields don't bound their sum: a layer with start 40 and duration 40
    // passes both of its checks but ends after 80 seconds.
    if (recipe.Length() > kMaxSeconds) {
        if (error) *error = "the sound would last longer than 60 seconds";
        return std::nullopt;
    }
    // The render cost is the sum of every voice's length; bound it so one careless recipe (hundreds of
    // long overlapping repeats) cannot keep a worker busy for minutes.
    double voiceSeconds = 0;
    // Each repeat costs its full duration plus release, wherever it starts. 256 repeats of 3
    // seconds with a 1 second release come to 1024 and are refused.
    for (const Layer& l : recipe.layers)
        voiceSeconds += l.repeat.count * double(l.duration + l.source.envelope.release);
    for (const Track& t : recipe.tracks) {
        double passes = 1;
        // A repeating track in a loop is counted as often as its pattern starts: 4 bars of 4 beats
        // with a 6-beat pattern give 16 / 6, rounded up to 3 passes. Below, a three-note chord
        // costs three voices and a rest none.
        if (recipe.loop && t.repeat && recipe.bars > 0 && t.patternBeats > 0)
            passes = std::ceil(double(recipe.bars) * recipe.beatsPerBar / t.patternBeats);
        for (const Note& n : t.notes)
            voiceSeconds += passes * double(n.freqs.size()) *
                            (n.beats * t.gate * recipe.SecondsPerBeat() + t.instrument.envelope.release);
    }
    if (voiceSeconds > kMaxVoiceSeconds) {
        if (error) *error = "too much to render (" + std::to_string(int(voiceSeconds)) + " seconds of voices; at most " +
                            std::to_string(int(kMaxVoiceSeconds)) + ")";
        return std::nullopt;
    }
    // Reached, for example, by a recipe without bars, duration or layers whose tracks hold nothing
    // but rests.
    if (recipe.Length() <= 0) {
        if (error) *error = "the sound has no length";
        return std::nullopt;
    }
    return recipe;
}

}  // namespace engine::audio
