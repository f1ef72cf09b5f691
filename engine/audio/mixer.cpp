// The audio mixer's parameters and the decibel mapping.
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

// 0 dB maps to a gain of 1, -20 dB to 0.1, and everything from +20 dB upwards to 10, the largest
// gain this returns.
float DecibelsToGain(float dB) {
    if (!(dB > kSilenceDecibels)) return 0.f;  // also NaN: silence is the safe answer
    return float(std::pow(10.0, double(std::min(dB, kMaxDecibels)) / 20.0));
}

AudioMixer::AudioMixer() {
    params_.push_back({"BG Volume", "BG", 0.f});
    params_.push_back({"Effects Volume", "Effects", 0.f});
}

bool AudioMixer::SetParameter(std::string_view name, float decibels) {
    for (MixerParameter& p : params_) {
        if (p.name != name) continue;
        if (std::isnan(decibels)) {
            Log::Warning("audio", "mixer parameter \"" + p.name + "\" refused a value that is not a number");
            return false;
        }
        // The held value is what gets stored, so a request for +50 reads back through GetParameter
        // as 20.
        p.decibels = std::clamp(decibels, kSilenceDecibels, kMaxDecibels);
        // Runs after the store, so a callback that asks GroupGain already gets the new gain. It
        // also runs when the value did not change.
        if (onChange) onChange(p.group, DecibelsToGain(p.decibels));
        return true;
    }
    Log::Warning("audio", "unknown mixer parameter \"" + std::string(name) + "\"");
    return false;
}

std::optional<float> AudioMixer::GetParameter(std::string_view name) const {
    for (const MixerParameter& p : params_)
        if (p.name == name) return p.decibels;
    return std::nullopt;
}

bool AudioMixer::GetParameter(std::string_view name, float& decibels) const {
    auto v = GetParameter(name);
    if (!v) return false;
    decibels = *v;
    return true;
}

float AudioMixer::GroupGain(std::string_view group) const {
    for (const MixerParameter& p : params_)
        if (p.group == group) return DecibelsToGain(p.decibels);
    return 1.f;
}

std::string AudioMixer::GroupOf(std::string_view database) const {
    for (const MixerParameter& p : params_)
        if (p.group == database) return p.group;
    // Must name a group created in the constructor: GroupGain answers 1 for an unknown one, so
    // sounds sent there would ignore the volume settings.
    return "Effects";
}

}  // namespace engine
