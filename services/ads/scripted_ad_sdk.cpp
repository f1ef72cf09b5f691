/*
 * Plays the part of an ad SDK for a driver: requests are logged and queued, and Tick later raises
 * the events that answer them. A load moves from pendingLoads_ to loaded_, a successful show moves
 * its unit on to showing_, and a Finish method clears that again, so at most one interstitial or
 * rewarded ad is up at a time. The start is reported once, after both InitializeSdk and StartSdk
 * were called, in either order. Banner and MRec calls leave nothing but a log entry.
 */
#include "services/ads/scripted_ad_sdk.h"

namespace services {

// The key is a secret of the game's account: the call log names the operation, never the value.
void ScriptedAdSdk::SetSdkKey(const std::string&) {
    Record("SetSdkKey");
    keySet_ = true;
}

void ScriptedAdSdk::InitializeSdk() {
    Record("InitializeSdk");
    initializeCalled_ = true;
}

void ScriptedAdSdk::CreateBanner(const std::string& unit, BannerPosition) { Record("CreateBanner", unit); }
void ScriptedAdSdk::SetBannerBackgroundColor(const std::string& unit, float, float, float, float) {
    Record("SetBannerBackgroundColor", unit);
}
void ScriptedAdSdk::ShowBanner(const std::string& unit) { Record("ShowBanner", unit); }
void ScriptedAdSdk::HideBanner(const std::string& unit) { Record("HideBanner", unit); }
void ScriptedAdSdk::CreateMRec(const std::string& unit, BannerPosition) { Record("CreateMRec", unit); }
void ScriptedAdSdk::ShowMRec(const std::string& unit) { Record("ShowMRec", unit); }
void ScriptedAdSdk::HideMRec(const std::string& unit) { Record("HideMRec", unit); }

void ScriptedAdSdk::LoadInterstitial(const std::string& unit) {
    Record("LoadInterstitial", unit);
    // The 1 is counted down to 0 by the first Tick after this call, and the second Tick delivers
    // the result.
    pendingLoads_.push_back({unit, false, 1});
}

bool ScriptedAdSdk::IsInterstitialReady(const std::string& unit) {
    Record("IsInterstitialReady", unit);
    return loaded_.count(unit) > 0;
}

void ScriptedAdSdk::ShowInterstitial(const std::string& unit) {
    Record("ShowInterstitial", unit);
    // Both formats share showing_, so a rewarded ad on screen also blocks an interstitial. The -1
    // queued below marks a failed display and is already due, so the next Tick reports it.
    if (showing_ || !loaded_.count(unit)) {
        // Nothing to show (or another ad is up): the display fails, reported on the next tick.
        pendingLoads_.push_back({unit, false, -1});
        return;
    }
    // A load is good for one show: the unit is not ready again until another load succeeds.
    loaded_.erase(unit);
    showing_ = unit;
}

void ScriptedAdSdk::LoadRewardedAd(const std::string& unit) {
    Record("LoadRewardedAd", unit);
    pendingLoads_.push_back({unit, true, 1});
}

bool ScriptedAdSdk::IsRewardedAdReady(const std::string& unit) {
    Record("IsRewardedAdReady", unit);
    return loaded_.count(unit) > 0;
}

void ScriptedAdSdk::ShowRewardedAd(const std::string& unit) {
    Record("ShowRewardedAd", unit);
    if (showing_ || !loaded_.count(unit)) {
        pendingLoads_.push_back({unit, true, -1});
        return;
    }
    loaded_.erase(unit);
    showing_ = unit;
    // Raised after showing_ is set, so a handler already sees the ad as up.
    OnRewardedAdDisplayed.Raise(unit);
}

void ScriptedAdSdk::Tick(float) {
    // Covers StartSdk called before InitializeSdk: the first Tick after both reports the start.
    if (startRequested_ && initializeCalled_ && !startReported_) {
        startReported_ = started_ = true;
        OnSdkInitialized.Raise();
    }
    // Deliver the results that are due; a handler may ask for new loads, which wait a frame.
    std::deque<PendingLoad> due;
    for (auto it = pendingLoads_.begin(); it != pendingLoads_.end();) {
        if (it->framesLeft <= 0) {
            due.push_back(*it);
            it = pendingLoads_.erase(it);
        } else {
            --it->framesLeft;
            ++it;
        }
    }
    for (const PendingLoad& p : due) {
        if (p.framesLeft < 0) {  // a failed display
            if (p.rv) OnRewardedAdDisplayFailed.Raise(p.unit, -1);
            else OnInterstitialDisplayFailed.Raise(p.unit, -1);
            continue;
        }
        // The fill switch is read at delivery, so a SetFill made while the load was waiting still
        // decides its result.
        const bool ok = fill_[FormatOf(p.unit)];
        // Inserted before the event is raised, so a handler can show the ad at once.
        if (ok) loaded_.insert(p.unit);
        if (p.rv) {
            if (ok) OnRewardedAdLoaded.Raise(p.unit);
            else OnRewardedAdLoadFailed.Raise(p.unit, 204);
        } else {
            if (ok) OnInterstitialLoaded.Raise(p.unit);
            else OnInterstitialLoadFailed.Raise(p.unit, 204);
        }
    }
}

void ScriptedAdSdk::StartSdk() {
    startRequested_ = true;
    if (initializeCalled_ && !startReported_) {
        // Set before raising, so a handler that calls StartSdk again cannot report the start
        // twice.
        startReported_ = started_ = true;
        OnSdkInitialized.Raise();
    }
}

void ScriptedAdSdk::SetFill(Format f, bool succeeds) { fill_[f] = succeeds; }

ScriptedAdSdk::Format ScriptedAdSdk::FormatOf(const std::string& unit) const {
    if (unit == settings_.rvAdUnitId) return Format::Rv;
    if (unit == settings_.interstitialAdUnitId) return Format::Interstitial;
    return Format::Extra;
}

bool ScriptedAdSdk::FinishReward() {
    if (!showing_ || !IsRvUnit(*showing_)) return false;
    // Copied because the reset destroys the stored text. Clearing showing_ before the events lets
    // a handler show the next ad straight away.
    const std::string unit = *showing_;
    showing_.reset();
    OnRewardedAdReceivedReward.Raise(unit);
    OnRewardedAdHidden.Raise(unit);
    return true;
}

// Closes either format; a rewarded ad closed this way is hidden without a reward event.
bool ScriptedAdSdk::FinishClose() {
    if (!showing_) return false;
    const std::string unit = *showing_;
    showing_.reset();
    if (IsRvUnit(unit)) OnRewardedAdHidden.Raise(unit);
    else OnInterstitialHidden.Raise(unit);
    return true;
}

bool ScriptedAdSdk::FinishFail() {
    if (!showing_) return false;
    const std::string unit = *showing_;
    showing_.reset();
    if (IsRvUnit(unit)) OnRewardedAdDisplayFailed.Raise(unit, -1);
    else OnInterstitialDisplayFailed.Raise(unit, -1);
    return true;
}

// Any format other than the three tested here is reported as an interstitial, under the extra
// interstitial's unit.
void ScriptedAdSdk::ReportRevenue(double revenue, const std::string& format) {
    AdInfo info{"", format, revenue};
    if (format == "rv") {
        info.adUnitId = settings_.rvAdUnitId;
        OnRewardedAdRevenuePaid.Raise(info);
    } else if (format == "banner") {
        info.adUnitId = settings_.bannerAdUnitId;
        OnBannerRevenuePaid.Raise(info);
    } else if (format == "mrec") {
        info.adUnitId = settings_.mediumBannerAdUnitId;
        OnMRecRevenuePaid.Raise(info);
    } else {
        info.adUnitId = settings_.extraInterstitialAdUnitId;
        OnInterstitialRevenuePaid.Raise(info);
    }
}

}  // namespace services
