// The audio mixer: two groups, "BG" (music) and "Effects", each with one exposed volume parameter in
// decibels, "BG Volume" and "Effects Volume": 0 is full volume, -80 is silence. The game's settings set
// these; a sound of a database plays through the group of the same name.
//
// dB -> gain is 10^(dB/20), with -80 dB (and anything below) as exact silence. Values above +20 dB are
// held at +20 so a stray setting cannot blow up the output; a value that is not a number is refused.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr float kSilenceDecibels = -80.f;
inline constexpr float kMaxDecibels = 20.f;

// 10^(dB/20); 0 at -80 dB or below.
float DecibelsToGain(float dB);

struct MixerParameter {
    std::string name;    // "BG Volume"
    std::string group;   // "BG"
    float decibels = 0;
};

class AudioMixer {
public:
    AudioMixer();  // "BG" with "BG Volume", "Effects" with "Effects Volume", both at 0 dB

    // Sets an exposed parameter. Unknown names and non-numbers log a warning and return false.
    bool SetParameter(std::string_view name, float decibels);
    // The value in decibels; nullopt (no warning) for an unknown name.
    std::optional<float> GetParameter(std::string_view name) const;
    // The out-parameter form: false (and `decibels` untouched) for an unknown name.
    bool GetParameter(std::string_view name, float& decibels) const;
    const std::vector<MixerParameter>& parameters() const { return params_; }

    // The linear gain of a group (1 for a group without a parameter).
    float GroupGain(std::string_view group) const;
    // The group a database plays through: the group of the same name, else "Effects".
    std::string GroupOf(std::string_view database) const;

    // Called after every change, so the player can apply it to what is sounding at once.
    std::function<void(const std::string& group, float gain)> onChange;

private:
    std::vector<MixerParameter> params_;
};

}  // namespace engine
