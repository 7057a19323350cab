/*
 * Checks that a console write reaches its subscribers with kind and text intact, while standard
 * error gets a marked line subject to an on/off setting and a level. Console works through static
 * functions, so subscriptions and settings outlive a single call and a test has to undo what it
 * changes. A ConsoleCapture records the lines written during its scope, and GoogleTest's stderr
 * capture, started before the write and read after it, shows what went to the terminal.
 */
#include "platform/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ConsoleCapture.h"

namespace {

using platform::Console;
using platform::ConsoleCapture;
using platform::LogKind;

// The writers are held as plain function pointers, so one loop can run the same checks on all
// three kinds.
struct KindCase {
    LogKind kind;
    void (*write)(std::string_view);
    const char* standardErrorLine;
};

// The game's fixed texts keep their trailing blank ("Tree placed ") and anything else they carry.
TEST(ConsoleTest, SubscribersGetTheTextUnchangedAndStandardErrorMarksTheKind) {
    const KindCase cases[] = {
        {LogKind::Info, &Console::Log, "Tree placed \n"},
        {LogKind::Warning, &Console::LogWarning, "[warning] Tree placed \n"},
        {LogKind::Error, &Console::LogError, "[error] Tree placed \n"},
    };
    for (const KindCase& c : cases) {
        // Built anew for each case, so exactly one line is expected and the previous case's text
        // cannot satisfy the check.
        ConsoleCapture capture(/*silenceStandardError=*/false);
        testing::internal::CaptureStderr();
        c.write("Tree placed ");
        // Reading also ends the capture. GoogleTest allows one stderr capture at a time, so each
        // start needs its read before the next.
        const std::string standardError = testing::internal::GetCapturedStderr();
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0], (ConsoleCapture::Line{c.kind, "Tree placed "}));
        EXPECT_EQ(standardError, c.standardErrorLine);
    }
}

TEST(ConsoleTest, SilencedStandardErrorStillReachesSubscribers) {
    ConsoleCapture capture;  // silences standard error
    testing::internal::CaptureStderr();
    Console::LogError("timer over!");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(capture.Texts(LogKind::Error), std::vector<std::string>{"timer over!"});
}

// A terminal kept to warnings and errors: the game's chatter goes to the subscribers (the log
// file) only; warnings and errors still reach both.
TEST(ConsoleTest, TheStandardErrorLevelKeepsInfoLinesToTheSubscribers) {
    ConsoleCapture capture(/*silenceStandardError=*/false);
    Console::SetStandardErrorLevel(LogKind::Warning);
    testing::internal::CaptureStderr();
    Console::Log("Touch happened");
    Console::LogWarning("no plane");
    Console::LogError("timer over!");
    const std::string standardError = testing::internal::GetCapturedStderr();
    // The level is shared by the whole process. Without this reset the last check would see no
    // Info line, and later tests would inherit the Warning level.
    Console::SetStandardErrorLevel(LogKind::Info);
    EXPECT_EQ(standardError, "[warning] no plane\n[error] timer over!\n");
    EXPECT_EQ(capture.Lines().size(), 3u);
    testing::internal::CaptureStderr();
    Console::Log("Touch happened");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Touch happened\n") << "Info writes every line again";
}

TEST(ConsoleTest, CaptureRestoresTheStandardErrorSetting) {
    // Sets a known starting value, so the final check sees true, false, true rather than whatever
    // an earlier test left.
    Console::SetStandardErrorEnabled(true);
    {
        ConsoleCapture capture;
        EXPECT_FALSE(Console::StandardErrorEnabled());
    }
    EXPECT_TRUE(Console::StandardErrorEnabled());
}

TEST(ConsoleTest, UnsubscribedSubscriberHearsNothingMore) {
    ConsoleCapture capture;
    std::vector<std::string> heard;
    const int token = Console::Subscribe([&](LogKind, std::string_view text) { heard.emplace_back(text); });
    Console::Log("one");
    Console::Unsubscribe(token);
    Console::Log("two");
    EXPECT_EQ(heard, std::vector<std::string>{"one"});
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"one", "two"}));
}

// A subscriber that logs or unsubscribes from inside its call must not deadlock or crash.
TEST(ConsoleTest, SubscriberMayLogAndUnsubscribeFromInsideItsCall) {
    ConsoleCapture capture;
    // Declared before the lambda, which captures it by reference and reads it only when called. By
    // then the assignment from Subscribe has stored the real token.
    int token = 0;
    token = Console::Subscribe([&](LogKind kind, std::string_view text) {
        if (kind == LogKind::Error) {
            Console::Unsubscribe(token);
            Console::Log(std::string("seen: ") + std::string(text));
        }
    });
    // The capture subscribed first, so it hears the error before the nested "seen: " line. That
    // nested line is Info and would not match the handler's Error test anyway. By "again" the
    // handler is gone, so no "seen: again" follows.
    Console::LogError("Finished Growing");
    Console::LogError("again");
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"Finished Growing", "seen: Finished Growing", "again"}));
}

TEST(ConsoleTest, EmptySubscriberIsIgnored) {
    // Token 0 means nothing was subscribed, and unsubscribing it leaves the capture's own
    // subscription alone.
    EXPECT_EQ(Console::Subscribe(nullptr), 0);
    Console::Unsubscribe(0);
    ConsoleCapture capture;
    Console::Log("still works");
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"still works"});
}

}  // namespace
