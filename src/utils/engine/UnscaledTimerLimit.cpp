/*
 * Each operation reaches the stopwatch through Timer(), so the first call, even a const query,
 * starts the count.
 */
#include "utils/engine/UnscaledTimerLimit.h"

namespace Quarnwell::Utils::Filter {

void UnscaledTimerLimit::Reset() { Timer().Reset(); }

float UnscaledTimerLimit::ElapsedTime() const { return Timer().Elapsed(); }

float UnscaledTimerLimit::ElapsedValue() const { return Timer().Elapsed() / target; }

bool UnscaledTimerLimit::IsElapsed() const { return Timer().Elapsed() >= target; }

// Const so that queries can start the stopwatch, which is why the member is mutable.
UnscaledTimer& UnscaledTimerLimit::Timer() const {
    if (!timer) {
        timer.emplace();
    }
    return *timer;
}

}  // namespace Quarnwell::Utils::Filter
