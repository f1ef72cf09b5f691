// The wall clock the game reads (pets' sleep, dates). Either the system clock with the machine's time zone
// (window mode) or a manual clock that only moves when told or when frames advance (headless, automation,
// tests), so that runs are repeatable.
// Times are .NET-style ticks: 100 ns units since 0001-01-01T00:00:00 (proleptic Gregorian), 64-bit exact.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

constexpr int64_t kTicksPerSecond = 10'000'000;

struct CivilTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    // A manual clock at the given local time and offset; it stays until set, advanced, or framed.
    static Clock Manual(int64_t localTicks, int utcOffsetSeconds = 0);
    static Clock System();

    int64_t UtcTicks() const;
    int64_t LocalTicks() const { return UtcTicks() + int64_t(utcOffsetSeconds_) * kTicksPerSecond; }
    int UtcOffsetSeconds() const { return utcOffsetSeconds_; }
    bool IsManual() const { return manual_; }

    // Manual clocks only (a system clock ignores these, as the real time cannot be moved).
    void SetLocal(int64_t localTicks);
    void AdvanceSeconds(double seconds);

    static int64_t TicksFromCivil(const CivilTime& t);
    static CivilTime CivilFromTicks(int64_t ticks);
    // "YYYY-MM-DDTHH:MM:SS"; nullopt when the text is not such a time or names an impossible date.
    static std::optional<int64_t> ParseIso(const std::string& text);
    static std::string FormatIso(int64_t ticks);

private:
    bool manual_ = true;
    int64_t utcTicks_ = 0;     // manual clocks
    double fraction_ = 0;      // sub-tick remainder of advances, so many small frames add up exactly
    int utcOffsetSeconds_ = 0;
};

}  // namespace engine
