// The game's settings as the scenes read them: the font, the ad SDK key, the ad unit ids, which ad formats
// are on. The app reads them from <data root>/settings.json or --config FILE (app/settings.h) and installs
// them into each run's runtime; scene builders read them with CurrentSettings() (the hub's ad driver takes
// its key and units from here). Nothing of the kind is built into the code: without a file every format
// is on and the ids are empty (the window's local ad simulator accepts any id).
#pragma once

#include <string>

#include "engine/core/runtime.h"

namespace content {

struct AdUnitSettings {
    std::string banner, mrec, interstitial, extra, rv;
};

struct AdFormatSwitches {
    bool banner = true, mrec = true, interstitial = true, extra = true, rv = true;
};

struct Settings {
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string sdkKey;                  // a secret of the game's ad account: never logged or echoed
    bool revenueCollecting = true;
    AdUnitSettings units;
    AdFormatSwitches enabled;
    int bannerPosition = 0;              // 0..8, numbered as the mediation service numbers them
    int mrecPosition = 0;
    std::string source;                  // the file they came from ("" = defaults), for messages

    // The settings of automation runs: every format on, revenue collecting on, the unit ids the protocol
    // documents ("banner", "mrec", "inter", "extra", "rv"); font, key and positions of `base` are kept.
    static Settings ForAutomation(const Settings& base);
};

// Holds one run's settings; the app installs them right after making the runtime.
class SettingsService : public engine::Service {
public:
    explicit SettingsService(engine::Runtime&) {}
    Settings settings;
};

// The current runtime's settings (the defaults when none were installed).
const Settings& CurrentSettings();

}  // namespace content
