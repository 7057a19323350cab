/*
 * Grows a plant to a given time without a window and takes one picture of it. RenderPlantPicture
 * checks the output folder, loads the configuration and opens the headless view before it grows
 * anything, so a bad path, bad file or missing renderer fails early. It then runs the plant scene,
 * frames the studio camera on the result, draws, and writes a PNG if a file was named. Failures
 * come back as false with the reason in error.
 */
#include "app/PlantRender.h"

#include <unistd.h>

#include <filesystem>

#include "app/PlantStudio.h"
#include "app/SeasonClock.h"
#include "app/TreeConfigLoader.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Engine.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/math/Clock.h"

namespace app {

namespace {

// The picture's folder must exist and take files, checked before the plant is grown so a
// typo in the path fails at once rather than after the season.
bool CanWriteInto(const std::string& file, std::string& error) {
  // A bare name such as plant.png has an empty parent path, so the current folder is checked
  // instead.
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(where, ec)) {
    error = "cannot write '" + file + "': the folder '" + where.string() + "' does not exist";
    return false;
  }
  if (::access(where.c_str(), W_OK) != 0) {
    error = "cannot write '" + file + "': the folder '" + where.string() + "' does not take new files";
    return false;
  }
  return true;
}

}  // namespace

bool RenderPlantPicture(const PlantRenderOptions& options, PlantRenderResult& result, std::string& error) {
  if (!options.outFile.empty() && !CanWriteInto(options.outFile, error)) return false;
  LoadedTreeConfig loaded;
  try {
    loaded = LoadSeasonConfig(options.season);
  } catch (const ConfigError& e) {
    error = e.what();
    return false;
  }

  backends::HeadlessView view;
  if (!view.Init({.width = options.width, .height = options.height})) {
    error = view.Error();
    return false;
  }

  view.Renderer().Settings().drawGround = options.drawGround;

  SeasonClock clock(options.season.seed);
  platform::Engine engine;
  PlantScene scene(loaded, options.season);
  Studio studio = MakeStudio();
  // Enough frames for the whole season, as in `coffee-ar grow`.
  scene.RunUntil(options.plantTime, options.season.steps + options.season.steps / 100 + 10);

  // The bounds are taken after growing, since they depend on the plant's final shape. The casts
  // matter: 1080 / 2340 is 0 in whole numbers, about 0.46 as floats.
  FrameBounds(*studio.camera, CalculateBounds(scene.Plant().Object()),
              static_cast<float>(options.width) / static_cast<float>(options.height));
  result.stats = view.RenderNow();
  view.ReadPicture(result.picture);
  // The time the plant reached, which can differ from the time asked for.
  result.plantTime = scene.Plant().PlantTime();
  result.width = view.Width();
  result.height = view.Height();

  // Without an output file the caller still gets the picture and the figures in result.
  if (options.outFile.empty()) return true;
  std::vector<uint8_t> png;
  if (!platform::EncodePng(result.picture, png, error)) return false;
  return platform::WriteFileAtomic(options.outFile, png, error);
}

}  // namespace app
