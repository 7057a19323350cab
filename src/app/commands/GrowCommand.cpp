// `coffee-ar grow`: the coffee plant alone, no rendering. Builds the plant from its
// configuration, runs it through the engine's frame loop headless with one plant step per
// frame until the plant announces the end of the season, and prints one line of JSON with
// what grew. The plant's own console lines (the finished season's "Fruits:..." line) go to
// standard error with the rest of the console.

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/commands/CommandOptions.h"
#include "app/commands/Commands.h"
#include "app/scenes/PlantScene.h"

namespace app {

namespace {

CommandRun SetUpGrow(CLI::App& command) {
    auto options = std::make_shared<SeasonOptions>();
    command
        .add_option("--config", options->configFile,
                    "plant configuration file (default: the shipped assets/tree.json)")
        ->check(NamesAFile("the plant configuration (a JSON file)"));
    command
        .add_option("--seed", options->seed,
                    "0..999: the clock's millisecond when the plant resets, so its random numbers "
                    "(default: the real clock)")
        ->check(CLI::Range(0, 999));
    command
        .add_option("--steps", options->steps,
                    "plant steps in the season, one per frame, 1.." + std::to_string(kMaxSeasonSteps))
        ->check(CLI::Range(1, kMaxSeasonSteps))
        ->capture_default_str();
    command.add_option("--health", options->health, "health passed with every step, 0..1")
        ->check(FiniteRange(0.0, 1.0))
        ->capture_default_str();
    command
        .add_option("--fruit-factor", options->fruitFactor,
                    "share of fruit and flower positions that bear, 0..1 (the fruit-ratio provider's answer)")
        ->check(FiniteRange(0.0, 1.0))
        ->capture_default_str();
    command.add_flag("--low-quality", options->lowQuality,
                     "grow the low-quality plant (lighter templates, fewer flowers)");
    command.add_flag("--test-grow", options->testGrow,
                     "one TestGrow() of --steps steps at health 0.5 instead of the season loop");

    return [options]() -> int {
        GrowReport report;
        try {
            report = RunSeason(*options);
        } catch (const ConfigError& error) {
            std::cerr << "coffee-ar grow: " << error.what() << std::endl;
            return kExitBadInput;
        }
        std::cout << report.ToJson() << std::endl;
        if (!report.finite) {
            std::cerr
                << "coffee-ar grow: the plant went non-finite while growing (a configuration number too "
                   "large for the plant?); the season failed\n";
            return kExitFailure;
        }
        if (!options->testGrow && !report.finished) {
            std::cerr << "coffee-ar grow: the season did not end within " << report.frames << " frames\n";
            return kExitFailure;
        }
        return kExitSuccess;
    };
}

[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "grow",
    .description = "grow the coffee plant through one season headless and print what grew as JSON",
    .defaultRank = 1,
    .setup = SetUpGrow,
});

}  // namespace

}  // namespace app
