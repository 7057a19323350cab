#pragma once

#include <cstdint>

namespace Quarnwell::DebugUtils {

// Numeric id of the calling thread, as log records and the thread checks use it. On Linux and
// Android it is the kernel's thread id, so it matches what a debugger or `top -H` shows; never 0.
int32_t CurrentThreadId();

}  // namespace Quarnwell::DebugUtils
