// GameSetting: the hub's start-up object. At the first hub start of the process it shows the loading view
// and blocks the hub's taps; at every later start it shows the top bar and fades the hub in. Each start
// applies the music and effects switches of the save record to the mixer. It holds the game's global
// tuning values (the coin unit M, the pets' SleepSeconds) for every scene: GameSetting::instance() gives
// the live object's values while the hub runs and the last hub's values after it has ended.
//
// LoadingView fits the loading view to the screen: its canvas counts in screen pixels and the view is a
// panorama 2.3 screen heights wide; the view's content keeps its authored proportions. GameSetting wires
// the loading view's StartButton to ShowGeneralView as it awakes.
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "game/shell/shell_state.h"

namespace engine {
class Animator;
class AudioMixer;
class Button;
class CanvasScaler;
}  // namespace engine

namespace game {

class GameSetting : public engine::Behaviour, public GameSettingValues {
public:
    // The mixer whose "BG Volume" and "Effects Volume" are set at start (null: the runtime's).
    engine::AudioMixer* audioMixer = nullptr;
    engine::Animator* buttonAnimator = nullptr;  // kept for the scene; the code does not use it
    engine::Button* StartButton = nullptr;       // the loading view's: its click calls ShowGeneralView

    // The values of the registered start-up object, or of the last one after its hub ended; null before
    // any hub has started in this process.
    static GameSettingValues* instance();
    static bool isFitst();

    GameSetting();
    const char* TypeName() const override { return "GameSetting"; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hides "General"/"Loading", shows the top bar "General"/"General" and lifts the hub's input block at
    // the next processing of delayed calls (never inside this call).
    void ShowGeneralView();
    void EnableBuidling();
    // Like ShowGeneralView but leaves the input block as it is.
    void HideView();

    // The dB value of a switch: 0 on, -80 off.
    static float VolumeOf(bool on) { return on ? 0.f : -80.f; }
    // Sets both mixer parameters from the save record's BGM and effect.
    static void ApplyMixer(engine::AudioMixer& mixer);

private:
    engine::AudioMixer& Mixer();
};

class LoadingView : public engine::Behaviour {
public:
    engine::CanvasScaler* Scaler = nullptr;
    // The child that holds the view's controls, scaled by screen height / 1920 so that they keep their
    // authored size on a canvas that counts in pixels.
    engine::GameObject* fitContent = nullptr;
    // The opaque ground behind them, made the size of the screen.
    engine::GameObject* panorama = nullptr;

    LoadingView();
    const char* TypeName() const override { return "LoadingView"; }
    void Start() override;
};

}  // namespace game
