// Stack frames in the browser build: wasm has no return addresses to walk, so the frames are
// the lines of the JavaScript engine's own stack trace, which names the wasm functions.
#include "diagnostics/StackCapture.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string_view>

#include <emscripten.h>

namespace Quarnwell::DebugUtils {

namespace {

std::atomic<void (*)()> captureListener{nullptr};

}  // namespace

std::string DescribeFrame(uintptr_t address) {
    char text[2 + 2 * sizeof(uintptr_t) + 1];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(address));
    return text;
}

std::size_t CachedFrameDescriptions() { return 0; }

void SetCaptureListener(void (*listener)()) { captureListener.store(listener); }

[[gnu::noinline]] std::vector<std::string> CaptureStackFrames(std::size_t skip) {
    if (void (*listener)() = captureListener.load()) {
        listener();
    }
    const int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    std::string trace(static_cast<size_t>(emscripten_get_callstack(flags, nullptr, 0)), '\0');
    emscripten_get_callstack(flags, trace.data(), static_cast<int>(trace.size()));
    std::vector<std::string> frames;
    std::string_view rest(trace.c_str());
    size_t dropped = 0;
    // The trace's first lines are the capture itself; this function's own frame is skipped too.
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        if (line.empty() || line == "Error") continue;
        if (line.find("emscripten_get_callstack") != std::string_view::npos ||
            line.find("CaptureStackFrames") != std::string_view::npos)
            continue;
        if (dropped < skip) {
            ++dropped;
            continue;
        }
        frames.emplace_back(line);
    }
    return frames;
}

}  // namespace Quarnwell::DebugUtils
