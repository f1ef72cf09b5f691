// SettingPopup: the behaviour of the popup "Setting". Three toggles switch music, sound effects and
// vibration; each change is saved at once, and music and effects act on the mixer at once (0 dB on,
// -80 dB off). Vibration switched on plays one selection haptic. While the popup exists the hub's taps
// are blocked.
//
// The toggles open showing the record's switches (set without firing their events), so what the player
// sees is what is stored.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class AudioMixer;
class Toggle;
}  // namespace engine

namespace game {

class SettingPopup : public engine::Behaviour {
public:
    engine::AudioMixer* audioMixer = nullptr;  // null: the runtime's mixer
    engine::Toggle* bgmToggle = nullptr;
    engine::Toggle* effectToggle = nullptr;
    engine::Toggle* shockToggle = nullptr;

    SettingPopup();
    const char* TypeName() const override { return "SettingPopup"; }
    void Start() override;
    void OnDestroy() override;

    void OnBgm(bool on);
    void OnEffect(bool on);
    void OnShock(bool on);

private:
    engine::AudioMixer& Mixer();
    bool holding_ = false;
};

}  // namespace game
