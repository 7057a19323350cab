/*
 * Detects a repeated call within one engine frame by comparing the frame count with the one stored
 * last time.
 */
#include "diagnostics/AssertDebugObjects.h"

#include "platform/Time.h"

namespace Quarnwell::DebugUtils {

bool AssertDebugObjects::AssertAtMostOncePerFrame::AtMostOncePerFrame() {
    const auto frame = static_cast<int32_t>(platform::Time::FrameCount());
    const bool again = frame == lastFrame;
    lastFrame = frame;
    return again;
}

}  // namespace Quarnwell::DebugUtils
