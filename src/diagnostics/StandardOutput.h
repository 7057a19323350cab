#pragma once

#include <string_view>
#include <system_error>

namespace Quarnwell::DebugUtils {

// Writes `text` and one more line feed to std::cout and flushes it. A failure of an earlier
// write does not stop this one (the stream's error state is cleared first); a failure of this
// one is returned (an errno value where the system gave one, else EIO) and left in the
// stream's state.
//
// A pipe whose reader has gone must not end the game, yet the process's handling of SIGPIPE
// belongs to whoever hosts the log. So the signal is held back on the writing thread only,
// for the length of the write, and the one signal that this write raised is taken back before
// the thread's signal mask is restored: the host's handler and mask are left as they were,
// and a SIGPIPE that was already pending stays pending.
std::error_code WriteToStandardOutput(std::string_view text);

}  // namespace Quarnwell::DebugUtils
