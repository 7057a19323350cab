// The log's hand-over to the engine console lives with the engine-facing part of the library,
// so that the log itself needs no engine.
#include "diagnostics/Log.h"

#include "platform/Console.h"

namespace Quarnwell::DebugUtils {

void Log::ForwardInfo(std::string_view message, LogContext) { platform::Console::Log(message); }

void Log::ForwardWarning(std::string_view message, LogContext) { platform::Console::LogWarning(message); }

void Log::ForwardError(std::string_view message, LogContext) { platform::Console::LogError(message); }

}  // namespace Quarnwell::DebugUtils
