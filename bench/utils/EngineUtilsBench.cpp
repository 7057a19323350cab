// The frustum planes are meant to be taken every frame: cost and heap allocations
// ("allocs/iter" must read 0) of one extraction into the caller's array, and of the small
// fixed-size sorts used next to it.

#include "AllocationCounter.h"

#include "utils/CoreUtils.h"
#include "utils/engine/EngineUtils.h"

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

#include <benchmark/benchmark.h>

#include <array>

using Quarnwell::Utils::CoreUtils;
using Quarnwell::Utils::EngineUtils;

static void BM_NonGarbageCalculateFrustumPlanes(benchmark::State& state) {
    const platform::Matrix4x4 view = platform::Matrix4x4::TRS(platform::Vector3{0.0f, 1.5f, -3.0f},
                                                              platform::Quaternion::Euler(20.0f, 10.0f, 0.0f),
                                                              platform::Vector3{1.0f, 1.0f, 1.0f})
                                         .Inverse();
    const platform::Matrix4x4 viewProjection =
        platform::Matrix4x4::Perspective(60.0f, 0.46f, 0.1f, 100.0f) * view;
    std::array<platform::Plane, 6> planes{};
    EngineUtils::NonGarbageCalculateFrustumPlanes(viewProjection, planes);  // binds the routine
    bench::AllocationProbe probe;
    for (auto _ : state) {
        EngineUtils::NonGarbageCalculateFrustumPlanes(viewProjection, planes);
        benchmark::DoNotOptimize(planes.data());
        benchmark::ClobberMemory();
    }
    probe.Report(state);
}
BENCHMARK(BM_NonGarbageCalculateFrustumPlanes);

static void BM_HardcodedSort4(benchmark::State& state) {
    std::array<float, 4> distances{4.0f, 1.0f, 3.0f, 2.0f};
    std::array<int32_t, 4> indices{};
    bench::AllocationProbe probe;
    for (auto _ : state) {
        benchmark::DoNotOptimize(distances.data());
        CoreUtils::HardcodedSort4(distances, indices);
        benchmark::DoNotOptimize(indices.data());
    }
    probe.Report(state);
}
BENCHMARK(BM_HardcodedSort4);
