/*
 * Forwards to a stopwatch that stands still during pauses; target is read on each query, so a
 * change to it takes effect at once.
 */
#include "utils/engine/UnscaledTimerLimitWithPause.h"

namespace Quarnwell::Utils::Filter {

UnscaledTimerLimitWithPause::UnscaledTimerLimitWithPause() = default;

void UnscaledTimerLimitWithPause::Reset() { timer.Reset(); }

float UnscaledTimerLimitWithPause::ElapsedTime() const { return timer.Elapsed(); }

float UnscaledTimerLimitWithPause::ElapsedValue() const { return timer.Elapsed() / target; }

bool UnscaledTimerLimitWithPause::IsElapsed() const { return timer.Elapsed() >= target; }

}  // namespace Quarnwell::Utils::Filter
