#pragma once
// Fixes the wall clock for a season run: the plant seeds its random generator with the clock's
// millisecond when it resets, so a seed 0..999 picks the plant. Without a seed the real clock
// stays. The real clock is back when this goes out of scope.

#include <optional>

#include "app/data/InputRecording.h"
#include "platform/math/Clock.h"

namespace app {

class SeasonClock {
public:
    explicit SeasonClock(std::optional<int> seed) : fixed_(seed.has_value()) {
        if (!fixed_) return;
        clock_.Set(SeededTime(*seed));
        platform::SetClock(&clock_);
    }
    ~SeasonClock() {
        if (fixed_) platform::SetClock(nullptr);
    }
    SeasonClock(const SeasonClock&) = delete;
    SeasonClock& operator=(const SeasonClock&) = delete;

private:
    platform::FixedClock clock_;
    bool fixed_;
};

}  // namespace app
