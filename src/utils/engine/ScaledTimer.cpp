#include "utils/engine/ScaledTimer.h"

namespace Quarnwell::Utils::Filter {

// The stopwatch's code for this clock is compiled once, here.
template class detail::ClockTimer<&CustomTimer::ScaledTime>;

}  // namespace Quarnwell::Utils::Filter
