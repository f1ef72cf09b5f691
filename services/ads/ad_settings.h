// What the game's settings say about ads (settings.json or --config). No key or unit id is built into
// the code: without settings the window uses the local simulator with every format on.
#pragma once

#include <string>

namespace services {

struct AdSettings {
    std::string sdkKey;
    bool enableRevenueCollecting = true;
    bool enableBanner = true;
    bool enableMediumBanner = true;
    bool enableInterstitial = true;
    bool enableExtraInterstitial = true;
    bool enableRv = true;
    std::string bannerAdUnitId = "banner";
    std::string mediumBannerAdUnitId = "mrec";
    std::string interstitialAdUnitId = "inter";
    std::string extraInterstitialAdUnitId = "extra";
    std::string rvAdUnitId = "rv";
    int bannerPosition = 0;
    int mediumBannerPosition = 0;
};

}  // namespace services
