/*
 * Gives the log its local wall-clock time, at the engine clock's resolution or finer for
 * stopwatches.
 */
#include "diagnostics/LocalNow.h"

#include <ctime>

namespace Quarnwell::DebugUtils {

platform::LocalTime LocalNow() { return platform::GetClock().Now(); }

PreciseLocalTime PreciseLocalNow() {
    const platform::Clock& clock = platform::GetClock();
    if (dynamic_cast<const platform::SystemClock*>(&clock) == nullptr) {
        return PreciseLocalTime{clock.Now().time_since_epoch()};
    }
    // The engine's clock keeps whole milliseconds; the stopwatches want what the system has.
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Adding the zone's offset, in seconds east of UTC, makes the count local: 12:00 UTC with 7200
    // reads 14:00.
    return PreciseLocalTime{duration_cast<nanoseconds>(now.time_since_epoch()) +
                            std::chrono::seconds{local.tm_gmtoff}};
}

}  // namespace Quarnwell::DebugUtils
