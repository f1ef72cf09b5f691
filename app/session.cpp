// Session runs: what a process start makes, in order, and what an app kill ends.
#include "app/session.h"

#include "app/free_pages.h"

#include "content/scenes/scene_list.h"
#include "engine/core/log.h"

#if GT_HAVE_ENGINE_AUDIO
#include "engine/audio/audio.h"
#endif
#if GT_HAVE_ENGINE_RENDER
#include "engine/render/art.h"
#include "engine/render/text.h"
#endif
#if GT_HAVE_SERVICES_ADS
#include "services/ads/ads_service.h"
#include "services/ads/scripted_ad_sdk.h"
#if GT_HAVE_LOCAL_AD_SDK
#include "services/ads/local_ad_sdk.h"
#endif
#endif
#if GT_HAVE_ENGINE_RENDER && GT_HAVE_ENGINE_PHYSICS
#include "engine/physics/world.h"
#include "engine/render/sorting.h"
#endif
#if GT_HAVE_GAME_STATE
#include "game/state/process.h"
#endif

#ifndef GT_CONTENT_DIR
#define GT_CONTENT_DIR "content"
#endif

namespace app {

#if GT_HAVE_SERVICES_ADS
namespace {
services::AdSettings ToAdSettings(const content::Settings& s) {
    services::AdSettings a;
    a.sdkKey = s.sdkKey;
    a.enableRevenueCollecting = s.revenueCollecting;
    a.enableBanner = s.enabled.banner;
    a.enableMediumBanner = s.enabled.mrec;
    a.enableInterstitial = s.enabled.interstitial;
    a.enableExtraInterstitial = s.enabled.extra;
    a.enableRv = s.enabled.rv;
    a.bannerAdUnitId = s.units.banner;
    a.mediumBannerAdUnitId = s.units.mrec;
    a.interstitialAdUnitId = s.units.interstitial;
    a.extraInterstitialAdUnitId = s.units.extra;
    a.rvAdUnitId = s.units.rv;
    a.bannerPosition = s.bannerPosition;
    a.mediumBannerPosition = s.mrecPosition;
    return a;
}
}  // namespace
#endif

std::string Session::DefaultContentDir() { return GT_CONTENT_DIR; }

Session::Session(SessionConfig config) : config_(std::move(config)) {
    if (config_.contentDir.empty()) config_.contentDir = DefaultContentDir();
#if GT_HAVE_SERVICES_ATTRIBUTION
    if (!config_.eventLogFile.empty()) {
        recorders_.eventLog = std::make_unique<services::EventLog>(config_.eventLogFile);
        recorders_.fanout.Add(&recorders_.events);
        recorders_.fanout.Add(recorders_.eventLog.get());
    }
#endif
    StartRun(config_.clock);
}

Session::~Session() { EndRun(); }

void Session::Restart() {
    // The wall clock belongs to the outside world: an app kill does not move it back.
    const engine::Clock clock = runtime_->clock;
    EndRun();
    StartRun(clock);
}

void Session::EndRun() {
    runtime_.reset();  // scenes, objects, services (game::Process, ad slots ...) end here
    prefs_.reset();    // then the store closes, as the killed process's handle would
}

void Session::StartRun(const engine::Clock& clock) {
    ++runs_;
    engine::RuntimeConfig rc;
    rc.screen.width = config_.screenWidth;
    rc.screen.height = config_.screenHeight;
    rc.screen.safeArea = {0, 0, float(config_.screenWidth), float(config_.screenHeight)};
    rc.frameTime = float(config_.dt);
    rc.seed = config_.seed;
    rc.clock = clock;
    rc.deterministicLoads = config_.deterministicLoads;

    prefs_ = engine::Preferences::Open(config_.paths.prefs);
    runtime_ = std::make_unique<engine::Runtime>(rc);
    engine::Runtime& rt = *runtime_;
    rt.Get<content::SettingsService>().settings = config_.settings;
    rt.Get<FreePagesAfterSceneChange>();

#if GT_HAVE_ENGINE_RENDER
    {
        std::string error;
        if (!rt.Get<engine::TextSystem>().Open(config_.settings.fontPath, &error))
            engine::Log::Warning("app", "text will not show: " + error);
        // The scenes' art: SVG files of the content folder, rasterized pixels cached in the data root.
        rt.Get<engine::ArtCache>().Configure({config_.contentDir + "/art", config_.paths.cache});
    }
#endif
#if GT_HAVE_ENGINE_RENDER && GT_HAVE_ENGINE_PHYSICS
    // A tap picks the collider drawn in front: the renderer's sorting layer and order decide.
    rt.Get<engine::PhysicsWorld>().SetFrontKey([](const engine::GameObject& g) {
        const engine::SortKey k = engine::SortKeyOf(g);
        return engine::FrontKey{k.layer, k.order};
    });
#endif
#if GT_HAVE_ENGINE_AUDIO
    {
        engine::AudioConfig ac;
        ac.recipesDir = config_.contentDir + "/sounds";
        ac.cacheDir = config_.paths.cache;
        ac.output = config_.sound == SoundOutput::Device ? engine::AudioOutput::Mixer : engine::AudioOutput::Recording;
        ac.library = recorders_.soundLibrary;
        ac.history = recorders_.sounds;
        auto& audio = rt.Get<engine::Audio>();
        audio.Configure(std::move(ac));
        recorders_.soundLibrary = audio.sharedLibrary();
        recorders_.sounds = audio.sharedHistory();
    }
#endif
#if GT_HAVE_SERVICES_ADS
    // The window gets the local simulator (real ad screens); headless and automation the scripted SDK,
    // which never starts unless told.
#if GT_HAVE_LOCAL_AD_SDK
    if (config_.ads == AdsBackend::Simulator)
        rt.Get<services::AdsService>().Install(std::make_unique<services::LocalAdSdk>(rt));
    else
#endif
        rt.Get<services::AdsService>().Install(std::make_unique<services::ScriptedAdSdk>(ToAdSettings(config_.settings)));
#endif
#if GT_HAVE_GAME_STATE
    {
        game::Platform platform;
        platform.prefs = prefs_.get();
        platform.paths = config_.paths;
        platform.streamingAssets = config_.contentDir;
#if GT_HAVE_SERVICES_ATTRIBUTION
        platform.attribution = recorders_.eventLog ? static_cast<services::AttributionSdk*>(&recorders_.fanout)
                                                   : &recorders_.events;
#endif
#if GT_HAVE_SERVICES_HAPTICS
        platform.haptics = &recorders_.haptics;
#endif
        game::Process::Install(rt, std::move(platform));
    }
#endif
    if (config_.onRunStart) config_.onRunStart(rt);

    rt.SetSceneList(config_.scenes ? config_.scenes() : content::BuildSceneList());
    rt.StartWithScene(config_.firstScene);
}

}  // namespace app
