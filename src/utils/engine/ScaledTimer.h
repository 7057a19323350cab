#pragma once

#include "utils/engine/ClockTimer.h"
#include "utils/engine/CustomTimer.h"

namespace Quarnwell::Utils::Filter {

extern template class detail::ClockTimer<&CustomTimer::ScaledTime>;

// A stopwatch on scaled game time: frozen while paused, and counted from the start of the
// CustomTimer component.
// Constructed without arguments it starts now; with a value it starts at that clock reading.
class ScaledTimer : public detail::ClockTimer<&CustomTimer::ScaledTime> {
public:
    using ClockTimer::ClockTimer;
};

}  // namespace Quarnwell::Utils::Filter
