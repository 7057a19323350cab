#pragma once
// The local wall-clock date and time, behind an interface so tests can fix it.
// Times are zone-less local times with millisecond resolution.

#include <chrono>
#include <cstdint>

namespace platform {

using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

// Builds a local time from its calendar fields (month 1..12, day 1..31).
LocalTime MakeLocalTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                        int32_t second = 0, int32_t millisecond = 0);

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
};

// The device's real local time (system time shifted by the current zone offset).
class SystemClock final : public Clock {
public:
    LocalTime Now() const override;
};

// A clock that stands still until told otherwise; for tests.
class FixedClock final : public Clock {
public:
    FixedClock() = default;
    explicit FixedClock(LocalTime now) : now_(now) {}
    LocalTime Now() const override { return now_; }
    void Set(LocalTime now) { now_ = now; }
    void Advance(std::chrono::milliseconds step) { now_ += step; }

private:
    LocalTime now_{};
};

// The clock everything reads the time from; the system clock unless SetClock installed another.
Clock& GetClock();
// Installs clock (not owned; keep it alive while installed); nullptr restores the system clock.
void SetClock(Clock* clock);

}  // namespace platform
