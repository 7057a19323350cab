// Cost of every StringUtils append on a builder whose capacity suffices, and proof that none
// of them allocates ("allocs/iter" must read 0). The string-returning forms are listed too:
// their texts are short enough for the small-string buffer, so they allocate nothing either.

#include "AllocationCounter.h"

#include "utils/StringUtils.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

using Quarnwell::Utils::StringUtils;

namespace {

// The builder gets its 128 characters before the probe exists, so that one allocation stays out of
// the count. Inside the loop clear() drops the text but leaves the capacity, and the append then
// writes into the same buffer in each pass. DoNotOptimize and ClobberMemory make the written
// characters count as used; otherwise the optimiser could drop the append.
template <class Append>
void BM_Append(benchmark::State& state, Append append) {
    std::string strb;
    strb.reserve(128);
    bench::AllocationProbe probe;
    for (auto _ : state) {
        strb.clear();
        append(strb);
        benchmark::DoNotOptimize(strb.data());
        benchmark::ClobberMemory();
    }
    probe.Report(state);
}

// The string is built and destroyed inside the loop, so a text that outgrew the small-string
// buffer would allocate anew in each iteration and show up in the count.
template <class Make>
void BM_Returned(benchmark::State& state, Make make) {
    bench::AllocationProbe probe;
    for (auto _ : state) {
        std::string text = make();
        benchmark::DoNotOptimize(text.data());
    }
    probe.Report(state);
}

}  // namespace

// The lowest int32_t is the edge case for the sign: its magnitude, 2147483648, does not fit in an
// int32_t.
BENCHMARK_CAPTURE(BM_Append, AppendInt_min, [](std::string& s) { StringUtils::AppendInt(s, INT32_MIN); });
BENCHMARK_CAPTURE(BM_Append, AppendInt_small, [](std::string& s) { StringUtils::AppendInt(s, 42); });
BENCHMARK_CAPTURE(BM_Append, AppendPositivePadded,
                  [](std::string& s) { StringUtils::AppendPositivePadded(s, 7, 3); });
BENCHMARK_CAPTURE(BM_Append, ToPrettyTime_seconds,
                  [](std::string& s) { StringUtils::ToPrettyTime(83.25f, s); });
// The argument is spelled as int64_t so that overload resolution sees an integer, not the float of
// the case above.
BENCHMARK_CAPTURE(BM_Append, ToPrettyTime_ms,
                  [](std::string& s) { StringUtils::ToPrettyTime(int64_t{4500000}, s); });
BENCHMARK_CAPTURE(BM_Append, AppendPrettyTime,
                  [](std::string& s) { StringUtils::AppendPrettyTime(s, 83.25f); });
BENCHMARK_CAPTURE(BM_Append, ToFixed, [](std::string& s) { StringUtils::ToFixed(12.345f, s, 2); });
BENCHMARK_CAPTURE(BM_Append, AddUnitPrefix_plain,
                  [](std::string& s) { StringUtils::AddUnitPrefix(999999, s); });
BENCHMARK_CAPTURE(BM_Append, AddUnitPrefix_G,
                  [](std::string& s) { StringUtils::AddUnitPrefix(2000000000, s); });
BENCHMARK_CAPTURE(BM_Append, GetOrdinal, [](std::string& s) { StringUtils::GetOrdinal(22, s); });
BENCHMARK_CAPTURE(BM_Append, GetOrdinal_unsigned, [](std::string& s) { StringUtils::GetOrdinal(22u, s); });
// 113 ends in 3 but belongs to the teens, which take "th" in English, so the last digit alone does
// not settle the suffix.
BENCHMARK_CAPTURE(BM_Append, AppendOrdinal, [](std::string& s) { StringUtils::AppendOrdinal(s, 113); });
BENCHMARK_CAPTURE(BM_Append, AppendOrdinal_unsigned,
                  [](std::string& s) { StringUtils::AppendOrdinal(s, 3u); });

BENCHMARK_CAPTURE(BM_Returned, ToPrettyTimeString, [] { return StringUtils::ToPrettyTimeString(83.25f); });
BENCHMARK_CAPTURE(BM_Returned, AddUnitPrefixString, [] { return StringUtils::AddUnitPrefixString(1500000); });
BENCHMARK_CAPTURE(BM_Returned, GetOrdinalString, [] { return StringUtils::GetOrdinalString(1); });
BENCHMARK_CAPTURE(BM_Returned, ToPrettyBytes, [] { return StringUtils::ToPrettyBytes(1536); });
BENCHMARK_CAPTURE(BM_Returned, ToPrettyDelta, [] { return StringUtils::ToPrettyDelta(-125.5f); });
BENCHMARK_CAPTURE(BM_Returned, ToPrettyPercent, [] { return StringUtils::ToPrettyPercent(0.256f); });
