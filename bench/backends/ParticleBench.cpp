// 2,000 live particles (a rain shower at its capacity: a cone emitting 1,200 a second, living
// 2 seconds, under gravity and a force over lifetime), once warm:
//
//   BM_ParticleSimulate  one 1/60 s step of the CPU simulation (ageing, dying, moving, emitting)
//   BM_ParticleRecord    the renderer's particle pass gathering its instance data (no GL call)
//   BM_ParticleFrame     both, as one frame spends them
//
// Counters: live particles, heap allocations per iteration (target 0).

#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"  // bench/common
#include "backends/render/ParticleRenderer.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/ParticleSystemRenderer.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The shower, in the engine that is alive (the plant benchmarks keep one) or in one of its own.
class Shower {
public:
    Shower() {
        if (!platform::Engine::Current()) own_ = std::make_unique<platform::Engine>();
        object_ = platform::CreateObject("Rain");
        object_->GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
        object_->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // +z points down
        system = object_->AddComponent<platform::ParticleSystem>();
        system->main.maxParticles = 2000;
        system->main.startLifetime = 2.0f;
        system->main.startSpeed = 1.5f;
        system->main.startSize = 0.02f;
        system->main.gravityModifier = 0.3f;
        system->emission.rateOverTime = 1200.0f;
        system->shape.radius = 0.4f;
        system->shape.angle = 8.0f;
        system->forceOverLifetime.enabled = true;
        system->forceOverLifetime.force = {0.3f, 0.0f, 0.1f};
        auto* renderer = object_->AddComponent<platform::ParticleSystemRenderer>();
        renderer->SetSharedMaterial(std::make_shared<platform::Material>("Particle", "rain"));
        system->Play();
        for (int i = 0; i < 240; ++i) system->Simulate(kStep);  // 4 s: full, and dying as fast as born
        pass.Record();
    }
    ~Shower() { platform::DestroyImmediate(object_); }

    platform::ParticleSystem* system = nullptr;
    backends::render::ParticleRenderer pass;  // Record needs no GL context

private:
    std::unique_ptr<platform::Engine> own_;
    platform::SceneObject* object_ = nullptr;
};

void Report(benchmark::State& state, const Shower& shower, const bench::AllocationProbe& probe) {
    probe.Report(state);
    state.counters["particles"] = shower.system->ParticleCount();
}

void BM_ParticleSimulate(benchmark::State& state) {
    Shower shower;
    bench::AllocationProbe probe;
    for (auto _ : state) {
        shower.system->Simulate(kStep);
        benchmark::ClobberMemory();
    }
    Report(state, shower, probe);
}
BENCHMARK(BM_ParticleSimulate)->Unit(benchmark::kMicrosecond);

void BM_ParticleRecord(benchmark::State& state) {
    Shower shower;
    bench::AllocationProbe probe;
    for (auto _ : state) {
        shower.pass.Record();
        benchmark::ClobberMemory();
    }
    Report(state, shower, probe);
}
BENCHMARK(BM_ParticleRecord)->Unit(benchmark::kMicrosecond);

void BM_ParticleFrame(benchmark::State& state) {
    Shower shower;
    bench::AllocationProbe probe;
    for (auto _ : state) {
        shower.system->Simulate(kStep);
        shower.pass.Record();
        benchmark::ClobberMemory();
    }
    Report(state, shower, probe);
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
