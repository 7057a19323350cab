// Suppression, timeouts and thread checks of the debug checks.

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <thread>

#include "LogTestSupport.h"
#include "diagnostics/AssertDebug.h"

using namespace std::chrono_literals;
using Quarnwell::DebugUtils::AssertDebug;
using Error = Quarnwell::DebugUtils::AssertDebug::Error;

namespace {

// Leaves the calling thread's suppression stack empty, whatever the test pushed.
class AssertSuppression : public testing::Test {
protected:
    ~AssertSuppression() override {
        // Any level still on the stack, even an empty one, makes this return a message, so the
        // loop ends only when the stack is really empty.
        while (AssertDebug::AssertNoSuppresedErrors()) {
            AssertDebug::suppressErrorPop();
        }
    }
};

template <class Fn>
auto OnOtherThread(Fn fn) {
    // The result is created first and assigned by the worker, so fn must return a value of a
    // default-constructible type, not void. The join comes before the read, so the two threads
    // never touch it at once.
    decltype(fn()) result{};
    std::thread worker([&] { result = fn(); });
    worker.join();
    return result;
}

}  // namespace

TEST_F(AssertSuppression, NestedLevelsAddUpAndPopsRestoreTheEnclosingLevel) {
    EXPECT_EQ(AssertDebug::AssertNoSuppresedErrors(), std::nullopt);
    AssertDebug::suppressErrorPush({Error::Error_AssertMainThread});
    AssertDebug::suppressErrorPush({Error::Error_AssertTimeCritical});
    EXPECT_TRUE(AssertDebug::isErrorSuppressed(Error::Error_AssertMainThread));
    EXPECT_TRUE(AssertDebug::isErrorSuppressed(Error::Error_AssertTimeCritical));
    EXPECT_FALSE(AssertDebug::isErrorSuppressed(Error::Error_AssertWorkerThread));
    // The innermost level is named first, and each name is followed by a comma and a space, the
    // last one too.
    EXPECT_EQ(AssertDebug::AssertNoSuppresedErrors(),
              "There are suppressed errors: Error_AssertTimeCritical, Error_AssertMainThread, ");

    AssertDebug::suppressErrorPop();
    EXPECT_TRUE(AssertDebug::isErrorSuppressed(Error::Error_AssertMainThread));
    EXPECT_FALSE(AssertDebug::isErrorSuppressed(Error::Error_AssertTimeCritical));

    AssertDebug::suppressErrorPop();
    EXPECT_FALSE(AssertDebug::isErrorSuppressed(Error::Error_AssertMainThread));
    EXPECT_EQ(AssertDebug::AssertNoSuppresedErrors(), std::nullopt);

    AssertDebug::suppressErrorPop();  // one too many: nothing to pop
    // A level that suppresses nothing still counts as a level: the message is returned with no
    // names after the prefix, where an empty stack gives nullopt.
    AssertDebug::suppressErrorPush({});
    EXPECT_EQ(AssertDebug::AssertNoSuppresedErrors(), "There are suppressed errors: ");
}

TEST_F(AssertSuppression, EachThreadHasItsOwnStack) {
    AssertDebug::suppressErrorPush({Error::Error_AssertWorkerThread});
    EXPECT_FALSE(
        OnOtherThread([] { return AssertDebug::isErrorSuppressed(Error::Error_AssertWorkerThread); }));
    // The worker leaves its level pushed on purpose: it belongs to that thread alone and must not
    // show up on this one afterwards.
    EXPECT_TRUE(OnOtherThread([] {
        AssertDebug::suppressErrorPush({Error::Error_AssertNotTimeCritical});
        return AssertDebug::isErrorSuppressed(Error::Error_AssertNotTimeCritical);
    }));
    EXPECT_FALSE(AssertDebug::isErrorSuppressed(Error::Error_AssertNotTimeCritical));
    EXPECT_TRUE(AssertDebug::isErrorSuppressed(Error::Error_AssertWorkerThread));
}

struct TimeoutCase {
    const char* uniqueID;
    bool failOnEachCall;
    // Expected results at 0, 1, 3 and 4 s, in the order of the times array in the test.
    std::array<bool, 4> failsAt0134;
};

class AssertTimeoutOnStillClock : public testing::TestWithParam<TimeoutCase> {};

