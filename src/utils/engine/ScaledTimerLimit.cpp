/*
 * Forwards to a stopwatch on scaled game time and compares its reading with target afresh on each
 * query.
 */
#include "utils/engine/ScaledTimerLimit.h"

namespace Quarnwell::Utils::Filter {

ScaledTimerLimit::ScaledTimerLimit() = default;

void ScaledTimerLimit::Reset() { timer.Reset(); }

float ScaledTimerLimit::ElapsedTime() const { return timer.Elapsed(); }

// With target 4, 6 elapsed seconds give 1.5.
float ScaledTimerLimit::ElapsedValue() const { return timer.Elapsed() / target; }

bool ScaledTimerLimit::IsElapsed() const { return timer.Elapsed() >= target; }

}  // namespace Quarnwell::Utils::Filter
