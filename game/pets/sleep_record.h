// The lasting state of a pet's sleep and the countdown's arithmetic.
//
// Per pet (index 1 or 2; any other index has no lasting state): the save record's pet1Sleep / pet1ticks
// (pet 2: pet2Sleep / pet2ticks), the local time of falling asleep in ticks of 100 ns since 0001-01-01,
// and the preference text "date1" / "date2", the same moment as "YYYY-MM-DDTHH:MM:SS", kept for the log
// only: the ticks decide.
//
// Countdown: span is the whole number of seconds between now and the moment of falling asleep, taken as
// an absolute difference, so a clock moved back still counts down. What the player sees is held sane
// whatever the clock says: the time left never drops below 0 nor rises above the sleep length, and the
// bar stays in 0..1.
#pragma once

#include <cstdint>
#include <string>

namespace game::PetSleep {

bool IsAsleep(int32_t index);
int64_t Ticks(int32_t index);
// Sets the sleep flag and the ticks, saves the record, writes the date preference.
void FallAsleep(int32_t index, int64_t localTicks);
// Clears the sleep flag and saves the record.
void Wake(int32_t index);
// "date1" / "date2"; "" for an index without lasting state.
const char* DateKey(int32_t index);

// |now - asleepAt| in whole seconds (fraction dropped), held at the 32-bit range.
int32_t SpanSeconds(int64_t nowTicks, int64_t asleepAtTicks);
// Seconds left to show: sleepSeconds - span, held to 0..sleepSeconds.
int32_t SecondsLeft(int32_t span, int32_t sleepSeconds);
// The bar: 1 - span / sleepSeconds, held to 0..1 (0 when the sleep length is not positive).
float BarValue(int32_t span, int32_t sleepSeconds);
// Minutes, ":", seconds, both plain decimals without leading zeros ("4:5" for 245 s).
std::string TimeText(int32_t secondsLeft);

}  // namespace game::PetSleep
