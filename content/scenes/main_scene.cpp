// Build index 0, "Main": the hub town. The scene is its description, main.json; its controllers are
// game/shell's GameSetting and MainSceneController and game/stories' bubbles and book.
//
// One piece of the hub is code, since no description can say it: "runObjects", once per process run, the
// objects that live for the whole run: the ad mediation driver, set from the game's settings file (units,
// formats, the SDK key) with paid revenue counted into DataManager's Iaa, and DataManager itself.
#include "content/scenes/described_scene.h"
#include "content/scenes/scene_list.h"
#include "content/settings.h"
#include "game/monetize/max_ad.h"
#include "game/shell/shell_state.h"
#include "game/state/data_manager.h"

namespace content {

namespace {

void RunObjects(const engine::OrderedJson&, engine::SceneBuild& build) {
    game::ShellState& state = game::ShellState::S();
    if (state.adDriverMade) return;
    state.adDriverMade = true;
    const Settings& s = CurrentSettings();
    engine::GameObject& go = build.runtime().CreateObject("Ads");
    build.runtime().DontDestroyOnLoad(go);
    go.AddComponent<game::DataManager>();
    auto& ad = go.AddComponent<game::Monetize::MaxAd>();
    ad.sdkKey = s.sdkKey;
    ad.enableRevenueCollecting = s.revenueCollecting;
    ad.enableBanner = s.enabled.banner;
    ad.androidBannerAdUnitId = ad.iosBannerAdUnitId = s.units.banner;
    ad.bannerPosition = s.bannerPosition;
    ad.enableMediumBanner = s.enabled.mrec;
    ad.androidMediumBannerAdUnitId = ad.iosMediumBannerAdUnitId = s.units.mrec;
    ad.mediumBannerPosition = s.mrecPosition;
    ad.enableInterstitial = s.enabled.interstitial;
    ad.androidInterstitialAdUnitId = ad.iosInterstitialAdUnitId = s.units.interstitial;
    ad.enableExtraInterstitial = s.enabled.extra;
    ad.androidExtraInterstitialAdUnitId = ad.iosExtraInterstitialAdUnitId = s.units.extra;
    ad.enableRv = s.enabled.rv;
    ad.androidRvAdUnitId = ad.iosRvAdUnitId = s.units.rv;
    ad.addRevenue = [](float amount) { game::DataManager::SetIaa(game::DataManager::Iaa() + amount); };
}

}  // namespace

void RegisterHubPieces(engine::ComponentFactory& factory) {
    factory.RegisterPiece("runObjects", RunObjects);
}

void RegisterMainScene(SceneRegistry& registry) { registry.Register(kMainScene, DescribedSceneDef("Main", "main.json")); }

}  // namespace content
