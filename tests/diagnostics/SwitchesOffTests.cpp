// Built without any diagnostics switch, like the shipped game: every call disappears together
// with its arguments.

#include <gtest/gtest.h>

#include <stdexcept>

#include "LogTestSupport.h"
#include "diagnostics/Diagnostics.h"

#if defined(QRNW_DEBUGUTILS_LOG) || defined(QRNW_DEBUGUTILS_ASSERT) || defined(QRNW_DEBUGUTILS_PROFILER)
#error "this file checks the calls of a build without the diagnostics switches"
#endif

namespace {
#include "SwitchedCalls.inc"
}  // namespace

TEST(DiagnosticsSwitchesOff, CallsEvaluateNoArgumentAndWriteNothing) {
    diagnostics_test::LogCapture capture;
    int told = 0;
    Quarnwell::DebugUtils::Log::LoggedLine = [&told](std::string_view) { ++told; };

    EXPECT_EQ(CallEveryConditionalOperation(), 0);
    EXPECT_EQ(capture.Output(), "");
    EXPECT_EQ(told, 0);
}
