// Named stopwatch timers of the log, on a clock that only the test moves.

#include <gtest/gtest.h>

#include <cmath>

#include "LogTestSupport.h"
#include "diagnostics/Log.h"
#include "diagnostics/RecordText.h"
#include "diagnostics/StackCapture.h"

using namespace std::chrono_literals;
using diagnostics_test::Field;
using diagnostics_test::LogCapture;
using diagnostics_test::SplitRecords;
using diagnostics_test::TagsText;
using Quarnwell::DebugUtils::Log;

// Timers live for the whole process, so each test uses names of its own.

TEST(LogTimers, HitsReportTheTimeSinceCreationUntilAReset) {
    LogCapture capture;
    Log::HitTimer("load", "parsed");
    capture.clock.Advance(250ms);
    Log::HitTimer("load", "linked");
    capture.clock.Advance(1500ms);
    // Writes no record and restarts the count, so the next hit shows 5 ms, not 250 + 1500 + 5 =
    // 1755 ms.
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

TEST(LogTimers, ResetOfANewNameWritesNothingAndStartsTheTimer) {
    LogCapture capture;
    // Creates the timer as well, so the later hit counts from here; had the hit created it, the
    // message would say 0ms.
    Log::ResetTimer("fresh");
    EXPECT_EQ(capture.Output(), "");

    capture.clock.Advance(40ms);
    Log::HitTimer("fresh", "first hit");
    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Field(records[0], "message"), "[40ms] fresh: first hit");
}

TEST(LogTimers, NamesAreExactAndTheShortFormsUseTheDefaultTimer) {
    LogCapture capture;
    // Another test in this process may have used the default timer, so it is restarted before its
    // reading is checked.
    Log::ResetTimer();
    Log::HitTimer("Parse", "upper");
    capture.clock.Advance(12ms);
    Log::HitTimer("parse", "lower");
    Log::HitTimer("ready");

    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(Field(records[0], "message"), "[0ms] Parse: upper");
    // A timer shared with "Parse" would read 12ms, as that one was created before the clock moved.
    EXPECT_EQ(Field(records[1], "message"), "[0ms] parse: lower");
    EXPECT_EQ(Field(records[2], "message"), "[12ms] default: ready");
    EXPECT_EQ(TagsText(records[2]), "\"timer\",\"timer-default\"");
}

TEST(LogTimers, FractionsOfAMillisecondAreKept) {
    LogCapture capture;
    Log::Timer timer;
    // Moving the start back while the clock stands still gives an exact elapsed time; 0.25 has an
    // exact binary form, so EXPECT_EQ on doubles works.
    timer.start -= 250us;
    EXPECT_EQ(timer.ElapsedMillis(), 0.25);

    std::string message;
    Quarnwell::DebugUtils::AppendTimerMessage(message, 1500.125, "load", "parsed");
    EXPECT_EQ(message, "[1500.125ms] load: parsed");
}

// Uses no LogCapture, as its fixed clock would stand still and give 0 at every reading.
TEST(LogTimers, OnTheSystemClockTheyMeasureBelowAMillisecond) {
    // A stopwatch read at whole milliseconds only would show nothing but whole numbers.
    Log::Timer timer;
    bool sawAFraction = false;
    // One reading may fall on a whole millisecond by chance, so up to 1000 are taken and the first
    // fraction ends the loop.
    for (int reading = 0; reading < 1000 && !sawAFraction; ++reading) {
        const double elapsed = timer.ElapsedMillis();
        sawAFraction = elapsed != std::floor(elapsed);
    }
    EXPECT_TRUE(sawAFraction);
}

namespace {

// Lets the listener, a plain function without state, reach the test's clock; it must be set before
// a capture runs the listener.
platform::FixedClock* clockMovedByCapture = nullptr;

// Stands for a slow stack capture: the first one of a program reads the symbol table.
void CaptureTakes90Milliseconds() { clockMovedByCapture->Advance(90ms); }

}  // namespace

TEST(LogTimers, TheTimerIsReadBeforeTheStackIsCaptured) {
    LogCapture capture;
    clockMovedByCapture = &capture.clock;
    // The first hit reads 0 ms and its capture moves the clock to 90; the second reads 90 and
    // moves it to 180. Reading after the capture would give 90 and 180.
    Quarnwell::DebugUtils::SetCaptureListener(CaptureTakes90Milliseconds);
    Log::HitTimer("capture order", "first");
    Log::HitTimer("capture order", "second");
    // The listener must go before capture is destroyed, or later stack captures would move a clock
    // that no longer exists.
    Quarnwell::DebugUtils::SetCaptureListener(nullptr);

    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Field(records[0], "message"), "[0ms] capture order: first");
    EXPECT_EQ(Field(records[1], "message"), "[90ms] capture order: second");
    // The record's own time is taken after the capture.
    EXPECT_EQ(Field(records[0], "time"), "00:00:00.090");
}
