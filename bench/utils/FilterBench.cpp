// The cost of one Hit of every smoothing filter, and proof that none allocates: each
// benchmark reports "allocs/iter", which must read 0.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "utils/MathUtils.h"
#include "utils/filter/Filter.h"

namespace {

using namespace Quarnwell::Utils::Filter;
using platform::Quaternion;
using platform::Vector3;
using Quarnwell::Utils::MathUtils;

constexpr float kTau = 0.25f;
// One step of a 60 Hz frame loop, about 16.7 ms, passed on every hit so that the filters are timed
// under the same step.
constexpr float kDeltaT = 1.0f / 60.0f;

// A raw signal that changes every frame, so nothing folds to a constant.
float Signal(int frame) { return static_cast<float>(frame % 97) * 0.5f - 20.0f; }

// Steps `filter` once per iteration with step(filter, frame) and reports allocations.
template <class FilterT, class StepFn>
void RunHits(benchmark::State& state, FilterT& filter, StepFn step) {
    // Counts on across iterations, so each hit sees the next input. Signal repeats after 97
    // frames: frame 0 gives -20, frame 96 gives 28, and frame 97 drops back to -20, so the filters
    // meet a sudden jump as well as a steady climb.
    int frame = 0;
    // Made after the caller has built the filter and just before the loop, which keeps
    // construction out of the measured stretch.
    bench::AllocationProbe probe;
    for (auto _ : state) {
        // The filter is passed by reference, so its state carries over from one hit to the next; a
        // copy would restart it every time.
        auto out = step(filter, frame++);
        benchmark::DoNotOptimize(out);
    }
    probe.Report(state);
}

void BM_ExponentialDecay(benchmark::State& state) {
    ExponentialDecay f;
    RunHits(state, f, [](auto& f, int i) { return f.Hit(Signal(i), kTau, kDeltaT); });
}

void BM_ExponentialDecayBiasedZero(benchmark::State& state) {
    ExponentialDecayBiasedZero f;
    RunHits(state, f, [](auto& f, int i) { return f.Hit(Signal(i), kTau, kDeltaT); });
}

void BM_ExponentialDecayVector3(benchmark::State& state) {
    ExponentialDecayVector3 f;
    RunHits(state, f, [](auto& f, int i) {
        return f.Hit(Vector3{Signal(i), 1.0f, -Signal(i)}, kTau, kDeltaT);
    });
}

// Turns about one fixed axis by the Signal angle, so successive inputs differ only in angle. Both
// quaternion filters and the input-only reference use it, which is what makes the subtraction
// valid.
Quaternion Turn(int frame) { return Quaternion::AngleAxis(Signal(frame), Vector3{0.0f, 1.0f, 0.0f}); }

void BM_ExponentialDecayQuaternion(benchmark::State& state) {
    ExponentialDecayQuaternion f;
    // Includes making the input (one AngleAxis); BM_QuaternionInputOnly measures that alone.
    RunHits(state, f, [](auto& f, int i) { return f.Hit(Turn(i), kTau, kDeltaT); });
}

void BM_ExponentialDecayPushPull(benchmark::State& state) {
    ExponentialDecayPushPull f;
    // The two time arguments differ, 0.25 and 0.5.
    RunHits(state, f, [](auto& f, int i) { return f.Hit(Signal(i), kTau, 2.0f * kTau, kDeltaT); });
}

void BM_SecondOrderExponetialDecay(benchmark::State& state) {
    SecondOrderExponetialDecay f;
    RunHits(state, f, [](auto& f, int i) { return f.Hit(Signal(i), kTau, kDeltaT); });
}

void BM_SecondOrderExponetialDegrees(benchmark::State& state) {
    SecondOrderExponetialDegrees f;
    // Scaled by 9, the input runs from -180 to 252 in steps of 4.5, a span wider than a full turn
    // of 360.
    RunHits(state, f, [](auto& f, int i) { return f.Hit(Signal(i) * 9.0f, kTau, kDeltaT); });
}

void BM_SecondOrderExponetialVector3(benchmark::State& state) {
    SecondOrderExponetialVector3 f;
    RunHits(state, f, [](auto& f, int i) {
        return f.Hit(Vector3{Signal(i), 1.0f, -Signal(i)}, kTau, kDeltaT);
    });
}

void BM_SecondOrderExponetialQuaternion(benchmark::State& state) {
    SecondOrderExponetialQuaternion f;
    RunHits(state, f, [](auto& f, int i) { return f.Hit(Turn(i), kTau, kDeltaT); });
}

void BM_SecondOrderExponetialTuple(benchmark::State& state) {
    SecondOrderExponetialTuple f(Tuple4(0.25f, 0.25f, 0.25f, 0.25f));
    RunHits(state, f, [](auto& f, int i) {
        const float s = Signal(i);
        return f.Hit(Tuple4(s, 1.0f, -s, 0.5f), kTau, kDeltaT);
    });
}

void BM_PushPull(benchmark::State& state) {
    PushPull f;
    RunHits(state, f, [](auto& f, int i) { return f.filter(Signal(i), kTau, 2.0f * kTau, kDeltaT); });
}

void BM_BoolTriggerEncoder(benchmark::State& state) {
    BoolTriggerEncoder f;
    // True on one frame in three (true, false, false), so the input keeps changing in both
    // directions.
    RunHits(state, f, [](auto& f, int i) { return f.Encode(i % 3 == 0); });
}

// The kernel that has no filter class of its own.
void BM_LinearDecayFilter(benchmark::State& state) {
    // This plain float stands in for a filter object: the lambda must write the result back, or
    // every hit would start from zero.
    float v = 0.0f;
    RunHits(state, v, [](float& v, int i) {
        v = MathUtils::LinearDecayFilter(v, Signal(i) * 4.0f, 10.0f, kDeltaT);
        return v;
    });
}

// Reference: making the quaternion input alone, to subtract from the quaternion filters.
void BM_QuaternionInputOnly(benchmark::State& state) {
    // RunHits needs something to pass as the filter; the lambda ignores it. The loop's own
    // overhead is in this figure too, so subtracting it removes both.
    int unused = 0;
    RunHits(state, unused, [](int&, int i) { return Turn(i); });
}

}  // namespace

BENCHMARK(BM_ExponentialDecay);
BENCHMARK(BM_ExponentialDecayBiasedZero);
BENCHMARK(BM_ExponentialDecayVector3);
BENCHMARK(BM_ExponentialDecayQuaternion);
BENCHMARK(BM_ExponentialDecayPushPull);
BENCHMARK(BM_SecondOrderExponetialDecay);
BENCHMARK(BM_SecondOrderExponetialDegrees);
BENCHMARK(BM_SecondOrderExponetialVector3);
BENCHMARK(BM_SecondOrderExponetialQuaternion);
BENCHMARK(BM_SecondOrderExponetialTuple);
BENCHMARK(BM_PushPull);
BENCHMARK(BM_BoolTriggerEncoder);
BENCHMARK(BM_LinearDecayFilter);
BENCHMARK(BM_QuaternionInputOnly);
