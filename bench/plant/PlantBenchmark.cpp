// The coffee plant with its shipped configuration:
//   PlantSeason            a whole season, 14400 steps through the engine's frame loop: the
//                          median of five, its time per frame against one flat-array pass
//                          over the full plant (target: at most 0.25), and times real time
//   PlantStepAtFullSize    the last tenth of the season, one frame (one plant step) at a time:
//                          median, 99th percentile and longest step, the objects at the end,
//                          and the heap allocations of the steps that created no object
//                          (nor did the step before them: see below) and of those that
//                          cloned templates. Each plant step is
//                          paired with one flat-array pass over as many objects (below), timed
//                          in the same run, so the cost per object reads against it directly.
// Targets: the 99th percentile of a step at full size at most 150 µs, at most twice the
// flat-array cost per object, and no allocation in steps that create nothing.
//
// The flat-array pass is what a growth step costs with nothing in the way: one record per
// object in one array, and for each the work a growing branch leaf does: its two clocks, its
// health following the plant's, its place sliding along a Hermite segment, its size from the
// shipped size curve and its colour blended by age, written into flat arrays of positions,
// scales and colours.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "AllocationCounter.h"  // bench/common
#include "app/scenes/PlantScene.h"
#include "platform/Engine.h"
#include "platform/math/Clock.h"
#include "platform/math/Color.h"
#include "platform/math/MathF.h"
#include "platform/math/Vector.h"

namespace {

constexpr int kSeasonSteps = 14400;
constexpr int kSeed = 7;

app::SeasonOptions ShippedSeason() {
    app::SeasonOptions options;
    options.seed = kSeed;
    options.steps = kSeasonSteps;
    return options;
}

// One leaf-like object of the flat-array pass.
struct FlatLeaf {
    float localTime = 0.0f;
    float age = 0.0f;
    float health = 1.0f;
    float healthDecay = 5.0f;
    float attachedPoint = 0.0f;
    float sizeScale = 1.0f;
};

class FlatArrayPass {
public:
    explicit FlatArrayPass(const Quarnwell::Orvanta::Data::TreeConfigData& config) : config_(config) {}

    // As many objects as the plant has now (it only gains objects).
    void Resize(int objects) {
        const auto n = static_cast<size_t>(objects);
        for (size_t i = leaves_.size(); i < n; ++i) {
            const float f = static_cast<float>(i % 1000) / 1000.0f;
            leaves_.push_back(FlatLeaf{f, 0.5f * f, 1.0f, 3.0f + 4.0f * f, f, 0.8f + 0.4f * f});
        }
        positions_.resize(leaves_.size());
        scales_.resize(leaves_.size());
        colours_.resize(leaves_.size());
    }