TEST_P(AssertTimeoutOnStillClock, FailsAfterTheTimeoutOnceOrOnEachCall) {
    diagnostics_test::LogCapture capture;  // holds the clock still
    // Only its address is used. That address may be the same in both cases, which is why each case
    // brings its own id.
    const int watched = 0;
    const platform::LocalTime start = capture.clock.Now();
    const std::array<std::chrono::seconds, 4> times{0s, 1s, 3s, 4s};
    // The call at 0 s starts the timing. With a timeout of 2 s, 1 s is in time and 3 s is late; at
    // 4 s the check is silent if it fails only once, and fails again if it fails on each call.
    for (std::size_t i = 0; i < times.size(); ++i) {
        capture.clock.Set(start + times[i]);
        EXPECT_EQ(AssertDebug::AssertTimeout(&watched, GetParam().uniqueID, 2.0f, "load took too long",
                                             GetParam().failOnEachCall),
                  GetParam().failsAt0134[i])
            << "at " << times[i].count() << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, AssertTimeoutOnStillClock,
                         testing::Values(TimeoutCase{"load once", false, {false, false, true, false}},
                                         TimeoutCase{"load each", true, {false, false, true, true}}));

TEST(AssertTimeout, ExactlyAtTheDeadlineIsInTimeAndANullObjectIsRefused) {
    diagnostics_test::LogCapture capture;
    const int watched = 0;
    const platform::LocalTime start = capture.clock.Now();
    EXPECT_FALSE(AssertDebug::AssertTimeout(&watched, "edge", 0.5f, "slow"));
    // 0.5f has an exact binary value, so this really is the deadline itself and not a point just
    // beside it. One millisecond more is late.
    capture.clock.Set(start + 500ms);
    EXPECT_FALSE(AssertDebug::AssertTimeout(&watched, "edge", 0.5f, "slow"));
    capture.clock.Set(start + 501ms);
    EXPECT_TRUE(AssertDebug::AssertTimeout(&watched, "edge", 0.5f, "slow"));

    EXPECT_THROW(AssertDebug::AssertTimeout(nullptr, "edge", 0.5f, "slow"), std::invalid_argument);
}

// The only test that initialises the checks, so that "before Initialize" holds however the
// tests of this program are run.
TEST_F(AssertSuppression, ThreadChecksStartWithInitializeFromTheMainThread) {
    // Until a main thread has been recorded there is nothing to compare with, so both checks pass
    // on the thread that would later fail them.
    EXPECT_FALSE(OnOtherThread([] { return AssertDebug::AssertMainThread("worker before start"); }));
    EXPECT_FALSE(AssertDebug::AssertWorkerThread("main before start"));

    AssertDebug::Initialize();
    // If this second call took effect, the worker would become the main thread and the four checks
    // below would turn round. The lambda returns 0 only because OnOtherThread needs a value.
    OnOtherThread([] {
        AssertDebug::Initialize();  // later calls keep the first main thread
        return 0;
    });

    EXPECT_FALSE(AssertDebug::AssertMainThread());
    EXPECT_TRUE(AssertDebug::AssertWorkerThread());
    EXPECT_TRUE(OnOtherThread([] { return AssertDebug::AssertMainThread(); }));
    EXPECT_FALSE(OnOtherThread([] { return AssertDebug::AssertWorkerThread(); }));

    // Silences only the named check on this thread; the main-thread check on a worker goes on
    // failing.
    AssertDebug::suppressErrorPush({Error::Error_AssertWorkerThread});
    EXPECT_FALSE(AssertDebug::AssertWorkerThread());
    EXPECT_TRUE(OnOtherThread([] { return AssertDebug::AssertMainThread(); }));
}

TEST(AssertChecks, LambdaRunsOnce) {
    int runs = 0;
    AssertDebug::AssertLambda([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(AssertChecks, NotNullOrEmptyFailsForNoneAndEmpty) {
    EXPECT_TRUE(AssertDebug::AssertNotNullOrEmpty(std::optional<std::string>(), "name"));
    EXPECT_TRUE(AssertDebug::AssertNotNullOrEmpty(std::optional<std::string>(""), "name"));
    EXPECT_FALSE(AssertDebug::AssertNotNullOrEmpty(std::optional<std::string>("leaf"), "name"));
    // A missing list passes while a missing string fails; an empty list that is present fails like
    // an empty string.
    EXPECT_FALSE(AssertDebug::AssertNotNullOrEmpty(std::optional<std::vector<int>>(), "list"));
    EXPECT_TRUE(AssertDebug::AssertNotNullOrEmpty(std::vector<int>{}, "list"));
    EXPECT_FALSE(AssertDebug::AssertNotNullOrEmpty(std::vector<int>{3}, "list"));
}

struct NormalCase {
    platform::Vector3 vector;
    bool fails;
};

class AssertNormalizedVectors : public testing::TestWithParam<NormalCase> {};

TEST_P(AssertNormalizedVectors, FailsOutsideTheTolerance) {
    EXPECT_EQ(AssertDebug::AssertNormalized(GetParam().vector, "direction"), GetParam().fails);
}

// The tolerance is tight: a length off by 0.00002 already fails on either side, while {0.6, 0,
// 0.8} passes although its parts have no exact float value. The zero vector fails like any other
// wrong length.
INSTANTIATE_TEST_SUITE_P(Lengths, AssertNormalizedVectors,
                         testing::Values(NormalCase{{1.0f, 0.0f, 0.0f}, false},
                                         NormalCase{{0.6f, 0.0f, 0.8f}, false},
                                         NormalCase{{0.0f, 0.99998f, 0.0f}, true},
                                         NormalCase{{0.0f, 0.0f, 0.0f}, true},
                                         NormalCase{{0.0f, 1.00002f, 0.0f}, true}));
