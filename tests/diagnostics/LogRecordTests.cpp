// The record layout, message escaping and tags of the structured log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "LogTestSupport.h"
#include "diagnostics/Log.h"
#include "diagnostics/ThreadId.h"

using namespace std::chrono_literals;
using diagnostics_test::Field;
using diagnostics_test::Frames;
using diagnostics_test::LogCapture;
using diagnostics_test::SplitRecords;
using diagnostics_test::TagsText;
using Quarnwell::DebugUtils::Log;
using Quarnwell::DebugUtils::LogTags;
using testing::HasSubstr;
using testing::Not;

namespace {

int workAfterLogging = 0;

// Does more work after logging, so that the optimiser keeps this frame on the stack.
[[gnu::noinline]] void WarnFromHelper(std::string_view message) {
    Log::Warn(message, LogTags{{"alpha", "be\"ta"}});
    // If Warn were the last action here it could become a tail call; this frame would then vanish,
    // and the check that frames[0] names WarnFromHelper would fail.
    ++workAfterLogging;
}

// Uses EXPECT because gtest's ASSERT macros need a function that returns void, so execution goes
// on after a wrong count. With no records the caller gets an empty string, in which Field finds
// nothing; with two it gets the first.
std::string OnlyRecord(const LogCapture& capture) {
    const std::vector<std::string> records = SplitRecords(capture.Output());
    EXPECT_EQ(records.size(), 1u);
    return records.empty() ? std::string() : records.front();
}

}  // namespace

// The frames and the thread id differ from run to run, so they are read out of the record, checked
// on their own, and put back into an otherwise literal expected text. The final comparison thus
// covers the record byte by byte.
TEST(LogRecord, WholeRecordFollowsTheLayout) {
    LogCapture capture;
    // LogCapture set the start time to the clock's now, so the elapsed time is exactly this sum;
    // the whole day drops out and 02:03:04.005 remains.
    capture.clock.Advance(std::chrono::days{1} + 2h + 3min + 4s + 5ms);

    WarnFromHelper("say \"hi\"");

    const std::string record = OnlyRecord(capture);
    const std::vector<std::string> frames = Frames(record);
    ASSERT_GE(frames.size(), 2u);
    // The caller of the log operation comes first, then its caller. File and line show where
    // the program carries debug information; without it the frame names its module instead.
    EXPECT_THAT(frames[0], HasSubstr("WarnFromHelper"));
#ifdef DIAGNOSTICS_TESTS_WITH_DEBUG_INFO
    EXPECT_THAT(frames[0], HasSubstr("LogRecordTests.cpp:"));
#else
    EXPECT_THAT(frames[0], testing::AnyOf(HasSubstr("LogRecordTests.cpp:"), HasSubstr(" in ")));
#endif
    // gtest builds this class name from the two arguments of TEST, so renaming the test means
    // changing this string too.
    EXPECT_THAT(frames[1], HasSubstr("LogRecord_WholeRecordFollowsTheLayout_Test::TestBody"));
    for (const std::string& frame : frames) {
        EXPECT_THAT(frame, Not(HasSubstr("\\")));
    }
    const std::optional<std::string> thread = Field(record, "thread");
    ASSERT_TRUE(thread.has_value());
    EXPECT_EQ(*thread, std::to_string(Quarnwell::DebugUtils::CurrentThreadId()));

    std::string expected =
        "[QuarnLog]\n"
        "{\n"
        "\t\"logLevel\": \"Warn\",\n"
        "\t\"message\": \"say \\\"hi\\\"\",\n"
        "\t\"time\": \"02:03:04.005\",\n"
        "\t\"tags\": [\"alpha\",\"be\\\"ta\"],\n"
        "\t\"stackTrace\": [\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        expected += "\t\t\"" + frames[i] + (i + 1 < frames.size() ? "\",\n" : "\"\n");
    }
    expected += "\t],\n\t\"thread\": \"" + *thread + "\"\n}\n[/QuarnLog]\n";
    EXPECT_EQ(record, expected);
    // The caught output has one line feed more than the record, for the empty line that
    // SplitRecords checks and leaves out.
    EXPECT_EQ(capture.Output(), expected + "\n");
}

// The views point into string literals. An input with a NUL inside needs its length spelled out,
// because a view made from a char pointer stops at the first NUL.
struct EscapeCase {
    std::string_view input;
    std::string_view written;
};

class LogEscaping : public testing::TestWithParam<EscapeCase> {};

// The order of replacements shows in "\r\r\n\n\r": CR LF becomes one break first, then the two CRs
// and one LF that remain give three more, four in all. Replacing the CRs first would give five.
TEST_P(LogEscaping, MessageLineShowsTheEscapedText) {
    LogCapture capture;
    Log::Debug(GetParam().input, LogTags{{"escape"}});
    EXPECT_EQ(Field(OnlyRecord(capture), "message"), GetParam().written);
}

// The replacements in their order: CR LF first (one "<br>" per line break), then lone CR,
// then LF, then tab, then double quote; backslashes stay.
INSTANTIATE_TEST_SUITE_P(FiveRules, LogEscaping,
                         testing::Values(EscapeCase{"a\r\nb\rc\nd", "a<br>b<br>c<br>d"},
                                         EscapeCase{"\r\r\n\n\r", "<br><br><br><br>"},
                                         EscapeCase{"a\tb\t\tc", "a b  c"},
                                         EscapeCase{"say \"hi\"\t\"", "say \\\"hi\\\" \\\""},
                                         EscapeCase{"C:\\dir\\file", "C:\\dir\\file"}));

