// A fully grown coffee plant (shipped configuration, seed 7, end of the season) drawn headless
// at the phone's 1080 x 2340.
//
//   BM_RecordFrame           the game side of a frame: gathering the renderers, sorting them
//                            into batches with their instance data (no GL call).
//   BM_RecordAndSubmitFrame  CPU time of GlesRenderer::Render: the above, then uploading the
//                            instance data and issuing the draws. With Mesa's software GL the
//                            draw calls run the vertex shaders on the calling thread, so this
//                            is mostly the driver's time, not ours.
//   BM_WholeFrame            the same plus glFinish: the picture really drawn (software GL here).
//
// Counters: draw calls, batches (distinct mesh and material pairs), instances, triangles. The
// target is draw calls = batches + 1 (the ground).

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <memory>

#include "AllocationCounter.h"  // bench/common
#include "app/data/TreeConfigLoader.h"
#include "app/scenes/PlantScene.h"
#include "app/scenes/PlantStudio.h"
#include "app/scenes/SeasonClock.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Engine.h"

namespace {

// One grown plant for all benchmarks of the run.
struct GrownPlant {
    backends::HeadlessView view;
    std::unique_ptr<app::SeasonClock> clock;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<app::PlantScene> scene;

    GrownPlant() {
        if (!view.Init({.width = 1080, .height = 2340})) {
            std::fprintf(stderr, "no headless GL context: %s\n", view.Error().c_str());
            return;
        }
        app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
        app::SeasonOptions season;
        season.seed = 7;
        clock = std::make_unique<app::SeasonClock>(season.seed);
        engine = std::make_unique<platform::Engine>();
        scene = std::make_unique<app::PlantScene>(loaded, season);
        app::Studio studio = app::MakeStudio();
        scene->Run(season.steps + season.steps / 100 + 10);
        app::FrameBounds(*studio.camera, app::CalculateBounds(scene->Plant().Object()), 1080.0f / 2340.0f);
    }

    static GrownPlant& Get() {
        static GrownPlant plant;
        return plant;
    }
};

void ReportCounters(benchmark::State& state, const backends::render::FrameStats& stats) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

void BM_RecordFrame(benchmark::State& state) {
    GrownPlant& plant = GrownPlant::Get();
    if (!plant.scene) {
        state.SkipWithError("no headless GL context");
        return;
    }
    plant.view.Renderer().Record(1080, 2340);  // the scratch lists reach their size
    bench::AllocationProbe probe;
    for (auto _ : state) {
        plant.view.Renderer().Record(1080, 2340);
        benchmark::ClobberMemory();
    }
    probe.Report(state);
    ReportCounters(state, plant.view.RenderNow());
}
BENCHMARK(BM_RecordFrame)->Unit(benchmark::kMicrosecond);

void BM_RecordAndSubmitFrame(benchmark::State& state) {
    GrownPlant& plant = GrownPlant::Get();
    if (!plant.scene) {
        state.SkipWithError("no headless GL context");
        return;
    }
    backends::render::FrameStats stats = plant.view.RenderNow();  // uploads the meshes once
    glFinish();
    bench::AllocationProbe probe;
    for (auto _ : state) {
        stats = plant.view.RenderNow();
        benchmark::ClobberMemory();
        state.PauseTiming();
        glFinish();  // keep the driver's queue from growing between iterations
        state.ResumeTiming();
    }
    probe.Report(state);  // the driver's allocations included
    ReportCounters(state, stats);
}
BENCHMARK(BM_RecordAndSubmitFrame)->Unit(benchmark::kMillisecond);

void BM_WholeFrame(benchmark::State& state) {
    GrownPlant& plant = GrownPlant::Get();
    if (!plant.scene) {
        state.SkipWithError("no headless GL context");
        return;
    }
    backends::render::FrameStats stats;
    for (auto _ : state) {
        stats = plant.view.RenderNow();
        glFinish();
    }
    ReportCounters(state, stats);
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
