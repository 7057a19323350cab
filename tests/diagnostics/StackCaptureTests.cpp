// The stack frames of the log: described through one symbol table and a bounded cache that
// every thread shares, so that threads which log cost no memory of their own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <unistd.h>

#include "LogTestSupport.h"
#include "diagnostics/Log.h"
#include "diagnostics/StackCapture.h"

using Quarnwell::DebugUtils::CachedFrameDescriptions;
using Quarnwell::DebugUtils::DescribeFrame;
using Quarnwell::DebugUtils::Log;
using Quarnwell::DebugUtils::LogTags;
using Quarnwell::DebugUtils::MaxCachedFrameDescriptions;
using testing::HasSubstr;

namespace {

int workAfterCapture = 0;

[[gnu::noinline]] std::vector<std::string> CaptureInAKnownFrame() {
    std::vector<std::string> frames = Quarnwell::DebugUtils::CaptureStackFrames(0);
    ++workAfterCapture;
    return frames;
}

// Resident memory of this process in bytes.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void LogOnAThreadOfItsOwn() {
    std::thread([] { Log::Debug("short-lived", LogTags{{"thread"}}); }).join();
}

}  // namespace

TEST(StackCapture, FramesOfAnyThreadNameTheirFunctions) {
    std::vector<std::string> onWorker;
    std::thread([&onWorker] { onWorker = CaptureInAKnownFrame(); }).join();
    std::vector<std::string> onMain = CaptureInAKnownFrame();
    for (std::vector<std::string>* frames : {&onWorker, &onMain}) {
        ASSERT_FALSE(frames->empty());
        EXPECT_THAT(frames->front(), HasSubstr("CaptureInAKnownFrame"));
#ifdef DIAGNOSTICS_TESTS_WITH_DEBUG_INFO
        EXPECT_THAT(frames->front(), HasSubstr("StackCaptureTests.cpp:"));
#endif
    }
    EXPECT_EQ(onWorker.front(), onMain.front());
}

TEST(StackCapture, TheSharedCacheStaysWithinItsBound) {
    const auto known = reinterpret_cast<uintptr_t>(&CaptureInAKnownFrame);
    for (uintptr_t offset = 0; offset < 2 * MaxCachedFrameDescriptions + 10; ++offset) {
        DescribeFrame(known + offset);
        ASSERT_LE(CachedFrameDescriptions(), MaxCachedFrameDescriptions);
    }
    EXPECT_THAT(DescribeFrame(known), HasSubstr("CaptureInAKnownFrame"));
}

#if defined(__linux__)
TEST(StackCapture, ThreadsThatLogLeaveNoMemoryBehind) {
    diagnostics_test::LogCapture capture;
    // The first record of a worker reads the symbols of the thread start-up code once.
    LogOnAThreadOfItsOwn();
    const long before = ResidentBytes();
    constexpr int threadCount = 50;
    for (int t = 0; t < threadCount; ++t) {
        LogOnAThreadOfItsOwn();
    }
    const long grown = ResidentBytes() - before;
    RecordProperty("residentGrowthKiB", static_cast<int>(grown >> 10));
    // A symbol table per thread would take some 20 MB each (1 GB for these threads).
    EXPECT_LT(grown, 16L << 20) << "resident memory grew by " << (grown >> 20) << " MB";
    EXPECT_EQ(diagnostics_test::SplitRecords(capture.Output()).size(), threadCount + 1u);
}
#endif
