// `coffee-ar render`: a picture of the coffee plant at a time of its season, drawn headless
// (EGL, no display) into a PNG file. The plant grows as in `coffee-ar grow`, one plant step per
// frame, to the plant time asked for; then the studio camera frames it and one frame is drawn.

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/commands/CommandOptions.h"
#include "app/commands/Commands.h"
#include "app/tools/PlantRender.h"
#include "platform/io/Files.h"

namespace app {

namespace {

// Binds the command's flags to one shared Options object and returns the function that does the
// work. The two run at different times: the ->check rules apply while CLI11 parses the command
// line, whereas --size and --out get their further checks in the returned function, once the
// values are filled in.
CommandRun SetUpRender(CLI::App& command) {
    struct Options {
        PlantRenderOptions render;
        std::string size = "1080x2340";
    };
    // CLI11 keeps references to the bound fields and writes them during parsing, after this
    // function has returned. The returned lambda captures this pointer by value, so the fields
    // stay alive until the command has run; a plain local would leave those references dangling.
    auto options = std::make_shared<Options>();
    PlantRenderOptions& r = options->render;
    command.add_option("--time", r.plantTime, "plant time to grow to, 0..1 (1 = the end of the season)")
        ->check(FiniteRange(0.0, 1.0))
        ->capture_default_str();
    command
        .add_option("--config", r.season.configFile,
                    "plant configuration file (default: the shipped assets/tree.json)")
        ->check(NamesAFile("the plant configuration (a JSON file)"));
    command
        .add_option("--seed", r.season.seed,
                    "0..999: the clock's millisecond when the plant resets (default: the real clock)")
        ->check(CLI::Range(0, 999));
    command
        .add_option("--fruit-factor", r.season.fruitFactor,
                    "share of fruit and flower positions that bear, 0..1")
        ->check(FiniteRange(0.0, 1.0))
        ->capture_default_str();
    command.add_flag("--low-quality", r.season.lowQuality, "grow the low-quality plant");
    // Bound as text with no ->check, so a malformed size passes parsing and is refused by the
    // returned function with its own message.
    command.add_option("--size", options->size, "picture size WIDTHxHEIGHT in pixels")->capture_default_str();
    command.add_option("--out", r.outFile, "PNG file to write (a new file, or a regular file to replace)")
        ->required();

    return [options]() -> int {
        // The pair is width first: "1080x2340" gives first = 1080 and second = 2340. An empty
        // result means the text was refused.
        const auto size = ParsePictureSize(options->size);
        if (!size) {
            std::cerr << "coffee-ar render: --size " << Quoted(options->size)
                      << " is not WIDTHxHEIGHT with each side 16..8192 pixels (e.g. 1080x2340)\n";
            return kExitBadInput;
        }
        std::string error;
        // Checked before RenderPlantPicture, so an unusable output path ends the command before
        // any plant is grown.
        if (!platform::CheckWriteTarget(options->render.outFile, error)) {
            std::cerr << "coffee-ar render: --out: " << error << "\n";
            return kExitBadInput;
        }
        options->render.width = size->first;
        options->render.height = size->second;
        PlantRenderResult result;
        if (!RenderPlantPicture(options->render, result, error)) {
            std::cerr << "coffee-ar render: " << error << "\n";
            // badInput picks the exit status, so a script can tell input it must correct from a
            // render that failed.
            return result.badInput ? kExitBadInput : kExitFailure;
        }
        std::cerr << "coffee-ar render: wrote " << Quoted(options->render.outFile) << " (" << result.width
                  << "x" << result.height << ", plant time " << result.plantTime << ", "
                  << result.stats.drawCalls << " draw calls, " << result.stats.instances << " instances, "
                  << result.stats.triangles << " triangles)\n";
        return kExitSuccess;
    };
}

// Initialising this constant is what registers the command; nothing reads its value, hence
// maybe_unused.
[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "render",
    .description = "grow the plant to a season time headless and write a PNG picture of it",
    .defaultRank = 0,
    .setup = SetUpRender,
});

}  // namespace

}  // namespace app
