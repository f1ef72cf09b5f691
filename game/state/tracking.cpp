/*
 * Builds the value texts of the analytics events and sends them to the attribution SDK. The
 * builders depend only on their arguments; the senders read level and count from the live save
 * record, pass them to a builder and hand the result to Track. Changing LevelCountValue therefore
 * changes the SubUI and Rv Button texts too, but not RevenueValue, which spells out its own.
 */
#include "game/state/tracking.h"

#include <map>

#include "game/state/game_data_manager.h"
#include "game/state/number_format.h"
#include "game/state/process.h"
#include "services/attribution/attribution.h"

namespace game {

namespace events {

std::string LevelCountValue(int level, int count) {
    return "level : " + std::to_string(level) + " Count:" + std::to_string(count);
}

std::string SubUIEnterValue(int level, int count, std::string_view scene) {
    return LevelCountValue(level, count) + " Cname:" + std::string(scene);
}

// Extends the enter text, which itself extends the level text: level 3, count 12, scene Bath and
// progress 2 give "level : 3 Count:12 Cname:Bath Progress:2".
std::string SubUIProgressValue(int level, int count, std::string_view scene, std::string_view progress) {
    return SubUIEnterValue(level, count, scene) + " Progress:" + std::string(progress);
}

std::string RvButtonValue(int level, int count, std::string_view type, std::string_view name) {
    return LevelCountValue(level, count) + " type:" + std::string(type) + " name:" + std::string(name);
}

std::string RevenueValue(int level, int count, float iaa) {
    return "level : " + std::to_string(level) + ",count : " + std::to_string(count) +
           ",iaa : " + FormatFloatGeneral(iaa);
}

// Four decimals hide the float's error: 0.03f widens to about 0.0299999993 and comes out as
// 0.0300, so the event name stays readable.
std::string RevenueEventName(float threshold) { return "IAA_" + FormatNumberN(double(threshold), 4); }

}  // namespace events

void TrackingProxy::Track(const std::string& eventName, const std::string& value) {
    services::AttributionSdk* sdk = Process::Current().platform().attribution;
    if (!sdk) return;
    std::map<std::string, std::string> values;
    values.emplace(eventName, value);
    sdk->SendEvent(eventName, values);
}

namespace {
// Returns a reference, so a sender sees the record as it is at that moment without copying it.
const GameData& Record() { return GameDataManager::Instance().gameData; }
}  // namespace

void TrackingProxy::TrackLevelStart() {
    Track(events::kLevelStart, events::LevelCountValue(Record().level, Record().count));
}

void TrackingProxy::TrackSubUIEnter(std::string_view scene) {
    Track(events::kSubUIEnter, events::SubUIEnterValue(Record().level, Record().count, scene));
}

void TrackingProxy::TrackSubUIProgress(std::string_view scene, std::string_view progress) {
    Track(events::kSubUIProgress,
          events::SubUIProgressValue(Record().level, Record().count, scene, progress));
}

void TrackingProxy::TrackShowAdInt() {
    Track(events::kShowAdInt, events::LevelCountValue(Record().level, Record().count));
}

void TrackingProxy::TrackRvButton(std::string_view name) {
    Track(events::kRvButton,
          events::RvButtonValue(Record().level, Record().count, events::kRvTypeBonus, name));
}

}  // namespace game
