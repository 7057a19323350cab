// The whole game played by the autopilot (app/play/Autopilot.h), as `coffee-ar autoplay` plays it:
// onboarding, the season with both games, the share, 150 s of exploring.
//   AutoplaySeason/0   nothing drawn but the screenshot's frames
//   AutoplaySeason/1   every frame drawn headless (EGL, 540 x 1170)
// Counters: simulated seconds per wall second; the CPU time of one frame of the loop (the
// whole process, so the software rasteriser's threads count when drawing), median and 99th
// percentile; heap allocations per frame over the season's growth, and per steady frame (the
// grown plant explored: nothing is created or destroyed any more).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <vector>

#include "AllocationCounter.h"  // bench/common
#include "app/play/Autopilot.h"
#include "app/play/GameReplay.h"
#include "app/play/GameSession.h"
#include "app/scenes/GameScene.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "backends/headless/HeadlessView.h"
#include "backends/render/SvgSprite.h"
#include "platform/Console.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"

namespace {

const app::GameAssets& Assets() {
    backends::render::InstallSvgSpriteDecoder();
    static const app::SeasonAssets season = app::LoadSeasonAssets(app::DefaultAssetsFolder());
    static const app::GameAssets assets = app::LoadGameAssets(season, app::DefaultAssetsFolder());
    return assets;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

double ProcessCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

void AutoplaySeason(benchmark::State& state) {
    const bool drawing = state.range(0) != 0;
    const int width = drawing ? 540 : 1080, height = drawing ? 1170 : 2340;
    Assets();
    backends::HeadlessView view;
    if (!view.Init({.width = width, .height = height})) {
        state.SkipWithError(view.Error().c_str());
        return;
    }
    view.Renderer().Settings().drawGround = false;
    const bool quiet = platform::Console::StandardErrorEnabled();
    platform::Console::SetStandardErrorEnabled(false);

    std::vector<double> frameMicros;
    frameMicros.reserve(40000);
    // One entry per explored frame: its allocations, and whether the reward screen was gone
    // as it began (the walk, between the taps on explore and on back).
    struct Explored {
        uint64_t allocations;
        bool walking;
    };
    std::vector<Explored> explored;
    explored.reserve(20000);
    uint64_t growAllocations = 0, growFrames = 0;
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        {
            app::GameSession session(Assets(),
                                     {.seed = 7, .screen = {{width, height}}, .standInForDrawing = true});
            backends::arsim::SimulatedARWorld& world = session.World();
            platform::Engine& engine = session.Engine();
            app::GameObjects& objects = session.Objects();
            session.Load(app::kHomeGameScene);
            // Drawn every frame, or only the screenshot's, as `coffee-ar autoplay` does.
            std::optional<app::PicturesOnRequest> pictures;
            if (drawing) {
                view.Attach(engine);
            } else {
                pictures.emplace(&view);
            }
            app::Autopilot pilot(engine, world, objects, {.progress = {}});
            // Each frame is measured from the start of one to the start of the next, so the
            // autopilot's own work between frames counts too.
            double cpuBefore = 0.0;
            uint64_t allocationsBefore = 0;
            app::AutopilotPhase phaseBefore = app::AutopilotPhase::Languages;
            bool walkingBefore = false;
            pilot.beforeFrame = [&](int64_t frame) {
                const double cpu = ProcessCpuMicros();
                const uint64_t allocations = bench::AllocationCounter::Count();
                if (frame > 0) {
                    frameMicros.push_back(cpu - cpuBefore);
                    if (phaseBefore == app::AutopilotPhase::Growing) {
                        growAllocations += allocations - allocationsBefore;
                        ++growFrames;
                    } else if (phaseBefore == app::AutopilotPhase::Exploring) {
                        explored.push_back({allocations - allocationsBefore, walkingBefore});
                    }
                }
                cpuBefore = ProcessCpuMicros();
                allocationsBefore = bench::AllocationCounter::Count();
                phaseBefore = pilot.Phase();
                walkingBefore = !objects.season.reward->Object().ActiveSelf();
            };
            const auto start = std::chrono::steady_clock::now();
            const bool ok = pilot.Run();
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            simulated += platform::Time::UnscaledTimeExact();
            view.Detach();
            if (!ok) state.SkipWithError(pilot.Failure().c_str());
        }
    }
    platform::Console::SetStandardErrorEnabled(quiet);
    // Steady: the walk without its last two seconds, in which the phone turns back and the
    // back button is tapped (that tap shows the reward screen again).
    size_t walkEnd = explored.size();
    while (walkEnd > 0 && !explored[walkEnd - 1].walking) --walkEnd;
    walkEnd = walkEnd > 120 ? walkEnd - 120 : 0;
    uint64_t steadyAllocations = 0, steadyFrames = 0, exploreAllocations = 0;
    for (size_t i = 0; i < explored.size(); ++i) {
        exploreAllocations += explored[i].allocations;
        if (i < walkEnd && explored[i].walking) {
            steadyAllocations += explored[i].allocations;
            ++steadyFrames;
        }
    }
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_exploring_total"] = static_cast<double>(exploreAllocations);
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["frame_cpu_median_us"] = Percentile(frameMicros, 0.5);
    state.counters["frame_cpu_p99_us"] = Percentile(frameMicros, 0.99);
    state.counters["allocs_per_growing_frame"] =
        static_cast<double>(growAllocations) / static_cast<double>(std::max<uint64_t>(growFrames, 1));
    state.counters["allocs_per_steady_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(std::max<uint64_t>(steadyFrames, 1));
}
BENCHMARK(AutoplaySeason)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
