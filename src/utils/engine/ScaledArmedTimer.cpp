/*
 * Stores only a start reading of the scaled clock and finds the elapsed time by subtraction, so
 * nothing has to be updated per frame.
 */
#include "utils/engine/ScaledArmedTimer.h"

#include "utils/engine/CustomTimer.h"

namespace Quarnwell::Utils::Filter {

ScaledArmedTimer::ScaledArmedTimer() : startTime(CustomTimer::ScaledTime()) {}

ScaledArmedTimer::ScaledArmedTimer(float startTime) : startTime(startTime) {}

void ScaledArmedTimer::Reset() { startTime = CustomTimer::ScaledTime(); }

float ScaledArmedTimer::Elapsed() const { return CustomTimer::ScaledTime() - startTime; }

// With the clock at 10, a value of 3 puts the start at 7.
void ScaledArmedTimer::SetElapsed(float value) { startTime = CustomTimer::ScaledTime() - value; }

}  // namespace Quarnwell::Utils::Filter
