// The scripted mediation SDK of tests and automation. It starts only when told (StartSdk), reports a load's
// result one frame after the load was asked for (success or failure by the fill switch of the unit's
// format at that moment), shows an ad until told how it ends (FinishReward / FinishClose / FinishFail),
// reports revenue when told, and logs every operation the driver called.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/ads/ad_sdk.h"
#include "services/ads/ad_settings.h"

namespace services {

struct AdCall {
    std::string op;
    std::string unit;  // "" for calls that name no unit
};

class ScriptedAdSdk : public AdSdk {
public:
    explicit ScriptedAdSdk(AdSettings settings = {}) : settings_(std::move(settings)) {}

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void CreateBanner(const std::string& unit, BannerPosition pos) override;
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void CreateMRec(const std::string& unit, BannerPosition pos) override;
    void ShowMRec(const std::string& unit) override;
    void HideMRec(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) override;
    void ShowRewardedAd(const std::string& unit) override;
    void Tick(float dt) override;

    // ---- the outside world's side
    enum class Format { Interstitial, Extra, Rv };
    void StartSdk();                       // reports started (if InitializeSdk was called, else when it is)
    void SetFill(Format f, bool succeeds); // loads asked for from now on succeed or fail
    // The ad on screen ends: false when nothing is showing (or the finish does not fit it).
    bool FinishReward();
    bool FinishClose();
    bool FinishFail();
    void ReportRevenue(double revenue, const std::string& format);  // "interstitial", "rv", "banner", "mrec"

    const std::vector<AdCall>& calls() const { return calls_; }
    const std::optional<std::string>& showing() const { return showing_; }
    bool started() const { return started_; }
    bool sdkKeySet() const { return keySet_; }

private:
    Format FormatOf(const std::string& unit) const;
    bool IsRvUnit(const std::string& unit) const { return unit == settings_.rvAdUnitId; }
    void Record(std::string op, std::string unit = "") { calls_.push_back({std::move(op), std::move(unit)}); }

    AdSettings settings_;
    std::vector<AdCall> calls_;
    bool initializeCalled_ = false, startRequested_ = false, started_ = false, startReported_ = false;
    bool keySet_ = false;
    std::map<Format, bool> fill_{{Format::Interstitial, true}, {Format::Extra, true}, {Format::Rv, true}};
    struct PendingLoad {
        std::string unit;
        bool rv;
        int framesLeft;
    };
    std::deque<PendingLoad> pendingLoads_;
    std::set<std::string> loaded_;
    std::optional<std::string> showing_;
};

}  // namespace services
