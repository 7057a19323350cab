#include "utils/engine/UnscaledTimer.h"

namespace Quarnwell::Utils::Filter {

// The stopwatch's code for this clock is compiled once, here.
template class detail::ClockTimer<&CustomTimer::UnscaledTime>;

}  // namespace Quarnwell::Utils::Filter
