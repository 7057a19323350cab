#pragma once

#include <cstdint>
#include <string_view>

namespace Quarnwell::DebugUtils {

// Severity written into every log record; the values are fixed because log readers sort by them.
enum class LogLevel : int32_t {
    Trace = 0,
    Debug = 1,
    Warn = 2,
    Error = 3,
    Exception = 4,
};

// The member's name as a record shows it ("Trace", "Debug", ...).
std::string_view LogLevelName(LogLevel level);

}  // namespace Quarnwell::DebugUtils
