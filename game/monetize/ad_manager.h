// The ad facade: the only way the game asks for advertisements. It knows no ad service; the mediation
// driver (MaxAd) fills its slots once the service has started and then sets IsInitialized. An empty slot
// does nothing, so every scene runs without any ad service; before start-up a rewarded video or banner
// request only logs "Sdk Init fail!".
//
// The slots are process-wide: they live in a runtime service (one per process run; a restart makes a
// fresh runtime, as an app kill would) and are never emptied once filled.
#pragma once

#include <functional>

#include "engine/core/runtime.h"

namespace game::Monetize {

using Callback = std::function<void()>;

struct AdSlots : engine::Service {
    explicit AdSlots(engine::Runtime&) {}
    std::function<void()> ShowBannerAction;
    std::function<void()> HideBannerAction;
    std::function<void()> ShowMediumBannerAction;
    std::function<void()> HideMediumBannerAction;
    std::function<void(Callback)> ShowInterstitialAction;
    std::function<void(Callback)> ShowExtraInterstitialAction;
    std::function<bool()> IsInterstitialFunc;
    std::function<bool()> IsExtraInterstitialFunc;
    std::function<bool()> IsRvFunc;
    std::function<void(Callback, Callback)> ShowRvAction;
    bool IsInitialized = false;
};

class AdManager {
public:
    static AdSlots& Slots();  // of the current runtime

    static bool IsInitialized();
    static void ShowBanner();
    static void HideBanner();
    static void ShowMediumBanner();
    static void HideMediumBanner();
    static void ShowInterstitial(Callback callback = nullptr);
    static void ShowExtraInterstitial(Callback callback = nullptr);
    static bool IsInterstitialReady();
    static bool IsExtraInterstitialReady();
    static bool IsRvReady();
    static void ShowRv(Callback rewardCallback = nullptr, Callback adsNotReadyCallback = nullptr);

    static void ActionProxy(const std::function<void()>& action);
    static void ActionProxy(const std::function<void(Callback, Callback)>& action, Callback callback1,
                            Callback callback2);
};

}  // namespace game::Monetize
