/*
 * Builds automation settings from a base and exposes the current runtime's.
 */
#include "content/settings.h"

namespace content {

Settings Settings::ForAutomation(const Settings& base) {
    Settings s = base;
    s.revenueCollecting = true;
    s.units = {"banner", "mrec", "inter", "extra", "rv"};
    // Empty braces restore the member defaults, which are all true, not off.
    s.enabled = {};
    return s;
}

const Settings& CurrentSettings() { return engine::Runtime::Current().Get<SettingsService>().settings; }

}  // namespace content
