/*
 * Builds local times from calendar fields, reads the system's local time, and hands out the
 * installed clock or the system one.
 */
#include "platform/math/Clock.h"

#include <atomic>
#include <ctime>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

SystemClock& TheSystemClock() {
    static SystemClock clock;
    return clock;
}

std::atomic<Clock*> installedClock{nullptr};

}  // namespace

LocalTime MakeLocalTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                        int32_t second, int32_t millisecond) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // A negative month or day becomes a large unsigned value in the casts, so the signed inputs
    // are tested too. ok() rejects dates such as 30 February.
    if (month < 1 || day < 1 || !date.ok()) {
        throw std::invalid_argument("MakeLocalTime: " + std::to_string(year) + "-" + std::to_string(month) +
                                    "-" + std::to_string(day) + " is not a calendar date");
    }
    // The time of day is added without a range check: hour 25 gives 01:00 on the next day.
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second} + milliseconds{millisecond};
}

LocalTime SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the zone offset in force at that instant, daylight saving included.
    const auto sinceEpoch =
        duration_cast<milliseconds>(now.time_since_epoch()) + std::chrono::seconds{local.tm_gmtoff};
    return LocalTime{sinceEpoch};
}

Clock& GetClock() {
    // Acquire pairs with the release in SetClock, so a thread that sees the new pointer also sees
    // the clock it points to fully constructed.
    Clock* clock = installedClock.load(std::memory_order_acquire);
    return clock ? *clock : TheSystemClock();
}

void SetClock(Clock* clock) { installedClock.store(clock, std::memory_order_release); }

}  // namespace platform
