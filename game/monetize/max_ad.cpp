/*
 * Connects the mediation SDK to the ad facade. Start copies the unit ids, subscribes to the SDK's
 * start event and launches it; that event leads to InitAds, which subscribes handlers, requests
 * the first full-screen ads and fills the slots of the enabled formats. From then on the SDK's
 * events drive the cycle: a failed load schedules a retry, and a closed or undisplayable ad
 * requests the next one. The Show methods park the caller's callback in a member, where the event
 * handlers find it.
 */
#include "game/monetize/max_ad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "services/ads/ads_service.h"

namespace game::Monetize {

MaxAd::MaxAd() {
    // The key is a secret of the game's account: it is never shown by inspection.
    Field("enableRevenueCollecting", &enableRevenueCollecting);
    Field("enableBanner", &enableBanner);
    Field("androidBannerAdUnitId", &androidBannerAdUnitId);
    Field("bannerPosition", &bannerPosition);
    Field("enableMediumBanner", &enableMediumBanner);
    Field("androidMediumBannerAdUnitId", &androidMediumBannerAdUnitId);
    Field("mediumBannerPosition", &mediumBannerPosition);
    Field("enableInterstitial", &enableInterstitial);
    Field("androidInterstitialAdUnitId", &androidInterstitialAdUnitId);
    Field("enableExtraInterstitial", &enableExtraInterstitial);
    Field("androidExtraInterstitialAdUnitId", &androidExtraInterstitialAdUnitId);
    Field("enableRv", &enableRv);
    Field("androidRvAdUnitId", &androidRvAdUnitId);
    Field("m_interRetryAttempt", &m_interRetryAttempt);
    Field("m_extraInterRetryAttempt", &m_extraInterRetryAttempt);
    Field("m_rvRetryAttempt", &m_rvRetryAttempt);
    // These names must match the strings the load-failure handlers pass to Invoke, which finds the
    // method by name.
    RegisterMethod("LoadInterstitial", [this] { LoadInterstitial(); });
    RegisterMethod("LoadExtraInterstitial", [this] { LoadExtraInterstitial(); });
    RegisterMethod("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

// May be null. InitSdk tests for that; the other methods use the result directly, so they need an
// SDK to be installed.
services::AdSdk* MaxAd::Sdk() const { return runtime().Get<services::AdsService>().sdk(); }

// Attempt 1 waits 2 s, attempt 3 waits 8 s, and attempt 6 and later wait 64 s. The handlers raise
// the counter before asking, so the first retry never uses attempt 0.
float MaxAd::RetryDelay(int attempt) { return std::pow(2.f, float(std::min(6, attempt))); }

void MaxAd::Start() { InitSdk(); }

void MaxAd::InitSdk() {
    // Must come before the SDK starts: the loads, the slots and the test that tells the two
    // interstitial units apart all read the copied ids.
    InitUnitIds();
    services::AdSdk* sdk = Sdk();
    if (!sdk) {
        engine::Log::Warning("ads", "no mediation SDK installed; ads stay off");
        return;
    }
    engine::ObjectId self = gameObject().id();
    // Subscribed before InitializeSdk, so the event is caught even if it is raised during that
    // call. The object's id is captured by value, so the life check does not have to touch this.
    sdk->OnSdkInitialized += [this, self] {
        if (!engine::IsAlive(self)) return;
        InitAds();
        // Set after InitAds, so that once the facade lets requests through, the slots of the
        // enabled formats are already filled.
        AdManager::Slots().IsInitialized = true;
    };
    sdk->SetSdkKey(sdkKey);
    sdk->InitializeSdk();
}

// The rest of the driver works from these copies, so changing a setting's id later has no effect
// until this runs again.
void MaxAd::InitUnitIds() {
    m_bannerAdUnitId = androidBannerAdUnitId;
    m_mediumBannerAdUnitId = androidMediumBannerAdUnitId;
    m_interstitialAdUnitId = androidInterstitialAdUnitId;
    m_rvAdUnitId = androidRvAdUnitId;
    m_extraInterstitialAdUnitId = androidExtraInterstitialAdUnitId;
}

// Meant to run once per driver: each run adds its handlers to the SDK's events again, and doubled
// handlers would reload and call back twice.
void MaxAd::InitAds() {
    services::AdSdk* sdk = Sdk();
    AdSlots& slots = AdManager::Slots();
    const engine::ObjectId self = gameObject().id();
    // Every handler checks that the driver's object still lives: the SDK outlives scenes.
    auto alive = [self] { return engine::IsAlive(self); };

    if (enableBanner) {
        sdk->CreateBanner(m_bannerAdUnitId, services::BannerPosition(bannerPosition));
        sdk->SetBannerBackgroundColor(m_bannerAdUnitId, 1, 1, 1, 1);
        slots.ShowBannerAction = [this, alive] { if (alive()) Sdk()->ShowBanner(m_bannerAdUnitId); };
        slots.HideBannerAction = [this, alive] { if (alive()) Sdk()->HideBanner(m_bannerAdUnitId); };
    }
    if (enableMediumBanner) {
        sdk->CreateMRec(m_mediumBannerAdUnitId, services::BannerPosition(mediumBannerPosition));
        slots.ShowMediumBannerAction = [this, alive] { if (alive()) Sdk()->ShowMRec(m_mediumBannerAdUnitId); };
        slots.HideMediumBannerAction = [this, alive] { if (alive()) Sdk()->HideMRec(m_mediumBannerAdUnitId); };
    }
    // Both interstitial units report through the same SDK events, so one set of handlers serves
    // both. A unit that is not the main one is taken to be the extra one.
    if (enableInterstitial || enableExtraInterstitial) {
        subscribedInterstitial_ = true;
        sdk->OnInterstitialLoaded += [this, alive](const std::string& unit) {
            if (!alive()) return;
            (IsInterUnit(unit) ? m_interRetryAttempt : m_extraInterRetryAttempt) = 0;
        };
        sdk->OnInterstitialLoadFailed += [this, alive](const std::string& unit, int) {
            if (!alive()) return;
            if (IsInterUnit(unit)) {
                // Two failures in a row wait 2 s and then 4 s; a successful load resets the count,
                // so the next failure waits 2 s again.
                ++m_interRetryAttempt;
                Invoke("LoadInterstitial", RetryDelay(m_interRetryAttempt));
            } else {
                ++m_extraInterRetryAttempt;
                Invoke("LoadExtraInterstitial", RetryDelay(m_extraInterRetryAttempt));
            }
        };
        sdk->OnInterstitialDisplayFailed += [this, alive](const std::string& unit, int) {
            if (!alive()) return;
            if (IsInterUnit(unit)) {
                LoadInterstitial();
                // An ad that could not be displayed still calls back, so a game waiting on it goes
                // on. The copy keeps the function alive while it runs, even if it shows another ad
                // and so replaces the member.
                if (auto cb = m_interstitialCallback) cb();
            } else {
                LoadExtraInterstitial();
                if (auto cb = m_extraInterstitialCallback) cb();
            }
        };
        sdk->OnInterstitialHidden += [this, alive](const std::string& unit) {
            if (!alive()) return;
            if (IsInterUnit(unit)) {
                if (auto cb = m_interstitialCallback) cb();
                LoadInterstitial();
            } else {
                if (auto cb = m_extraInterstitialCallback) cb();
                LoadExtraInterstitial();
            }
        };
        if (enableInterstitial) {
            // Requested after the handlers are in place, so the outcome of this first load is seen
            // by them.
            LoadInterstitial();
            slots.ShowInterstitialAction = [this, alive](Callback cb) { if (alive()) ShowInterstitial(std::move(cb)); };
            slots.IsInterstitialFunc = [this, alive] {
                return alive() && Sdk()->IsInterstitialReady(m_interstitialAdUnitId);
            };
        }
    }
    if (enableExtraInterstitial) {
        LoadExtraInterstitial();
        slots.ShowExtraInterstitialAction = [this, alive](Callback cb) {
            if (alive()) ShowExtraInterstitial(std::move(cb));
        };
        slots.IsExtraInterstitialFunc = [this, alive] {
            return alive() && Sdk()->IsInterstitialReady(m_extraInterstitialAdUnitId);
        };
    }
    if (enableRv) {
        InitializeRewardedAds();
        slots.ShowRvAction = [this, alive](Callback reward, Callback notReady) {
            if (alive()) ShowRv(std::move(reward), std::move(notReady));
        };
        slots.IsRvFunc = [this, alive] { return alive() && Sdk()->IsRewardedAdReady(m_rvAdUnitId); };
    }
    if (enableRevenueCollecting) RegisterAdRevenueCallback();
}

// Rewarded ads have events and a retry counter of their own. The reward callback hangs on the
// reward event alone; hiding the ad just loads the next one, so closing it without a reward grants
// nothing.
void MaxAd::InitializeRewardedAds() {
    services::AdSdk* sdk = Sdk();
    const engine::ObjectId self = gameObject().id();
    auto alive = [self] { return engine::IsAlive(self); };
    sdk->OnRewardedAdLoaded += [this, alive](const std::string&) { if (alive()) m_rvRetryAttempt = 0; };
    sdk->OnRewardedAdLoadFailed += [this, alive](const std::string&, int) {
        if (!alive()) return;
        ++m_rvRetryAttempt;
        Invoke("LoadRewardedAd", RetryDelay(m_rvRetryAttempt));
    };
    sdk->OnRewardedAdDisplayFailed += [this, alive](const std::string&, int) { if (alive()) LoadRewardedAd(); };
    sdk->OnRewardedAdDisplayed += [](const std::string&) {};
    sdk->OnRewardedAdClicked += [](const std::string&) {};
    sdk->OnRewardedAdHidden += [this, alive](const std::string&) { if (alive()) LoadRewardedAd(); };
    sdk->OnRewardedAdReceivedReward += [this, alive](const std::string&) {
        if (!alive()) return;
        if (auto cb = m_rvCallback) cb();
    };
    LoadRewardedAd();
}

// One handler serves all four formats, so their revenue ends up in the same sum.
void MaxAd::RegisterAdRevenueCallback() {
    services::AdSdk* sdk = Sdk();
    const engine::ObjectId self = gameObject().id();
    auto handler = [this, self](const services::AdInfo& info) {
        if (engine::IsAlive(self)) OnAdRevenuePaidEvent(info);
    };
    sdk->OnInterstitialRevenuePaid += handler;
    sdk->OnRewardedAdRevenuePaid += handler;
    sdk->OnBannerRevenuePaid += handler;
    sdk->OnMRecRevenuePaid += handler;
}

void MaxAd::LoadInterstitial() { Sdk()->LoadInterstitial(m_interstitialAdUnitId); }
void MaxAd::LoadExtraInterstitial() { Sdk()->LoadInterstitial(m_extraInterstitialAdUnitId); }
void MaxAd::LoadRewardedAd() { Sdk()->LoadRewardedAd(m_rvAdUnitId); }

// The callback means "carry on", not "an ad was seen": with no ad ready it runs at once, otherwise
// it waits until the ad is hidden or fails to display.
void MaxAd::ShowInterstitial(Callback callback) {
    if (Sdk()->IsInterstitialReady(m_interstitialAdUnitId)) {
        // Stored before the show call, so an event raised during that call already finds it.
        m_interstitialCallback = std::move(callback);
        Sdk()->ShowInterstitial(m_interstitialAdUnitId);
    } else if (callback) {
        callback();
    }
}

void MaxAd::ShowExtraInterstitial(Callback callback) {
    if (Sdk()->IsInterstitialReady(m_extraInterstitialAdUnitId)) {
        m_extraInterstitialCallback = std::move(callback);
        Sdk()->ShowInterstitial(m_extraInterstitialAdUnitId);
    } else if (callback) {
        callback();
    }
}

// With an ad ready, the reward callback is stored and adsNotReady is discarded; with none ready,
// adsNotReady runs at once and the reward callback from an earlier show stays in place.
void MaxAd::ShowRv(Callback rvCallback, Callback adsNotReady) {
    if (Sdk()->IsRewardedAdReady(m_rvAdUnitId)) {
        m_rvCallback = std::move(rvCallback);
        Sdk()->ShowRewardedAd(m_rvAdUnitId);
    } else if (adsNotReady) {
        adsNotReady();
    }
}

void MaxAd::OnAdRevenuePaidEvent(const services::AdInfo& info) {
    const float revenue = static_cast<float>(info.revenue);
    // Revenue is passed on one impression at a time; while addRevenue is unset it is dropped, not
    // saved up.
    if (addRevenue) addRevenue(revenue);
}

}  // namespace game::Monetize
