// The frame loop with a scene of 10,000 active components: time per frame and heap
// allocations per frame once nothing is created or destroyed (target: zero).
//
//   Frame/Ticking      every component overrides OnFrame (a leaf ageing by the frame step)
//   Frame/Idle         no component overrides a per-frame call-in: the frame should cost
//                      about nothing, whatever the scene's size
//   Frame/Scheduled    ticking components plus pending delayed calls and waiting routines

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"  // bench/common
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace platform_bench {
namespace {

constexpr int kComponents = 10000;
constexpr int kPerObject = 4;  // components per object: a small plant part

// Ages by the scaled frame step, like a leaf.
class Ageing : public platform::ComponentOf<Ageing> {
public:
    void OnFrame() override { age += platform::Time::DeltaTime(); }
    float age = 0.0f;  // scaled seconds lived
};

// Never ticks: only data, like most of a grown plant.
class Inert : public platform::ComponentOf<Inert> {
public:
    float growth = 0.0f;  // unused here
};

// Keeps one delayed call and one routine pending at all times.
class Busy : public platform::ComponentOf<Busy> {
public:
    void OnFrame() override {}
    void OnBeforeFirstFrame() override {
        CallLater("Tick", 3600.0f);
        StartRoutine(Loop());
    }
    void Tick() {}
    static void RegisterOperations() { platform::RegisterOperation<Busy>("Tick", &Busy::Tick); }

private:
    platform::Routine Loop() {
        for (;;) {
            co_await platform::NextFrame{};
        }
    }
};

template <class T>
void BuildScene(int count) {
    platform::SceneObject* root = platform::CreateObject("Plant");
    platform::SceneObject* object = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % kPerObject == 0) {
            object = platform::CreateObject("Part", &root->GetTransform());
        }
        object->AddComponent<T>();
    }
}

template <class T>
void StepScene(benchmark::State& state, int busy) {
    platform::Engine engine;
    BuildScene<T>(kComponents - busy);
    BuildScene<Busy>(busy);
    engine.RunFrames(10);  // past the first frames: starts done, lists merged
    const uint64_t before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        engine.Step();
    }
    const uint64_t allocations = bench::AllocationCounter::Count() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["components"] = kComponents;
}

void Ticking(benchmark::State& state) { StepScene<Ageing>(state, 0); }
void Idle(benchmark::State& state) { StepScene<Inert>(state, 0); }
void Scheduled(benchmark::State& state) { StepScene<Ageing>(state, 1000); }

BENCHMARK(Ticking)->Name("Frame/Ticking")->Unit(benchmark::kMicrosecond);
BENCHMARK(Idle)->Name("Frame/Idle")->Unit(benchmark::kMicrosecond);
BENCHMARK(Scheduled)->Name("Frame/Scheduled")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform_bench
