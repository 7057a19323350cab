// The log's start time: taken at the log's first use, in a process of its own so that no
// earlier test has used the log yet.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "LogTestSupport.h"
#include "diagnostics/Log.h"
#include "platform/math/Clock.h"

using namespace std::chrono_literals;
using Quarnwell::DebugUtils::Log;
using Quarnwell::DebugUtils::LogTags;

namespace {

// Runs in a fresh process: sets the engine clock, logs twice, and exits 0 when the records'
// times count from the first record.
[[noreturn]] void LogTwiceFromAFreshStart() {
    platform::FixedClock clock{platform::MakeLocalTime(2024, 3, 1, 9, 30)};
    platform::SetClock(&clock);
    std::ostringstream caught;
    std::cout.rdbuf(caught.rdbuf());
    Log::Debug("first", LogTags{{"start"}});
    clock.Advance(1500ms);
    Log::Debug("second", LogTags{{"start"}});
    const std::vector<std::string> records = diagnostics_test::SplitRecords(caught.str());
    const bool countsFromFirstUse = records.size() == 2 &&
                                    diagnostics_test::Field(records[0], "time") == "00:00:00.000" &&
                                    diagnostics_test::Field(records[1], "time") == "00:00:01.500";
    std::exit(countsFromFirstUse ? 0 : 1);
}

}  // namespace

TEST(LogStartTimeDeathTest, IsTakenWhenTheLogIsFirstUsed) {
    // A process started anew, not forked from this one, which has logged already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LogTwiceFromAFreshStart(), testing::ExitedWithCode(0), "");
}

TEST(LogStartTime, ASetStartTimeIsKept) {
    diagnostics_test::LogCapture capture;
    Log::startTime = capture.clock.Now() - 2h;
    Log::Debug("later", LogTags{{"start"}});
    const std::vector<std::string> records = diagnostics_test::SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(diagnostics_test::Field(records[0], "time"), "02:00:00.000");
    EXPECT_EQ(Log::startTime.Get(), capture.clock.Now() - 2h);
}
