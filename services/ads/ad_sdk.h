// The ad mediation SDK as the game's driver sees it: the operations it may call and the events it
// subscribes to. Two implementations: a scripted SDK (tests, automation: every result is told from
// outside) and a local simulator (window: real ad screens drawn by the engine, with load delays and
// occasional failures so the retry paths run in play).
//
// Events are delivered on the game's main thread, from the SDK's Tick(), which the AdsService calls
// once per frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

// A multicast event: handlers are called in subscription order.
template <class... Args>
class AdEvent {
public:
    void operator+=(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void Raise(Args... args) const {
        auto copy = handlers_;  // a handler may subscribe more
        for (auto& h : copy) h(args...);
    }
    size_t size() const { return handlers_.size(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

struct AdInfo {
    std::string adUnitId;
    std::string format;  // "interstitial", "rv", "banner", "mrec"
    double revenue = 0;
};

// Banner positions numbered as the mediation service numbers them.
enum class BannerPosition { TopLeft = 0, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft,
                            BottomCenter, BottomRight };

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // ---- operations
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual void CreateBanner(const std::string& unit, BannerPosition pos) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void CreateMRec(const std::string& unit, BannerPosition pos) = 0;
    virtual void ShowMRec(const std::string& unit) = 0;
    virtual void HideMRec(const std::string& unit) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;

    // Called once per frame on the main thread; delivers due events.
    virtual void Tick(float dt) = 0;

    // ---- events
    AdEvent<> OnSdkInitialized;
    AdEvent<std::string> OnInterstitialLoaded;
    AdEvent<std::string, int> OnInterstitialLoadFailed;
    AdEvent<std::string, int> OnInterstitialDisplayFailed;
    AdEvent<std::string> OnInterstitialHidden;
    AdEvent<std::string> OnRewardedAdLoaded;
    AdEvent<std::string, int> OnRewardedAdLoadFailed;
    AdEvent<std::string, int> OnRewardedAdDisplayFailed;
    AdEvent<std::string> OnRewardedAdDisplayed;
    AdEvent<std::string> OnRewardedAdClicked;
    AdEvent<std::string> OnRewardedAdHidden;
    AdEvent<std::string> OnRewardedAdReceivedReward;
    AdEvent<AdInfo> OnInterstitialRevenuePaid;
    AdEvent<AdInfo> OnRewardedAdRevenuePaid;
    AdEvent<AdInfo> OnBannerRevenuePaid;
    AdEvent<AdInfo> OnMRecRevenuePaid;
};

}  // namespace services
