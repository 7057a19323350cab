#include "utils/engine/UnscaledTimerWithPause.h"

namespace Quarnwell::Utils::Filter {

// The stopwatch's code for this clock is compiled once, here.
template class detail::ClockTimer<&CustomTimer::UnscaledTimeWithPause>;

}  // namespace Quarnwell::Utils::Filter
