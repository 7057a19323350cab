// What the log does when standard output does not take a record: a stream that fails for a
// while, and a pipe whose reader has gone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ios>
#include <iostream>
#include <string>

#include <pthread.h>
#include <stdio_ext.h>
#include <unistd.h>

#include "LogTestSupport.h"
#include "diagnostics/Log.h"

using diagnostics_test::Field;
using diagnostics_test::SplitRecords;
using Quarnwell::DebugUtils::Log;
using Quarnwell::DebugUtils::LogTags;

namespace {

// Refuses everything written to it until `Heal()`, then keeps it.
class FailingBuffer : public std::streambuf {
public:
    void Heal() { failing_ = false; }
    const std::string& Kept() const { return kept_; }

protected:
    // No put area is ever set, so single characters arrive here one by one and nothing is held
    // back: text refused before Heal is lost and cannot appear later in kept_.
    int overflow(int c) override {
        if (failing_) {
            return traits_type::eof();
        }
        kept_.push_back(static_cast<char>(c));
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        if (failing_) {
            // Taking fewer characters than offered is how a stream buffer reports failure; the
            // stream then sets its badbit.
            return 0;
        }
        kept_.append(text, static_cast<std::size_t>(count));
        return count;
    }

private:
    bool failing_ = true;
    std::string kept_;
};

// Points std::cout at a buffer of the test's for its lifetime.
class CoutTo {
public:
    // rdbuf installs the new buffer and returns the old one, which is kept for the destructor. The
    // test's buffer must outlive this object, so it has to be declared first.
    explicit CoutTo(std::streambuf* buffer) : previous_(std::cout.rdbuf(buffer)) {}
    ~CoutTo() {
        std::cout.rdbuf(previous_);
        std::cout.clear();
    }
    CoutTo(const CoutTo&) = delete;
    CoutTo& operator=(const CoutTo&) = delete;

private:
    std::streambuf* previous_;
};

bool SigpipePending() {
    sigset_t pending;
    // sigpending reports signals waiting for this thread as well as for the whole process, so one
    // left in either place is noticed.
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

bool SigpipeBlocked() {
    sigset_t mask;
    // With a null set the mask is only read, and SIG_BLOCK has no effect.
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, SIGPIPE) == 1;
}

// Standard output (file descriptor 1) becomes a pipe whose reading end is closed. Everything
// is put back on destruction, and what the failed writes left in stdio's buffer is dropped.
class ClosedPipeAsStandardOutput {
public:
    ClosedPipeAsStandardOutput() {
        // Text already buffered has to leave through the real output now, or it would end up in
        // the pipe.
        std::cout.flush();
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        int ends[2] = {-1, -1};
        if (pipe(ends) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        // With no reader left, a write to the pipe raises SIGPIPE and, if the process survives
        // that, fails with EPIPE.
        close(ends[0]);
        dup2(ends[1], STDOUT_FILENO);
        close(ends[1]);
    }
    ~ClosedPipeAsStandardOutput() {
        // Has to come before the descriptor is put back, or the text of the failed writes would
        // later be flushed to the real output.
        __fpurge(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        // The error marks on stdout and std::cout stay set until cleared, and would make later
        // writes in this program look failed.
        std::clearerr(stdout);
        std::cout.clear();
    }
    ClosedPipeAsStandardOutput(const ClosedPipeAsStandardOutput&) = delete;
    ClosedPipeAsStandardOutput& operator=(const ClosedPipeAsStandardOutput&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

TEST(LogOutput, AFailedWriteIsReportedAndTheNextRecordIsWrittenAgain) {
    diagnostics_test::LogCapture capture;
    FailingBuffer output;
    const CoutTo redirected(&output);
    std::vector<std::string> told;
    // Called with the message of a record once it is written, so it shows whether the failed call
    // was wrongly announced.
    Log::LoggedLine = [&told](std::string_view line) { told.emplace_back(line); };

    EXPECT_THROW(Log::Debug("lost", LogTags{{"out"}}), std::ios_base::failure);
    EXPECT_TRUE(told.empty()) << "the subscriber hears only of records that were written";

    output.Heal();
    Log::Debug("kept", LogTags{{"out"}});
    const std::vector<std::string> records = SplitRecords(output.Kept());
    // The lost record is not written late along with the next one: only "kept" arrives.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Field(records[0], "message"), "kept");
    EXPECT_EQ(told, std::vector<std::string>{"kept"});
}

TEST(LogOutput, AClosedPipeIsAFailureOfTheCallNotTheEndOfTheGame) {
    struct sigaction before {};
    sigaction(SIGPIPE, nullptr, &before);
    // A blocked SIGPIPE could not end the process, and the test would then prove nothing.
    ASSERT_FALSE(SigpipeBlocked());
    {
        const ClosedPipeAsStandardOutput closed;
        // The second attempt shows that the first failure leaves nothing behind that would swallow
        // the next record silently or change its error code.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                Log::Warn("nobody reads this", LogTags{{"pipe"}});
                ADD_FAILURE() << "a write into a closed pipe reported success";
            } catch (const std::ios_base::failure& failure) {
                EXPECT_EQ(failure.code(), std::error_code(EPIPE, std::generic_category())) << failure.what();
            }
        }
    }
    // Still here, with the host's signal handling as it was and no signal left behind.
    struct sigaction after {};
    sigaction(SIGPIPE, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_FALSE(SigpipeBlocked());
    EXPECT_FALSE(SigpipePending());
}

TEST(LogOutput, ASigpipeThatWasAlreadyPendingIsLeftForTheHost) {
    sigset_t sigpipe;
    sigemptyset(&sigpipe);
    sigaddset(&sigpipe, SIGPIPE);
    sigset_t previous;
    // Blocked first, so that the signal sent next stays pending instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &sigpipe, &previous);
    pthread_kill(pthread_self(), SIGPIPE);
    ASSERT_TRUE(SigpipePending());
    {
        const ClosedPipeAsStandardOutput closed;
        EXPECT_THROW(Log::Warn("nobody reads this either", LogTags{{"pipe"}}), std::ios_base::failure);
    }
    // The failed write raises a SIGPIPE of its own, and clearing that up must not take the one
    // that was there before.
    EXPECT_TRUE(SigpipePending());
    EXPECT_TRUE(SigpipeBlocked()) << "the host's mask is kept";

    const timespec noWait{};
    // The zero timeout makes this a poll that takes the pending signal away. It must happen before
    // the old mask returns, or unblocking would deliver the signal and, by default, end the
    // program.
    EXPECT_EQ(sigtimedwait(&sigpipe, nullptr, &noWait), SIGPIPE);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}