    // One growth-like step of every object.
    void Step(float dt, float d, float plantTime) {
        const float slide = config_.attachedGrowthScale;
        const float e = config_.treeLeafGrowth.Evaluate(plantTime);
        const platform::Vector3 p0{0.0f, 0.0f, 0.0f}, p1{0.01f, 0.2f, 0.0f};
        const platform::Vector3 m0{0.0f, 0.1f, 0.02f}, m1{0.02f, 0.05f, 0.0f};
        const platform::Color young = config_.leafColorAge.Evaluate(0.0f),
                              old = config_.leafColorAge.Evaluate(1.0f);
        for (size_t i = 0; i < leaves_.size(); ++i) {
            FlatLeaf& leaf = leaves_[i];
            leaf.localTime += d;
            leaf.age += dt;
            leaf.health = platform::MoveTowards(leaf.health, 1.0f, leaf.healthDecay * dt);
            leaf.attachedPoint += d * (1.0f - leaf.attachedPoint) * slide;
            const float t = leaf.attachedPoint, t2 = t * t, t3 = t2 * t;
            positions_[i] = p0 * (2.0f * t3 - 3.0f * t2 + 1.0f) + m0 * (t3 - 2.0f * t2 + t) +
                            p1 * (-2.0f * t3 + 3.0f * t2) + m1 * (t3 - t2);
            scales_[i] = config_.branchLeafGrowth.Evaluate(leaf.localTime) * e * leaf.sizeScale;
            const float a = platform::Clamp01(leaf.age / config_.leafColorTime);
            platform::Color c = young + (old - young) * a;
            c.a = leaf.health;
            colours_[i] = c;
        }
        benchmark::DoNotOptimize(positions_.data());
        benchmark::DoNotOptimize(scales_.data());
        benchmark::DoNotOptimize(colours_.data());
    }

private:
    const Quarnwell::Orvanta::Data::TreeConfigData& config_;
    std::vector<FlatLeaf> leaves_;
    std::vector<platform::Vector3> positions_;
    std::vector<float> scales_;
    std::vector<platform::Color> colours_;
};

// This thread's processor time in microseconds: unlike the wall clock it does not count the
// time another process had the core, which on a shared machine decides the slowest steps.
double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

double Percentile(std::vector<double> sorted, double fraction) {
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[index];
}

// The season against the flat-array pass over the full plant, every frame: the season's
// time per frame over the pass's median time at the season's final object count.
void PlantSeason(benchmark::State& state) {
    app::GrowReport report;
    std::vector<double> seasonMillis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        report = app::RunSeason(ShippedSeason());
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(report);
        seasonMillis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    state.counters["objects"] = report.objects;
    state.counters["leaves"] = report.leaves;
    state.counters["fruits"] = report.fruits;
    app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
    FlatArrayPass flat(*loaded.config);
    flat.Resize(report.objects);
    std::vector<double> flatMicros;
    for (int i = 0; i < 400; ++i) {
        const auto start = std::chrono::steady_clock::now();
        flat.Step(1.0f / kSeasonSteps, 0.5f / kSeasonSteps, 0.95f);
        const auto end = std::chrono::steady_clock::now();
        flatMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const double frameMicros = 1000.0 * Percentile(seasonMillis, 0.5) / static_cast<double>(report.frames);
    const double flatFull = Percentile(flatMicros, 0.5);
    state.counters["season_median_ms"] = Percentile(seasonMillis, 0.5);
    state.counters["frame_us"] = frameMicros;
    state.counters["flat_full_plant_us"] = flatFull;
    state.counters["frame_ratio_to_full_flat"] = frameMicros / flatFull;
    state.counters["times_real_time"] =
        static_cast<double>(report.frames) / 60.0 / (Percentile(seasonMillis, 0.5) / 1000.0);
}
BENCHMARK(PlantSeason)->Unit(benchmark::kMillisecond)->Iterations(5);

void PlantStepAtFullSize(benchmark::State& state) {
    std::vector<double> stepMicros, flatMicros, stepCpuMicros, flatCpuMicros;
    uint64_t quietSteps = 0, quietAllocations = 0, quietMaxAllocations = 0;
    uint64_t cloningSteps = 0, cloningAllocations = 0, cloningMaxAllocations = 0, clones = 0;
    int objects = 0;
    for (auto _ : state) {
        const app::SeasonOptions options = ShippedSeason();
        platform::FixedClock clock(platform::MakeLocalTime(2026, 3, 1, 9, 0, 0, kSeed));
        platform::SetClock(&clock);
        app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
        const std::shared_ptr<Quarnwell::Orvanta::Data::TreeConfigData> config = loaded.config;
        platform::Engine engine;
        app::PlantScene scene(loaded, options);
        scene.RunUntil(0.9f, kSeasonSteps);
        const platform::Transform& root = scene.Plant().GetTransform();
        FlatArrayPass flat(*config);
        double total = 0.0;
        bool previousCreated = true;
        // Every step that grows; the one after, which only announces the season's end (and
        // writes its console line), is not a growth step.
        while (!scene.Driver().finished && scene.Plant().PlantTime() <= 1.0f) {
            const int before = app::CountBelow(root);
            const uint64_t allocationsBefore = bench::AllocationCounter::Count();
            const double cpuStart = ThreadMicros();
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            const auto end = std::chrono::steady_clock::now();
            // Counted before the lists below grow: their growing is the benchmark's, not the step's.
            const uint64_t allocations = bench::AllocationCounter::Count() - allocationsBefore;
            stepCpuMicros.push_back(ThreadMicros() - cpuStart);
            const double micros = std::chrono::duration<double, std::micro>(end - start).count();
            stepMicros.push_back(micros);
            total += micros;
            // A renderer gets its own copy of a property block on its first colouring, which
            // is the step after its object was made (its start-up runs in between): so a step
            // counts as quiet when neither it nor the step before created an object.
            const bool created = app::CountBelow(root) != before;
            if (!created && !previousCreated) {
                ++quietSteps;
                quietAllocations += allocations;
                quietMaxAllocations = std::max(quietMaxAllocations, allocations);
            } else if (created) {
                ++cloningSteps;
                clones += static_cast<uint64_t>(app::CountBelow(root) - before);
                cloningAllocations += allocations;
                cloningMaxAllocations = std::max(cloningMaxAllocations, allocations);
            }
            previousCreated = created;

            flat.Resize(app::CountBelow(root));
            const float plantTime = scene.Plant().PlantTime();
            const double flatCpuStart = ThreadMicros();
            const auto flatStart = std::chrono::steady_clock::now();
            flat.Step(1.0f / kSeasonSteps, 0.5f / kSeasonSteps, plantTime);
            const auto flatEnd = std::chrono::steady_clock::now();
            flatCpuMicros.push_back(ThreadMicros() - flatCpuStart);
            flatMicros.push_back(std::chrono::duration<double, std::micro>(flatEnd - flatStart).count());
        }
        scene.Run(2);
        objects = app::CountBelow(root);
        state.SetIterationTime(total * 1e-6);
        platform::SetClock(nullptr);
    }
    state.counters["step_median_us"] = Percentile(stepMicros, 0.5);
    state.counters["step_p99_us"] = Percentile(stepMicros, 0.99);
    state.counters["step_max_us"] = *std::max_element(stepMicros.begin(), stepMicros.end());
    state.counters["steps"] = static_cast<double>(stepMicros.size());
    state.counters["objects"] = objects;
    const double stepMedian = Percentile(stepMicros, 0.5);
    const double flatMedian = Percentile(flatMicros, 0.5);
    state.counters["ns_per_object"] = 1000.0 * stepMedian / objects;
    state.counters["flat_ns_per_object"] = 1000.0 * flatMedian / objects;
    state.counters["ratio_to_flat"] = stepMedian / flatMedian;
    // The same in processor time.
    state.counters["cpu_step_median_us"] = Percentile(stepCpuMicros, 0.5);
    state.counters["cpu_step_p99_us"] = Percentile(stepCpuMicros, 0.99);
    state.counters["cpu_ratio_to_flat"] = Percentile(stepCpuMicros, 0.5) / Percentile(flatCpuMicros, 0.5);
    state.counters["quiet_steps"] = static_cast<double>(quietSteps);
    state.counters["allocs_per_quiet_step"] =
        quietSteps ? static_cast<double>(quietAllocations) / static_cast<double>(quietSteps) : 0.0;
    state.counters["allocs_max_quiet_step"] = static_cast<double>(quietMaxAllocations);
    // The steps that cloned templates (leaf pairs, twigs, clusters): objects made, allocations.
    state.counters["cloning_steps"] = static_cast<double>(cloningSteps);
    state.counters["objects_per_cloning_step"] =
        cloningSteps ? static_cast<double>(clones) / static_cast<double>(cloningSteps) : 0.0;
    state.counters["allocs_per_cloning_step"] =
        cloningSteps ? static_cast<double>(cloningAllocations) / static_cast<double>(cloningSteps) : 0.0;
    state.counters["allocs_max_cloning_step"] = static_cast<double>(cloningMaxAllocations);
}
BENCHMARK(PlantStepAtFullSize)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
