/*
 * Maps each severity to the text that a record's logLevel line carries.
 */
#include "diagnostics/LogLevel.h"

namespace Quarnwell::DebugUtils {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return "Trace";
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Warn:
            return "Warn";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumerators, such as a cast 7.
    return "Unknown";
}

}  // namespace Quarnwell::DebugUtils