// Every other control character is written as a visible escape, so that a message can neither
// drive the terminal that shows the log nor end the record early.
INSTANTIATE_TEST_SUITE_P(ControlCharacters, LogEscaping,
                         testing::Values(EscapeCase{"\x1b[2J\x1b[31mred", "\\u001b[2J\\u001b[31mred"},
                                         EscapeCase{"ding\a", "ding\\u0007"},
                                         EscapeCase{std::string_view("a\0b", 3), "a\\u0000b"},
                                         EscapeCase{"\x01\x1f\x7f~", "\\u0001\\u001f\\u007f~"},
                                         EscapeCase{"back\bspace\f\v", "back\\u0008space\\u000c\\u000b"},
                                         EscapeCase{"caf\xc3\xa9", "caf\xc3\xa9"}));

struct LevelCase {
    // A plain function pointer, so the lambdas used as cases cannot capture anything.
    void (*write)();
    const char* level;
    const char* message;
};

class LogLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(LogLevels, EachOperationWritesItsLevel) {
    LogCapture capture;
    GetParam().write();
    const std::string record = OnlyRecord(capture);
    EXPECT_EQ(Field(record, "logLevel"), GetParam().level);
    EXPECT_EQ(Field(record, "message"), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Operations, LogLevels,
                         testing::Values(LevelCase{[] { Log::Trace("t"); }, "Trace", "t"},
                                         LevelCase{[] { Log::Debug("d"); }, "Debug", "d"},
                                         LevelCase{[] { Log::Warn("w"); }, "Warn", "w"},
                                         LevelCase{[] { Log::Error("e"); }, "Error", "e"},
                                         LevelCase{[] { Log::Exception(std::runtime_error("bad \"file\"")); },
                                                   "Exception", "bad \\\"file\\\""},
                                         LevelCase{[] { Log::SectionHeader("Growth\tphase"); }, "Debug",
                                                   "Growth phase"}));

TEST(LogTags, NoneEmptyAndGiven) {
    LogCapture capture;
    Log::Debug("none");
    Log::Debug("empty", std::vector<std::string>{});
    Log::Debug("given", LogTags{{"plant", "x\ty"}});
    Log::SectionHeader("section");

    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 4u);
    // Without the full signature (platform/compat/SourceLocation.h) the tag is the bare name.
    EXPECT_EQ(TagsText(records[0]), platform::SourceLocation::kFullSignature
                                        ? "\"LogTags_NoneEmptyAndGiven_Test\""
                                        : "\"TestBody\"");
    EXPECT_EQ(TagsText(records[1]), "");
    EXPECT_THAT(records[1], HasSubstr("\n\t\"tags\": [],\n"));
    EXPECT_EQ(TagsText(records[2]), "\"plant\",\"x y\"");
    EXPECT_EQ(TagsText(records[3]), "\"section\"");
}

TEST(LogTags, AreEscapedLikeMessages) {
    LogCapture capture;
    Log::Debug("m", LogTags{{"a\nb", "c\r\nd", "e\tf", "q\"uote", "esc\x1b[2J\a", "back\\slash"}});
    EXPECT_EQ(TagsText(OnlyRecord(capture)),
              "\"a<br>b\",\"c<br>d\",\"e f\",\"q\\\"uote\",\"esc\\u001b[2J\\u0007\",\"back\\slash\"");
}

TEST(LogTags, CannotForgeARecord) {
    LogCapture capture;
    // A tag that would close this record and open one at level Error of its own.
    const std::string forged =
        "x\"],\n\t\"stackTrace\": [\n\t],\n\t\"thread\": \"1\"\n}\n[/QuarnLog]\n\n"
        "[QuarnLog]\n{\n\t\"logLevel\": \"Error\",\n\t\"message\": \"forged";
    Log::Debug("real", LogTags{{forged}});

    const std::vector<std::string> records = SplitRecords(capture.Output());
    // If the tag's line feeds were written raw, SplitRecords would end the record at the forged
    // end marker and count two.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Field(records[0], "logLevel"), "Debug");
    EXPECT_EQ(Field(records[0], "message"), "real");
    // The layout's eleven lines and the frames, nothing more: the tag stayed on its line.
    EXPECT_EQ(diagnostics_test::Lines(records[0]).size(), 11 + Frames(records[0]).size());
}

TEST(LogTime, HoursWrapAtWholeDaysAndKeepTheirDigits) {
    LogCapture capture;
    capture.clock.Advance(26h + 59min + 7s + 80ms);
    Log::Debug("late");
    // Set places the clock at an absolute time, so the earlier Advance does not add to it:
    // 123,456,789 ms is 34 h 17 min 36.789 s, and 34 h less one day is 10 h.
    capture.clock.Set(Log::startTime.Get() + 123'456'789ms);
    Log::Debug("later");

    const std::vector<std::string> records = SplitRecords(capture.Output());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Field(records[0], "time"), "02:59:07.080");
    EXPECT_EQ(Field(records[1], "time"), "10:17:36.789");
}
