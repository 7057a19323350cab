#include "diagnostics/LocalNow.h"

namespace Quarnwell::DebugUtils {

platform::LocalTime LocalNow()
{
    return platform::GetClock().Now();
}

}  // namespace Quarnwell::DebugUtils
