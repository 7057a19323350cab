#include "diagnostics/StackCapture.h"

#include <algorithm>

#include <boost/stacktrace.hpp>

namespace Quarnwell::DebugUtils {

[[gnu::noinline]] std::vector<std::string> CaptureStackFrames(std::size_t skip)
{
    // One more than asked, for this function's own frame.
    const boost::stacktrace::stacktrace trace(skip + 1, static_cast<std::size_t>(-1));
    std::vector<std::string> frames;
    frames.reserve(trace.size());
    for (const boost::stacktrace::frame& frame : trace) {
        std::string text = boost::stacktrace::to_string(frame);
        std::replace(text.begin(), text.end(), '\\', '/');
        frames.push_back(std::move(text));
    }
    return frames;
}

}  // namespace Quarnwell::DebugUtils
