/*
 * Checks that calendar fields survive conversion to a local time, and that the clock returned by
 * GetClock can be swapped for a hand-driven one and back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "platform/math/Clock.h"

namespace {

using namespace std::chrono;

TEST(Clock, MakeLocalTimeKeepsCalendarFields) {
    const platform::LocalTime t = platform::MakeLocalTime(2024, 2, 29, 13, 45, 7, 250);
    const auto day = floor<days>(t);
    const year_month_day date{day};
    EXPECT_EQ(date, year{2024} / February / 29);
    const hh_mm_ss<milliseconds> time{t - day};
    EXPECT_EQ(time.hours(), hours{13});
    EXPECT_EQ(time.minutes(), minutes{45});
    EXPECT_EQ(time.seconds(), seconds{7});
    EXPECT_EQ(time.subseconds(), milliseconds{250});
    // 2023 is not a leap year, so 29 February must throw rather than roll over to 1 March.
    EXPECT_THROW(platform::MakeLocalTime(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(platform::MakeLocalTime(2023, 13, 1), std::invalid_argument);
}

TEST(Clock, InstalledFixedClockIsReadUntilRemoved) {
    platform::FixedClock fixed{platform::MakeLocalTime(2021, 6, 1, 8)};
    platform::SetClock(&fixed);
    EXPECT_EQ(&platform::GetClock(), &fixed);
    EXPECT_EQ(platform::GetClock().Now(), platform::MakeLocalTime(2021, 6, 1, 8));
    // GetClock returns this very object, so changes show at once: 08:00:00 plus 1500 ms reads
    // 08:00:01.500.
    fixed.Advance(milliseconds{1500});
    EXPECT_EQ(platform::GetClock().Now(), platform::MakeLocalTime(2021, 6, 1, 8, 0, 1, 500));
    fixed.Set(platform::MakeLocalTime(1999, 12, 31, 23, 59, 59));
    EXPECT_EQ(platform::GetClock().Now(), platform::MakeLocalTime(1999, 12, 31, 23, 59, 59));
    // Null brings the system clock back. This must happen before fixed goes out of scope, or
    // GetClock would keep referring to a destroyed object.
    platform::SetClock(nullptr);
    EXPECT_NE(&platform::GetClock(), &fixed);
    EXPECT_NE(dynamic_cast<platform::SystemClock*>(&platform::GetClock()), nullptr);
}

}  // namespace
