/*
 * Connects three toggles to the save record, the mixer and the haptics driver. Start takes a hold
 * on the hub's input block, copies the record into the toggles and only then listens to them. From
 * there each handler writes its own switch, saves the record and applies the effect. OnDestroy
 * gives the hold back.
 */
#include "game/shell/setting_popup.h"

#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/shell/building.h"
#include "game/shell/game_setting.h"
#include "game/state/game_data_manager.h"
#include "game/state/process.h"
#include "services/haptics/haptics.h"

namespace game {

SettingPopup::SettingPopup() {
    FieldGetter("bgmToggle", [this] { return engine::ObjectNameOf(bgmToggle); });
    FieldGetter("effectToggle", [this] { return engine::ObjectNameOf(effectToggle); });
    FieldGetter("shockToggle", [this] { return engine::ObjectNameOf(shockToggle); });
}

engine::AudioMixer& SettingPopup::Mixer() {
    return audioMixer ? *audioMixer : runtime().Get<engine::Audio>().mixer();
}

void SettingPopup::Start() {
    Buliding::HoldBlock();
    // Records that the hold was really taken: a popup destroyed before its Start must not release
    // a hold that belongs to another popup.
    holding_ = true;
    const GameData& gd = GameDataManager::Instance().gameData;
    if (bgmToggle) {
        // Set silently and before the listener is added, so opening the popup neither saves the
        // record nor plays the click or the haptic.
        bgmToggle->SetIsOnWithoutNotify(gd.BGM);
        bgmToggle->onValueChanged.AddListener(*this, [this](bool on) { OnBgm(on); });
    }
    if (effectToggle) {
        effectToggle->SetIsOnWithoutNotify(gd.effect);
        effectToggle->onValueChanged.AddListener(*this, [this](bool on) { OnEffect(on); });
    }
    if (shockToggle) {
        shockToggle->SetIsOnWithoutNotify(gd.shock);
        shockToggle->onValueChanged.AddListener(*this, [this](bool on) { OnShock(on); });
    }
}

void SettingPopup::OnDestroy() {
    if (holding_) Buliding::ReleaseBlock();
    holding_ = false;
}

void SettingPopup::OnBgm(bool on) {
    auto& mgr = GameDataManager::Instance();
    mgr.gameData.BGM = on;
    mgr.SaveGameData();
    // The same switch-to-dB rule as GameSetting::ApplyMixer, so the level set here equals the one
    // the next hub start applies.
    Mixer().SetParameter("BG Volume", GameSetting::VolumeOf(on));
}

void SettingPopup::OnEffect(bool on) {
    auto& mgr = GameDataManager::Instance();
    mgr.gameData.effect = on;
    mgr.SaveGameData();
    // Comes before the click below, which would otherwise play while the effects channel is still
    // at -80 dB.
    Mixer().SetParameter("Effects Volume", GameSetting::VolumeOf(on));
    // Heard only when switched on: the player hears what "on" means.
    if (on) runtime().Get<engine::Audio>().Play("Effects", "click");
}

void SettingPopup::OnShock(bool on) {
    auto& mgr = GameDataManager::Instance();
    mgr.gameData.shock = on;
    // IsInstalled is tested before Current is used, and the platform may have no haptics driver.
    // In both cases the switch is still saved.
    if (on && Process::IsInstalled())
        if (services::Haptics* h = Process::Current().platform().haptics) h->Selection();
    mgr.SaveGameData();
}

}  // namespace game
