// Built with all three diagnostics switches: every call runs with its arguments.

#include <gtest/gtest.h>

#include <stdexcept>

#include "LogTestSupport.h"
#include "diagnostics/Diagnostics.h"

#if !defined(QRNW_DEBUGUTILS_LOG) || !defined(QRNW_DEBUGUTILS_ASSERT) || !defined(QRNW_DEBUGUTILS_PROFILER)
#error "this file checks the calls of a build with the diagnostics switches"
#endif

namespace {
#include "SwitchedCalls.inc"
}  // namespace

TEST(DiagnosticsSwitchesOn, CallsEvaluateEveryArgumentAndWriteTheirRecords) {
    diagnostics_test::LogCapture capture;
    int told = 0;
    Quarnwell::DebugUtils::Log::LoggedLine = [&told](std::string_view) { ++told; };

    EXPECT_EQ(CallEveryConditionalOperation(), countedArguments);
    // Trace, Debug, Warn, Error, Exception, section header, lambda and the two timer hits.
    EXPECT_EQ(diagnostics_test::SplitRecords(capture.Output()).size(), 9u);
    EXPECT_EQ(told, 9);
    EXPECT_EQ(Quarnwell::DebugUtils::AssertDebug::AssertNoSuppresedErrors(), std::nullopt);
}

TEST(CompilerFlagAttribute, MarksTheThreeSwitchNamesOnly) {
    using namespace Quarnwell::DebugUtils;
    EXPECT_TRUE(CompilerFlagAttribute::IsMarked(&Log::LogDefine));
    EXPECT_TRUE(CompilerFlagAttribute::IsMarked(&Log::DebugDefine));
    EXPECT_TRUE(CompilerFlagAttribute::IsMarked(&AssertDebug::AssertDefine));
    EXPECT_FALSE(CompilerFlagAttribute::IsMarked(&ConditionalProfiler::ProfilerDefine));
}
