/*
 * Converts between tick counts, calendar fields and ISO text, and tells the time from one of two
 * sources. Calendar work passes through a day count relative to 1970, with one helper for each
 * direction. A manual clock stores UTC ticks that move through SetLocal and AdvanceSeconds; a
 * system clock keeps just its offset and reads the time on each call.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
// Days since 1970-01-01 for a civil date (Howard Hinnant's public-domain algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so a leap day falls at the end: 2024-02-29 becomes day 365 of
    // year 2023.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first to round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get one back.
    y = static_cast<int>(yy + (m <= 2));
}
// Ticks of 1970-01-01 since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
// The month must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}
}  // namespace

Clock Clock::Manual(int64_t localTicks, int utcOffsetSeconds) {
    Clock c;
    c.manual_ = true;
    c.utcOffsetSeconds_ = utcOffsetSeconds;
    c.utcTicks_ = localTicks - int64_t(utcOffsetSeconds) * kTicksPerSecond;
    return c;
}

Clock Clock::System() {
    Clock c;
    c.manual_ = false;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    c.utcOffsetSeconds_ = static_cast<int>(local.tm_gmtoff);
    return c;
}

int64_t Clock::UtcTicks() const {
    if (manual_) return utcTicks_;
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + since * 10;
}

void Clock::SetLocal(int64_t localTicks) {
    if (!manual_) return;
    utcTicks_ = localTicks - int64_t(utcOffsetSeconds_) * kTicksPerSecond;
    // Drops the old remainder, so the clock stands exactly on the new time.
    fraction_ = 0;
}

void Clock::AdvanceSeconds(double seconds) {
    if (!manual_) return;
    const double ticks = seconds * double(kTicksPerSecond) + fraction_;
    // A 1/60 s frame is 166666.67 ticks: 166666 are added and about 0.67 carries over, so the next
    // frame adds 166667. Floor keeps the remainder non-negative for negative steps too.
    const double whole = std::floor(ticks);
    utcTicks_ += static_cast<int64_t>(whole);
    fraction_ = ticks - whole;
}

int64_t Clock::TicksFromCivil(const CivilTime& t) {
    const int64_t days = DaysFromCivil(t.year, unsigned(t.month), unsigned(t.day));
    const int64_t secs = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return kUnixEpochTicks + secs * kTicksPerSecond;
}

CivilTime Clock::CivilFromTicks(int64_t ticks) {
    int64_t secs = (ticks - kUnixEpochTicks) / kTicksPerSecond;
    // Rounds down before 1970: one tick before the epoch gives second -1, hence
    // 1969-12-31T23:59:59.
    if ((ticks - kUnixEpochTicks) % kTicksPerSecond < 0) secs -= 1;
    int64_t days = secs / 86400;
    int64_t rem = secs % 86400;
    if (rem < 0) { rem += 86400; days -= 1; }
    CivilTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rem / 3600);
    t.minute = int(rem % 3600 / 60);
    t.second = int(rem % 60);
    return t;
}

std::optional<int64_t> Clock::ParseIso(const std::string& text) {
    CivilTime t;
    char sep = 0;
    int consumed = 0;
    if (text.size() != 19) return std::nullopt;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour,
                    &t.minute, &t.second, &consumed) != 7 || consumed != 19 || sep != 'T')
        return std::nullopt;
    // The month range is tested before DaysInMonth uses it as an index.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    return TicksFromCivil(t);
}

// Fractions of a second are dropped, rounding down.
std::string Clock::FormatIso(int64_t ticks) {
    const CivilTime t = CivilFromTicks(ticks);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

}  // namespace engine
