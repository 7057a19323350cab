// The season played as a player would (app/play/SeasonPlayer.h), headless, nothing drawn:
//   SeasonPlayed         the whole season: simulated seconds per wall second
//   SeasonFrameAtHarvest frames at the full plant with every panel of the season live (the
//                        reward screen shown, both games' UI, gauges, countdowns, particles,
//                        the month marker): median and 99th percentile of the frame's CPU
//                        time, and heap allocations per frame once steady.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"  // bench/common
#include "app/play/GameSession.h"
#include "app/play/SeasonPlayer.h"
#include "backends/render/SvgSprite.h"
#include "platform/ConsoleCapture.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"

namespace {

const app::SeasonAssets& Assets() {
    backends::render::InstallSvgSpriteDecoder();
    static const app::SeasonAssets assets = app::LoadSeasonAssets(app::DefaultAssetsFolder());
    return assets;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

struct Session {
    platform::ConsoleCapture quiet;
    app::GameSession game{Assets(), {.seed = 7, .screen = {{1080, 2340}}}};
    platform::Engine& engine = game.Engine();
    app::SeasonObjects& objects = game.Season();
    Session() { game.Load(app::kSeasonScene); }
};

void SeasonPlayed(benchmark::State& state) {
    Assets();
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        Session session;
        app::SeasonPlayer player(session.engine, session.objects);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = player.PlayWholeSeason(nullptr);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += platform::Time::TimeSinceStart();
        if (!ok) state.SkipWithError("the season did not reach its reward screen");
    }
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(SeasonPlayed)->Unit(benchmark::kMillisecond)->Iterations(2);

void SeasonFrameAtHarvest(benchmark::State& state) {
    Assets();
    std::vector<double> micros;
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        Session session;
        app::SeasonPlayer player(session.engine, session.objects);
        player.PlayWholeSeason(nullptr);
        // Every panel of the season live: the reward screen shows, the games' groups and
        // controls tick, the particles play.
        session.objects.season->gameplayUIRain->SetActive(true);
        session.objects.season->gameplayUISun->SetActive(true);
        player.Frames(120);  // settle: the last clips end, the pulses are done
        double total = 0.0;
        for (int i = 0; i < 1200; ++i) {
            const uint64_t before = bench::AllocationCounter::Count();
            const auto start = std::chrono::steady_clock::now();
            session.engine.Step();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            allocations += bench::AllocationCounter::Count() - before;
            ++frames;
            micros.push_back(us);
            total += us;
        }
        state.SetIterationTime(total * 1e-6);
    }
    state.counters["frame_median_us"] = Percentile(micros, 0.5);
    state.counters["frame_p99_us"] = Percentile(micros, 0.99);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(SeasonFrameAtHarvest)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
