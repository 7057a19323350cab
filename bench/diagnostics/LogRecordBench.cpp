// Cost of one structured log record, with and without the stack capture, written to a
// stream that discards everything (so the terminal's speed does not count).

#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "diagnostics/CallerTag.h"
#include "diagnostics/Log.h"
#include "diagnostics/RecordText.h"
#include "diagnostics/StackCapture.h"
#include "diagnostics/ThreadId.h"
#include "platform/compat/SourceLocation.h"

namespace {

using Quarnwell::DebugUtils::Log;

class DiscardBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Sends std::cout to the discard buffer for one benchmark.
class DiscardedOutput {
public:
    DiscardedOutput() : previous_(std::cout.rdbuf(&discard_)) {}
    ~DiscardedOutput() { std::cout.rdbuf(previous_); }

private:
    DiscardBuffer discard_;
    std::streambuf* previous_;
};

// A whole record as the game's code would write one: default tag, stack captured.
void BM_RecordWithStackCapture(benchmark::State& state) {
    DiscardedOutput discarded;
    for (auto _ : state) {
        Log::Debug("Grown one leaf pair on trunk 2");
    }
}
BENCHMARK(BM_RecordWithStackCapture);

// Everything a record does after the capture: default tag, assembly in the reused buffer
// under a re-entrant lock, and the write. The frames are a real stack captured once.
void BM_RecordWithoutStackCapture(benchmark::State& state) {
    DiscardedOutput discarded;
    const std::vector<std::string> frames = Quarnwell::DebugUtils::CaptureStackFrames(0);
    std::recursive_mutex lock;
    std::string strb;
    strb.reserve(512);
    for (auto _ : state) {
        const std::vector<std::string> tags{
            Quarnwell::DebugUtils::CallerTag(platform::SourceLocation::current())};
        const std::lock_guard guard(lock);
        strb.clear();
        Quarnwell::DebugUtils::AppendRecord(
            strb,
            {Quarnwell::DebugUtils::LogLevel::Debug, "Grown one leaf pair on trunk 2",
             std::chrono::milliseconds{123'456}, &tags, &frames, Quarnwell::DebugUtils::CurrentThreadId()});
        std::cout.write(strb.data(), static_cast<std::streamsize>(strb.size()));
        std::cout.put('\n');
        std::cout.flush();
    }
    state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(BM_RecordWithoutStackCapture);

// The capture alone, frames resolved to text.
void BM_StackCaptureOnly(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quarnwell::DebugUtils::CaptureStackFrames(0));
    }
}
BENCHMARK(BM_StackCaptureOnly);

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A short-lived thread that writes one record, as a worker of a loader would: the cost of a
// thread's first record, and the resident memory each such thread leaves behind.
void BM_ShortLivedThreadRecord(benchmark::State& state) {
    DiscardedOutput discarded;
    std::thread([] { Log::Debug("warm-up"); }).join();
    const long before = ResidentBytes();
    for (auto _ : state) {
        std::thread([] { Log::Debug("Grown one leaf pair on trunk 2"); }).join();
    }
    state.counters["residentGrowthPerThreadKiB"] =
        static_cast<double>(ResidentBytes() - before) / 1024.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShortLivedThreadRecord)->Iterations(100);

}  // namespace
