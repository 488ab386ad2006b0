// SPDX-License-Identifier: MIT
// The local time follows the system's time zone (it is not the universal time, and its month
// and year are the calendar's), and every error code has a text.
#include "file_io/system_info.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// Windows takes the zone from the system's settings, not from TZ: the one zone to test is the
// system's own, with its bias (minutes west of universal time) as the system gives it.
int SystemZoneMinutesEast() {
    TIME_ZONE_INFORMATION zone{};
    const DWORD which = GetTimeZoneInformation(&zone);
    const LONG extra = which == TIME_ZONE_ID_DAYLIGHT   ? zone.DaylightBias
                       : which == TIME_ZONE_ID_STANDARD ? zone.StandardBias
                                                        : 0;
    return -static_cast<int>(zone.Bias + extra);
}
#else
// The time zone for one test, restored afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};
#endif

// Minutes since the epoch of a local time read as if it were universal time.
long long MinutesOf(const LocalTime& t) {
    const std::chrono::year_month_day date{std::chrono::year(t.year),
                                           std::chrono::month(static_cast<unsigned>(t.month)),
                                           std::chrono::day(static_cast<unsigned>(t.day))};
    return std::chrono::sys_days(date).time_since_epoch().count() * 1440LL + t.hour * 60 + t.minute;
}

TEST(CurrentLocalTime, IsTheUniversalTimeShiftedByTheZone) {
    const struct {
        const char* zone;
        int offsetMinutes; // east of universal time
#ifdef _WIN32
    } cases[] = {{"the system's", SystemZoneMinutesEast()}};
    for (const auto& c : cases) {
#else
    } cases[] = {{"UTC0", 0}, {"FCE-5:30", 330}, {"FCW10", -600}};
    for (const auto& c : cases) {
        const TimeZone zone(c.zone);
#endif
        // A minute may turn between the two readings; a second try then falls within one.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto before = std::chrono::floor<std::chrono::minutes>(std::chrono::system_clock::now());
            const LocalTime local = CurrentLocalTime();
            const auto after = std::chrono::floor<std::chrono::minutes>(std::chrono::system_clock::now());
            if (before != after) continue;
            EXPECT_EQ(MinutesOf(local) - c.offsetMinutes, before.time_since_epoch().count()) << c.zone;
            EXPECT_GE(local.second, 0);
            EXPECT_LE(local.second, 60);
            EXPECT_GE(local.millisecond, 0);
            EXPECT_LE(local.millisecond, 999);
            break;
        }
    }
}

TEST(SystemMessage, GivesTheSystemsSentenceForAnyCode) {
#ifdef _WIN32
    // The sentence is in the user's language; the code is the system's own.
    EXPECT_NE(SystemMessage(ERROR_FILE_NOT_FOUND), "Unknown error 2");
    EXPECT_FALSE(SystemMessage(ERROR_FILE_NOT_FOUND).empty());
#else
    EXPECT_EQ(SystemMessage(ENOENT), "No such file or directory");
#endif
    EXPECT_FALSE(SystemMessage(-1).empty());
    EXPECT_FALSE(SystemMessage(999999).empty());
}

} // namespace
