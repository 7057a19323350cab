#pragma once

#include "utils/engine/ClockTimer.h"
#include "utils/engine/CustomTimer.h"

namespace Quarnwell::Utils::Filter {

extern template class detail::ClockTimer<&CustomTimer::UnscaledTimeWithPause>;

// A stopwatch on real time that stands still while the game is paused.
// Constructed without arguments it starts now; with a value it starts at that clock reading.
class UnscaledTimerWithPause : public detail::ClockTimer<&CustomTimer::UnscaledTimeWithPause> {
public:
    using ClockTimer::ClockTimer;
};

}  // namespace Quarnwell::Utils::Filter
