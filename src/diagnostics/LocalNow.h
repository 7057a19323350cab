#pragma once

#include <chrono>

#include "platform/math/Clock.h"

namespace Quarnwell::DebugUtils {

// Local wall-clock time from the engine's clock, which tests replace by a fixed one.
platform::LocalTime LocalNow();

// Local wall-clock time to the nanosecond, for the log's stopwatches.
using PreciseLocalTime = std::chrono::local_time<std::chrono::nanoseconds>;

// The same time with the system clock's full resolution while the engine runs on the real
// clock; a replaced clock's time (whole milliseconds) otherwise.
PreciseLocalTime PreciseLocalNow();

}  // namespace Quarnwell::DebugUtils
