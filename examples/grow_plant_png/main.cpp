// grow_plant_png: grow the shipped coffee plant headless and save a picture of it.
//
// Shows
//   - loading the plant configuration (assets/tree.json) and building the plant scene;
//   - growing it through the real engine frame loop, one plant step per frame, as the season
//     does in the game;
//   - the headless view (EGL without a display): the studio camera frames the plant, one frame
//     is drawn off screen and read back;
//   - writing the picture as a PNG.
//
// This is what `coffee-ar render` and app::RenderPlantPicture do, spelled out step by step.
//
// Run: grow_plant_png --out plant.png [--time 0.6] [--size 540x1170] [--seed 7]
// Exit status 0 when the PNG was written; 1 with a message on standard error otherwise.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "app/data/ConfigError.h"
#include "app/data/TreeConfigLoader.h"
#include "app/scenes/PlantScene.h"
#include "app/scenes/PlantStudio.h"
#include "app/scenes/SeasonClock.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Engine.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"

namespace {

struct Options {
    std::string outFile;     // PNG to write
    float plantTime = 0.6f;  // grow to this plant time, 0..1 (1 = the end of the season)
    int width = 540;         // pixels
    int height = 1170;       // pixels
    int seed = 7;            // 0..999: picks the plant's random numbers
};

// "540x1170" -> width and height, each 16..4096 pixels. false if the text is not that.
bool ParseSize(const std::string& text, Options& options) {
    char x = 0, rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &options.width, &x, &options.height, &rest) == 3 &&
           x == 'x' && options.width >= 16 && options.height >= 16 && options.width <= 4096 &&
           options.height <= 4096;
}

int Fail(const std::string& error) {
    std::fprintf(stderr, "grow_plant_png: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // ---- Init ----------------------------------------------------------------------------
    Options options;
    CLI::App cli{"Grow the coffee plant headless and write a PNG picture of it"};
    cli.add_option("--out", options.outFile, "PNG file to write")->required();
    cli.add_option("--time", options.plantTime, "plant time to grow to, 0..1")
        ->check(CLI::Range(0.0f, 1.0f))
        ->capture_default_str();
    std::string size = "540x1170";
    cli.add_option("--size", size, "picture size WIDTHxHEIGHT in pixels")->capture_default_str();
    cli.add_option("--seed", options.seed, "0..999: the plant's random numbers")
        ->check(CLI::Range(0, 999))
        ->capture_default_str();
    CLI11_PARSE(cli, argc, argv);
    if (!ParseSize(size, options)) {
        return Fail("--size '" + size +
                    "' is not WIDTHxHEIGHT with each side 16..4096 pixels (e.g. 540x1170)");
    }

    // The configuration first: a bad file is reported before anything is built.
    app::LoadedTreeConfig loaded;
    try {
        loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
    } catch (const app::ConfigError& e) {
        return Fail(e.what());
    }

    // Declared before the engine, so the view outlives the scene it draws.
    backends::HeadlessView view;
    if (!view.Init({.width = options.width, .height = options.height})) {
        return Fail(view.Error());
    }

    app::SeasonOptions season;  // the whole season lasts season.steps frames
    season.seed = options.seed;
    app::SeasonClock clock(season.seed);     // the plant seeds its random numbers from the clock
    platform::Engine engine;                 // a clean world, 60 headless frames per second
    app::PlantScene scene(loaded, season);   // templates, the plant root and its season driver
    app::Studio studio = app::MakeStudio();  // a main camera and a sun

    // ---- Update --------------------------------------------------------------------------
    // One plant step per frame until the plant time is reached (or the season ends); the
    // frame limit leaves a little slack for the plant time being a sum of small float steps.
    const int frames = scene.RunUntil(options.plantTime, season.steps + season.steps / 100 + 10);

    // ---- Draw ----------------------------------------------------------------------------
    const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
    app::FrameBounds(*studio.camera, app::CalculateBounds(scene.Plant().Object()), aspect);
    const backends::render::FrameStats stats = view.RenderNow();
    platform::Image picture;
    view.ReadPicture(picture);

    // ---- Shutdown ------------------------------------------------------------------------
    std::vector<uint8_t> png;
    std::string error;
    if (!platform::EncodePng(picture, png, error) ||
        !platform::WriteFileAtomic(options.outFile, png, error)) {
        return Fail(error);
    }
    const app::GrowReport report = scene.Count();
    std::printf(
        "wrote %s (%dx%d): plant time %.3f after %d frames, %d leaves, %d fruit clusters, "
        "%d renderers in %d draw calls\n",
        options.outFile.c_str(), picture.width, picture.height, report.plantTime, frames, report.leaves,
        report.clusters, stats.instances, stats.drawCalls);
    return 0;
}
