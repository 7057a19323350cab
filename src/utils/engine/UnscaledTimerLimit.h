#pragma once

#include <optional>

#include "utils/engine/UnscaledTimer.h"

namespace Quarnwell::Utils::Filter {

// Real time measured against a target. The stopwatch starts at the first use, not at
// construction: the first query reads an elapsed time of 0. Elapsed once the time reaches
// the target (greater or equal).
class UnscaledTimerLimit {
public:
    // Seconds to reach.
    float target = 0.0f;

    void Reset();
    float ElapsedTime() const;
    // ElapsedTime() / target, not clamped.
    float ElapsedValue() const;
    bool IsElapsed() const;

private:
    // Starts the stopwatch if this is the first use.
    UnscaledTimer& Timer() const;

    mutable std::optional<UnscaledTimer> timer;  // made by the first operation called
};

}  // namespace Quarnwell::Utils::Filter
