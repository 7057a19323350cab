#pragma once

#include "platform/math/Clock.h"

namespace Quarnwell::DebugUtils {

// Local wall-clock time from the engine's clock, which tests replace by a fixed one.
platform::LocalTime LocalNow();

}  // namespace Quarnwell::DebugUtils
