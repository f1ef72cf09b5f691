// The mediation driver: starts the SDK with the configured key, sets up each enabled format once the SDK
// has started, fills the facade's slots, keeps one ad of each full-screen unit loaded (reloading after
// every show, retrying failed loads after 2^min(6, n) seconds) and adds every paid impression's revenue
// to the cumulative ad revenue.
//
// It lives on an object that survives scene loads (its reloads are calls by name on that object).
#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "game/monetize/ad_manager.h"
#include "services/ads/ad_sdk.h"

namespace game::Monetize {

class MaxAd : public engine::Behaviour {
public:
    // ---- settings (scene values; the key and ids come from the game's settings file)
    std::string sdkKey;
    bool enableRevenueCollecting = true;
    bool enableBanner = false;
    std::string androidBannerAdUnitId, iosBannerAdUnitId;
    int bannerPosition = 0;
    bool enableMediumBanner = false;
    std::string androidMediumBannerAdUnitId, iosMediumBannerAdUnitId;
    int mediumBannerPosition = 0;
    bool enableInterstitial = false;
    std::string androidInterstitialAdUnitId, iosInterstitialAdUnitId;
    bool enableExtraInterstitial = false;
    std::string androidExtraInterstitialAdUnitId, iosExtraInterstitialAdUnitId;
    bool enableRv = false;
    std::string androidRvAdUnitId, iosRvAdUnitId;

    // ---- working state
    std::string m_bannerAdUnitId, m_mediumBannerAdUnitId, m_interstitialAdUnitId, m_extraInterstitialAdUnitId,
        m_rvAdUnitId;
    int m_interRetryAttempt = 0;
    Callback m_interstitialCallback;
    int m_extraInterRetryAttempt = 0;
    Callback m_extraInterstitialCallback;
    int m_rvRetryAttempt = 0;
    Callback m_rvCallback;

    // Where paid revenue goes (the cumulative ad revenue setter); wired by whoever creates the driver.
    std::function<void(float)> addRevenue;

    MaxAd();
    const char* TypeName() const override { return "MaxAd"; }
    void Start() override;

    // Exposed for tests and the facade's slots.
    void InitSdk();
    void InitUnitIds();
    void InitAds();
    void LoadInterstitial();
    void LoadExtraInterstitial();
    void LoadRewardedAd();
    void ShowInterstitial(Callback callback);
    void ShowExtraInterstitial(Callback callback);
    void ShowRv(Callback rvCallback, Callback adsNotReady);
    void OnAdRevenuePaidEvent(const services::AdInfo& info);

    static float RetryDelay(int attempt);  // 2^min(6, n) seconds

private:
    services::AdSdk* Sdk() const;
    bool IsInterUnit(const std::string& unit) const { return unit == m_interstitialAdUnitId; }
    void InitializeRewardedAds();
    void RegisterAdRevenueCallback();
    bool subscribedInterstitial_ = false;
};

}  // namespace game::Monetize
