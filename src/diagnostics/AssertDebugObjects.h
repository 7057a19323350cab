#pragma once

#include <cstdint>

namespace Quarnwell::DebugUtils {

// Checks that keep state of their own, one object per watched place in the code.
// Needs the target diagnostics_engine (the engine's frame counter).
class AssertDebugObjects {
public:
    // Watches code that must run at most once per engine frame.
    class AssertAtMostOncePerFrame {
    public:
        // Stores the current frame number; returns true when this is the second call or more
        // in the same frame.
        bool AtMostOncePerFrame();

        // Engine frame of the last call; -1 before the first.
        int32_t lastFrame = -1;
    };
};

}  // namespace Quarnwell::DebugUtils

#ifdef QRNW_DEBUGUTILS_ASSERT
#define QRNW_ASSERT_AT_MOST_ONCE_PER_FRAME(watch) ((void)(watch).AtMostOncePerFrame())
#else
#define QRNW_ASSERT_AT_MOST_ONCE_PER_FRAME(watch) ((void)0)
#endif
