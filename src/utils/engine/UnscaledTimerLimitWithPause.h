#pragma once

#include "utils/engine/UnscaledTimerWithPause.h"

namespace Quarnwell::Utils::Filter {

// Real time (standing still while paused) measured against a target. Elapsed once the time
// reaches the target (greater or equal).
class UnscaledTimerLimitWithPause {
public:
    // Seconds to reach.
    float target = 0.0f;

    // Starts the stopwatch now.
    UnscaledTimerLimitWithPause();

    void Reset();
    float ElapsedTime() const;
    // ElapsedTime() / target, not clamped.
    float ElapsedValue() const;
    bool IsElapsed() const;

private:
    UnscaledTimerWithPause timer;  // started by the constructor and Reset
};

}  // namespace Quarnwell::Utils::Filter
