#pragma once

#include "utils/engine/ScaledTimer.h"

namespace Quarnwell::Utils::Filter {

// Scaled game time measured against a target. Elapsed once the time reaches the target
// (greater or equal, unlike ScaledTimer::HasExpired). Superseded by ScaledTimer.
class ScaledTimerLimit {
public:
    // Seconds to reach.
    float target = 0.0f;

    // Starts the stopwatch now.
    [[deprecated("Use ScaledTimer instead")]] ScaledTimerLimit();

    void Reset();
    float ElapsedTime() const;
    // ElapsedTime() / target, not clamped.
    float ElapsedValue() const;
    bool IsElapsed() const;

private:
    ScaledTimer timer;  // started by the constructor and Reset
};

}  // namespace Quarnwell::Utils::Filter
