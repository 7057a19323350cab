// Named stopwatch timers of the log, on a clock that only the test moves.

#include <gtest/gtest.h>

#include "LogTestSupport.h"
#include "diagnostics/Log.h"

using namespace std::chrono_literals;
using Quarnwell::DebugUtils::Log;
using diagnostics_test::Field;
using diagnostics_test::LogCapture;
using diagnostics_test::SplitRecords;
using diagnostics_test::TagsText;

// Timers live for the whole process, so each test uses names of its own.

TEST(LogTimers, HitsReportTheTimeSinceCreationUntilAReset)
{
    LogCapture capture;
    Log::HitTimer("load", "parsed");
    capture.clock.Advance(250ms);
    Log::HitTimer("load", "linked");
    capture.clock.Advance(1500ms);
    Log::ResetTimer("load");
    capture.clock.Advance(5ms);
    Log::HitTimer("load", "after reset");

    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(Field(records[0], "message"), "[0ms] load: parsed");
    EXPECT_EQ(Field(records[1], "message"), "[250ms] load: linked");
    EXPECT_EQ(Field(records[2], "message"), "[5ms] load: after reset");
    for (const std::string& record : records) {
        EXPECT_EQ(Field(record, "logLevel"), "Debug");
        EXPECT_EQ(TagsText(record), "\"timer\",\"timer-load\"");
    }
}

TEST(LogTimers, ResetOfANewNameWritesNothingAndStartsTheTimer)
{
    LogCapture capture;
    Log::ResetTimer("fresh");
    EXPECT_EQ(capture.Output(), "");

    capture.clock.Advance(40ms);
    Log::HitTimer("fresh", "first hit");
    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Field(records[0], "message"), "[40ms] fresh: first hit");
}

TEST(LogTimers, NamesAreExactAndTheShortFormsUseTheDefaultTimer)
{
    LogCapture capture;
    Log::ResetTimer();
    Log::HitTimer("Parse", "upper");
    capture.clock.Advance(12ms);
    Log::HitTimer("parse", "lower");
    Log::HitTimer("ready");

    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(Field(records[0], "message"), "[0ms] Parse: upper");
    EXPECT_EQ(Field(records[1], "message"), "[0ms] parse: lower");
    EXPECT_EQ(Field(records[2], "message"), "[12ms] default: ready");
    EXPECT_EQ(TagsText(records[2]), "\"timer\",\"timer-default\"");
}
