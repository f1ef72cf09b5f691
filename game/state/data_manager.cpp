/*
 * Keeps the counters and revenue thresholds in the current process's state and mirrors them to the
 * preferences. Setters change the state first and then the store, while getters read only the
 * state. A new revenue total also runs the threshold check, which may save the list and send one
 * event.
 */
#include "game/state/data_manager.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "game/state/process.h"
#include "game/state/tracking.h"

namespace game {

namespace {
RevenueState& State() { return Process::Current().revenue; }
engine::Preferences& Prefs() { return Process::Current().prefs(); }
}  // namespace

int DataManager::Level() { return State().s_level; }
void DataManager::SetLevel(int value) {
    State().s_level = value;
    Prefs().SetInt("Level", value);
}

int DataManager::Count() { return State().s_count; }
void DataManager::SetCount(int value) {
    State().s_count = value;
    Prefs().SetInt("Count", value);
}

float DataManager::Iaa() { return State().s_iaa; }
void DataManager::SetIaa(float value) {
    // Must precede TrackingRevenue, whose event reads the total back through Iaa().
    State().s_iaa = value;
    Prefs().SetFloat("Iaa", double(value));
    TrackingRevenue(value);
}

std::vector<Threshold>& DataManager::s_thresholds() { return State().s_thresholds; }

void DataManager::SaveThresholdData() {
    Prefs().SetString("s_thresholds", WriteThresholds(State().s_thresholds));
}

void DataManager::TrackingRevenue(float revenue) {
    auto& list = State().s_thresholds;
    // Highest first; equal thresholds keep their list order, as a stable sort does.
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Sorts indices rather than the list, so the saved order of the thresholds stays as it was.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return list[a].threshold > list[b].threshold; });
    for (size_t i : order) {
        // Negated so that a NaN threshold or total counts as not reached.
        if (!(list[i].threshold <= revenue)) continue;
        if (!list[i].logged) {
            // Marked and saved before the event goes out, so an interruption in between loses the
            // event rather than repeating it.
            list[i].logged = true;
            const float reached = list[i].threshold;
            SaveThresholdData();
            TrackingProxy::Track(events::RevenueEventName(reached),
                                 events::RevenueValue(Level(), Count(), Iaa()));
        }
        // Stops even if this one was logged before: with 0.01 and 0.03, a total of 0.05 ends at
        // 0.03 every time.
        return;
    }
}

// Fills the state directly instead of through the setters, so loading neither writes the values
// back nor reports revenue.
void DataManager::LoadFromPreferences() {
    RevenueState& s = State();
    engine::Preferences& prefs = Prefs();
    s.s_level = int32_t(prefs.GetInt("Level", 1));
    s.s_count = int32_t(prefs.GetInt("Count", 0));
    s.s_iaa = float(prefs.GetFloat("Iaa", 0));
    const std::string text = prefs.GetString("s_thresholds", "");
    if (text.empty()) return;
    std::string error;
    if (auto list = ReadThresholds(text, &error)) {
        s.s_thresholds = std::move(*list);
    } else {
        // Keeping the list in force means a damaged text can at worst report a threshold again.
        engine::Log::Warning("state", "the preference \"s_thresholds\" is not a readable list (" + error +
                                          "); keeping the thresholds in force");
    }
}

}  // namespace game
