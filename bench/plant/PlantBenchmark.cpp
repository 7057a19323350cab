// The coffee plant with its shipped configuration:
//   PlantSeason            a whole season, 14400 steps through the engine's frame loop
//   PlantStepAtFullSize    the last tenth of the season, one frame (one plant step) at a time:
//                          median, 99th percentile and longest step, the objects at the end,
//                          and the heap allocations of the steps that created no object
//                          (nor did the step before them: see below).
// Target: the 99th percentile of a step at full size under 0.5 ms (3 % of a 60 Hz frame), and
// no allocation in steps that create nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"  // bench/common
#include "app/PlantScene.h"
#include "platform/Engine.h"
#include "platform/math/Clock.h"

namespace {

constexpr int kSeasonSteps = 14400;
constexpr int kSeed = 7;

app::SeasonOptions ShippedSeason() {
    app::SeasonOptions options;
    options.seed = kSeed;
    options.steps = kSeasonSteps;
    return options;
}

void PlantSeason(benchmark::State& state) {
    app::SeasonReport report;
    for (auto _ : state) {
        report = app::RunSeason(ShippedSeason());
        benchmark::DoNotOptimize(report);
    }
    state.counters["objects"] = report.objects;
    state.counters["leaves"] = report.leaves;
    state.counters["fruits"] = report.fruits;
}
BENCHMARK(PlantSeason)->Unit(benchmark::kMillisecond)->Iterations(3);

// Objects below the plant root.
int CountBelow(const platform::Transform& transform) {
    int count = 0;
    for (size_t i = 0; i < transform.ChildCount(); ++i) count += 1 + CountBelow(*transform.GetChild(i));
    return count;
}

double Percentile(std::vector<double> sorted, double fraction) {
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[index];
}

void PlantStepAtFullSize(benchmark::State& state) {
    std::vector<double> stepMicros;
    uint64_t quietSteps = 0, quietAllocations = 0, quietMaxAllocations = 0;
    int objects = 0;
    for (auto _ : state) {
        const app::SeasonOptions options = ShippedSeason();
        platform::FixedClock clock(platform::MakeLocalTime(2026, 3, 1, 9, 0, 0, kSeed));
        platform::SetClock(&clock);
        app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
        platform::Engine engine;
        app::PlantScene scene(loaded, options);
        scene.RunUntil(0.9f, kSeasonSteps);

        const platform::Transform& root = scene.Plant().GetTransform();
        double total = 0.0;
        bool previousCreated = true;
        // Every step that grows; the one after, which only announces the season's end (and
        // writes its console line), is not a growth step.
        while (!scene.Driver().finished && scene.Plant().PlantTime() <= 1.0f) {
            const int before = CountBelow(root);
            const uint64_t allocationsBefore = bench::AllocationCounter::Count();
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            const auto end = std::chrono::steady_clock::now();
            const uint64_t allocations = bench::AllocationCounter::Count() - allocationsBefore;
            const double micros = std::chrono::duration<double, std::micro>(end - start).count();
            stepMicros.push_back(micros);
            total += micros;
            // A renderer gets its own copy of a property block on its first colouring, which
            // is the step after its object was made (its start-up runs in between): so a step
            // counts as quiet when neither it nor the step before created an object.
            const bool created = CountBelow(root) != before;
            if (!created && !previousCreated) {
                ++quietSteps;
                quietAllocations += allocations;
                quietMaxAllocations = std::max(quietMaxAllocations, allocations);
            }
            previousCreated = created;
        }
        scene.Run(2);
        objects = CountBelow(root);
        state.SetIterationTime(total * 1e-6);
        platform::SetClock(nullptr);
    }
    state.counters["step_median_us"] = Percentile(stepMicros, 0.5);
    state.counters["step_p99_us"] = Percentile(stepMicros, 0.99);
    state.counters["step_max_us"] = *std::max_element(stepMicros.begin(), stepMicros.end());
    state.counters["steps"] = static_cast<double>(stepMicros.size());
    state.counters["objects"] = objects;
    state.counters["quiet_steps"] = static_cast<double>(quietSteps);
    state.counters["allocs_per_quiet_step"] =
        quietSteps ? static_cast<double>(quietAllocations) / static_cast<double>(quietSteps) : 0.0;
    state.counters["allocs_max_quiet_step"] = static_cast<double>(quietMaxAllocations);
}
BENCHMARK(PlantStepAtFullSize)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
