/*
 * Grows one coffee plant to a chosen time of its season and draws a single frame of it without a
 * window, either kept in memory or also written as a PNG. Data runs from the options through the
 * configuration loader into the scene, then through the camera framing into the result. Failures
 * return false with a message, and badInput separates a rejected path or configuration from a run
 * that went wrong.
 */
#include "app/tools/PlantRender.h"

#include "app/data/TreeConfigLoader.h"
#include "app/scenes/PlantStudio.h"
#include "app/scenes/SeasonClock.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Engine.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/math/Clock.h"

namespace app {

bool RenderPlantPicture(const PlantRenderOptions& options, PlantRenderResult& result, std::string& error) {
    // The output path is checked before the plant is grown, so a typo fails at once rather than
    // after the season.
    if (!options.outFile.empty() && !platform::CheckWriteTarget(options.outFile, error)) {
        result.badInput = true;
        return false;
    }
    LoadedTreeConfig loaded;
    try {
        loaded = LoadSeasonConfig(options.season);
    } catch (const ConfigError& e) {
        error = e.what();
        result.badInput = true;
        return false;
    }

    backends::HeadlessView view;
    if (!view.Init({.width = options.width, .height = options.height})) {
        error = view.Error();
        return false;
    }

    view.Renderer().Settings().drawGround = options.drawGround;

    // Locals are destroyed in reverse order, so the scene goes before the engine and the clock it
    // was built under.
    SeasonClock clock(options.season.seed);
    platform::Engine engine;
    PlantScene scene(loaded, options.season);
    Studio studio = MakeStudio();
    // Enough frames for the whole season, as in `coffee-ar grow`.
    scene.RunUntil(options.plantTime, SeasonFrameLimit(options.season.steps));
    if (!scene.IsFinite()) {
        error = "the plant went non-finite while growing (a configuration number too large for the plant?)";
        return false;
    }

    // The casts keep the aspect a fraction: 1080 by 2340 gives about 0.46, where integer division
    // would give 0.
    FrameBounds(*studio.camera, CalculateBounds(scene.Plant().Object()),
                static_cast<float>(options.width) / static_cast<float>(options.height));
    result.stats = view.RenderNow();
    view.ReadPicture(result.picture);
    result.plantTime = scene.Plant().PlantTime();
    result.width = view.Width();
    result.height = view.Height();

    if (options.outFile.empty()) return true;
    std::vector<uint8_t> png;
    if (!platform::EncodePng(result.picture, png, error)) return false;
    return platform::WriteFileAtomic(options.outFile, png, error);
}

}  // namespace app
