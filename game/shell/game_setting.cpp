/*
 * Starts the hub, keeps its tuning values readable after it ends, and sizes the loading view.
 * GameSetting registers itself in ShellState in Awake, and Start then picks the loading view or
 * the top bar by a flag in that same service, so the choice outlasts the hub object. The loading
 * view's button leads through ShowGeneralView to a delayed EnableBuidling, which lifts the tap
 * block. OnDestroy copies the values into ShellState, where instance() finds them once no live
 * object is left. LoadingView works on its own and computes its sizes from the screen once, in
 * Start.
 */
#include "game/shell/game_setting.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "game/shell/building.h"
#include "game/state/game_data_manager.h"

namespace game {

namespace {
// An unset time becomes null, which keeps it distinct from a real tick value of 0.
engine::Json OptTicks(const std::optional<int64_t>& t) { return t ? engine::Json(*t) : engine::Json(nullptr); }
}  // namespace

// Looks for the live object first and falls back to the kept copy. The pointer leads into one or
// the other, so fetch it again after a scene change rather than storing it: the live object goes
// away with its hub.
GameSettingValues* GameSetting::instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    ShellState& s = rt->Get<ShellState>();
    if (GameSetting* live = s.liveSetting.get()) return live;
    return s.keptSetting ? &*s.keptSetting : nullptr;
}

bool GameSetting::isFitst() { return ShellState::S().isFitst; }

GameSetting::GameSetting() {
    Field("M", &M);
    Field("SleepSeconds", &SleepSeconds);
    FieldGetter("pet1SleepTime", [this] { return OptTicks(pet1SleepTime); });
    FieldGetter("pet2SleepTime", [this] { return OptTicks(pet2SleepTime); });
    // The flag belongs to ShellState, not to this object, so the getter reads it there at each
    // query.
    FieldGetter("isFitst", [] { return ShellState::S().isFitst; });
    Field("StartButton", &StartButton);
    // ShowGeneralView passes this same string to Invoke, so the two spellings must stay equal.
    RegisterMethod("EnableBuidling", [this] { EnableBuidling(); });
    RegisterMethod("ShowGeneralView", [this] { ShowGeneralView(); });
    RegisterMethod("HideView", [this] { HideView(); });
}

void GameSetting::Awake() {
    ShellState& s = ShellState::S();
    if (GameSetting* live = s.liveSetting.get(); live && live != this) runtime().Destroy(gameObject());
    s.liveSetting = this;
    // The start-up object also runs without a loading view (the shell's own tests).
    if (StartButton) StartButton->onClick.AddListener(*this, [this] { ShowGeneralView(); });
}

void GameSetting::OnDestroy() {
    // Other scenes keep reading the tuning values after the hub has gone.
    ShellState& s = ShellState::S();
    // The cast copies just the GameSettingValues part, not the behaviour. The reference may
    // already be empty when this runs, and that case still keeps the values; if another object is
    // registered, this one's values are not stored.
    if (s.liveSetting.get() == this || !s.liveSetting) s.keptSetting = static_cast<const GameSettingValues&>(*this);
}

void GameSetting::Start() {
    ShellState& s = ShellState::S();
    auto& ui = runtime().Get<engine::UiManager>();
    // The flag starts true and is cleared at the end of the other branch, so that branch runs once
    // per runtime.
    if (!s.isFitst) {
        ShowGeneralView();
        ui.ShowView("Custom", "Fade");
    } else {
        ui.ShowView("General", "Loading");
        // The block holds until the start button's click reaches EnableBuidling, so taps made over
        // the loading view do not act on the hub beneath.
        Buliding::SetShowAddPopup(true);
        s.isFitst = false;
    }
    ApplyMixer(Mixer());
}

engine::AudioMixer& GameSetting::Mixer() {
    return audioMixer ? *audioMixer : runtime().Get<engine::Audio>().mixer();
}

// SettingPopup writes the same two parameter names when a switch changes, so rename them in both
// places. With BGM on and effect off this sets 0 and -80.
void GameSetting::ApplyMixer(engine::AudioMixer& mixer) {
    const GameData& gd = GameDataManager::Instance().gameData;
    mixer.SetParameter("BG Volume", VolumeOf(gd.BGM));
    mixer.SetParameter("Effects Volume", VolumeOf(gd.effect));
}

void GameSetting::ShowGeneralView() {
    HideView();
    Invoke("EnableBuidling", 0);
}

void GameSetting::EnableBuidling() { Buliding::SetShowAddPopup(false); }

void GameSetting::HideView() {
    auto& ui = runtime().Get<engine::UiManager>();
    ui.HideView("General", "Loading");
    ui.ShowView("General", "General");
}

LoadingView::LoadingView() {
    Field("Scaler", &Scaler);
    Field("fitContent", &fitContent);
    Field("panorama", &panorama);
}

void LoadingView::Start() {
    const auto& screen = runtime().screen;
    const float w = float(screen.width), h = float(screen.height);
    // A loading view is also made bare (a test world, a hub of another shape), so each part is optional.
    if (Scaler) Scaler->referenceResolution = {w, h};
    else engine::Log::Warning("shell", "the loading view has no canvas scaler");
    // On a 1080 x 2400 screen the view becomes 5520 x 2400, while the panorama ground stays 1080 x
    // 2400.
    if (auto* rect = engine::RectOf(gameObject())) rect->SetSize({2.3f * h, h});
    if (panorama) engine::RectOf(*panorama)->SetSize({w, h});
    if (fitContent) {
        // Height alone gives the factor, used for both x and y so that nothing is distorted: 2400
        // / 1920 = 1.25.
        const float k = h / 1920.f;
        fitContent->transform.localScale = {k, k, 1};
    }
}

}  // namespace game
