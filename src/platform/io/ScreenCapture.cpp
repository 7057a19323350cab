/*
 * Keeps one process-wide frame source and forwards capture requests to it; the function-local
 * static is built on first use, so a backend may install its reader during static initialisation.
 */
#include "platform/io/ScreenCapture.h"

namespace platform {

namespace {

FrameSource& Source() {
    static FrameSource source;
    return source;
}

}  // namespace

void ScreenCapture::SetFrameSource(FrameSource source) { Source() = std::move(source); }

bool ScreenCapture::HasFrameSource() { return static_cast<bool>(Source()); }

bool ScreenCapture::Capture(Image& image, std::string& error) {
    if (!Source()) {
        error = "no renderer is drawing frames, so there is no screen to capture";
        return false;
    }
    return Source()(image, error);
}

}  // namespace platform
