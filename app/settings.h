// Reading the game's settings file (<data root>/settings.json or --config FILE) into content::Settings.
//
// File format (every member optional; unknown members are refused, so a typo is not silently ignored):
//   {
//     "fontPath": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
//     "ads": {
//       "sdkKey": "...",
//       "revenueCollecting": true,
//       "units":   {"banner": "...", "mrec": "...", "interstitial": "...", "extra": "...", "rv": "..."},
//       "enabled": {"banner": true, "mrec": true, "interstitial": true, "extra": true, "rv": true},
//       "bannerPosition": 0, "mrecPosition": 0
//     }
//   }
// Error messages name the member, never its value (the SDK key is a secret).
#pragma once

#include <optional>
#include <string>

#include "content/settings.h"

namespace app {

using Settings = content::Settings;

// Parses a settings text; nullopt with *error (one line, naming the member) when it is not valid.
std::optional<Settings> ParseSettings(const std::string& text, const std::string& source, std::string* error);

// Reads the settings: `configFile` when given (it must exist), else <dataRoot>/settings.json when present,
// else the defaults. nullopt with *error when a file cannot be read or is not valid.
std::optional<Settings> LoadSettings(const std::string& configFile, const std::string& dataRoot, std::string* error);

}  // namespace app
