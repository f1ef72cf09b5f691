/*
 * Keeps each pet's sleep flag and start time in the shared save record, and turns that start time
 * into what a countdown shows. SpanSeconds gives the elapsed seconds, which SecondsLeft and
 * BarValue take as their span, and TimeText formats the seconds left. The arithmetic functions
 * touch no saved state.
 */
#include "game/pets/sleep_record.h"

#include <algorithm>
#include <climits>

#include "engine/core/clock.h"
#include "game/state/game_data_manager.h"
#include "game/state/process.h"

namespace game::PetSleep {

namespace {

GameData& Record() { return GameDataManager::Instance().gameData; }

}  // namespace

bool IsAsleep(int32_t index) {
    if (index == 1) return Record().pet1Sleep;
    if (index == 2) return Record().pet2Sleep;
    return false;
}

int64_t Ticks(int32_t index) {
    if (index == 1) return Record().pet1ticks;
    if (index == 2) return Record().pet2ticks;
    return 0;
}

const char* DateKey(int32_t index) { return index == 1 ? "date1" : index == 2 ? "date2" : ""; }

void FallAsleep(int32_t index, int64_t localTicks) {
    GameData& data = Record();
    if (index == 1) {
        data.pet1Sleep = true;
        data.pet1ticks = localTicks;
    } else if (index == 2) {
        data.pet2Sleep = true;
        data.pet2ticks = localTicks;
    } else {
        // Leaves before the save, so an unknown index writes neither the record nor a preference.
        return;
    }
    GameDataManager::Instance().SaveGameData();
    Process::Current().prefs().SetString(DateKey(index), engine::Clock::FormatIso(localTicks));
}

// The ticks and the date preference stay as they were, so Ticks still returns the last start after
// waking; IsAsleep tells whether it counts.
void Wake(int32_t index) {
    GameData& data = Record();
    if (index == 1) data.pet1Sleep = false;
    else if (index == 2) data.pet2Sleep = false;
    else return;
    GameDataManager::Instance().SaveGameData();
}

int32_t SpanSeconds(int64_t nowTicks, int64_t asleepAtTicks) {
    // Unsigned, so that ticks from opposite ends of the range cannot overflow the difference.
    const uint64_t a = uint64_t(nowTicks), b = uint64_t(asleepAtTicks);
    // Subtracts the smaller from the larger, so the result is never negative: 25,000,000 ticks
    // either way give 2 seconds.
    const uint64_t diff = nowTicks >= asleepAtTicks ? a - b : b - a;
    const uint64_t seconds = diff / uint64_t(engine::kTicksPerSecond);
    return seconds > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(seconds);
}

int32_t SecondsLeft(int32_t span, int32_t sleepSeconds) {
    // Also keeps the clamp below valid, since its upper bound must not be less than 0.
    if (sleepSeconds <= 0) return 0;
    // A sleep of 300 s with a span of 55 leaves 245; a span of 400 gives 0.
    return int32_t(std::clamp<int64_t>(int64_t(sleepSeconds) - int64_t(span), 0, sleepSeconds));
}

float BarValue(int32_t span, int32_t sleepSeconds) {
    if (sleepSeconds <= 0) return 0;
    // A span of 75 in a sleep of 300 gives 0.75, so the bar runs from full to empty.
    return std::clamp(1.f - float(double(span) / double(sleepSeconds)), 0.f, 1.f);
}

std::string TimeText(int32_t secondsLeft) {
    return std::to_string(secondsLeft / 60) + ":" + std::to_string(secondsLeft % 60);
}

}  // namespace game::PetSleep
