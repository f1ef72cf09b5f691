// The revenue thresholds of DataManager and their stored form (preference "s_thresholds"):
//   [{"threshold":0.03,"logged":false},{"threshold":0.05,"logged":false},...]
// written by the save text rules, each threshold in its shortest round-trip form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Threshold {
    float threshold = 0;
    bool logged = false;
    bool operator==(const Threshold&) const = default;
};

// 0.03, 0.05, 0.1, 0.2, 0.3, 0.5, 0.6, 0.7, none logged.
std::vector<Threshold> DefaultThresholds();

std::string WriteThresholds(const std::vector<Threshold>& list);
// The stored list, or nullopt with `*error` when the text is not such a list. Elements follow the record's
// reading rules: missing members keep their defaults, unknown ones are skipped.
std::optional<std::vector<Threshold>> ReadThresholds(std::string_view text, std::string* error = nullptr);

}  // namespace game
