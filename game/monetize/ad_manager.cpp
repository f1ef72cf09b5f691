/*
 * Forwards the game's ad requests to functions stored in the current runtime's AdSlots. Banner and
 * rewarded requests pass through ActionProxy, which checks the start-up flag first; interstitial
 * requests and the readiness queries look only at their own slot.
 */
#include "game/monetize/ad_manager.h"

#include "engine/core/log.h"

namespace game::Monetize {

AdSlots& AdManager::Slots() { return engine::Runtime::Current().Get<AdSlots>(); }

bool AdManager::IsInitialized() { return Slots().IsInitialized; }

void AdManager::ShowBanner() { ActionProxy(Slots().ShowBannerAction); }
void AdManager::HideBanner() { ActionProxy(Slots().HideBannerAction); }
void AdManager::ShowMediumBanner() { ActionProxy(Slots().ShowMediumBannerAction); }
void AdManager::HideMediumBanner() { ActionProxy(Slots().HideMediumBannerAction); }

// Interstitials check no flag and warn about nothing: an empty slot simply means "no ad".
void AdManager::ShowInterstitial(Callback callback) {
    // With an empty slot the callback is dropped without being called, so a caller cannot count on
    // it to continue.
    if (auto& a = Slots().ShowInterstitialAction) a(std::move(callback));
}

void AdManager::ShowExtraInterstitial(Callback callback) {
    if (auto& a = Slots().ShowExtraInterstitialAction) a(std::move(callback));
}

bool AdManager::IsInterstitialReady() {
    auto& f = Slots().IsInterstitialFunc;
    // The slot is tested first because calling an empty std::function throws; an empty one reads
    // as not ready.
    return f && f();
}
bool AdManager::IsExtraInterstitialReady() {
    auto& f = Slots().IsExtraInterstitialFunc;
    return f && f();
}
bool AdManager::IsRvReady() {
    auto& f = Slots().IsRvFunc;
    return f && f();
}

void AdManager::ShowRv(Callback rewardCallback, Callback adsNotReadyCallback) {
    ActionProxy(Slots().ShowRvAction, std::move(rewardCallback), std::move(adsNotReadyCallback));
}

void AdManager::ActionProxy(const std::function<void()>& action) {
    // The flag comes before the slot: before start-up a request warns even if its slot is filled,
    // and afterwards an empty slot is passed over silently.
    if (!Slots().IsInitialized) {
        engine::Log::Warning("Sdk Init fail!");
        return;
    }
    if (action) action();
}

void AdManager::ActionProxy(const std::function<void(Callback, Callback)>& action, Callback callback1,
                            Callback callback2) {
    if (!Slots().IsInitialized) {
        engine::Log::Warning("Sdk Init fail!");
        return;
    }
    // Neither callback runs when the slot is empty or the flag is unset.
    if (action) action(std::move(callback1), std::move(callback2));
}

}  // namespace game::Monetize
