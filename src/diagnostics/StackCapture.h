#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Quarnwell::DebugUtils {

// The calling thread's stack, innermost frame first, one description per frame ("function at
// file:line" where debug information knows them), with '\' written as '/'.
// `skip` = 0 starts with the function that calls this; 1 starts with that function's caller.
std::vector<std::string> CaptureStackFrames(std::size_t skip);

}  // namespace Quarnwell::DebugUtils
