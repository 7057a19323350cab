#pragma once

#include "utils/engine/ClockTimer.h"
#include "utils/engine/CustomTimer.h"

namespace Quarnwell::Utils::Filter {

extern template class detail::ClockTimer<&CustomTimer::UnscaledTime>;

// A stopwatch on the engine's real time since start; it runs on through pauses.
// Constructed without arguments it starts now; with a value it starts at that clock reading.
class UnscaledTimer : public detail::ClockTimer<&CustomTimer::UnscaledTime> {
public:
    using ClockTimer::ClockTimer;
};

}  // namespace Quarnwell::Utils::Filter
