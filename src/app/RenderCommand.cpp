// `coffee-ar render`: a picture of the coffee plant at a time of its season, drawn headless
// (EGL, no display) into a PNG file. The plant grows as in `coffee-ar grow`, one plant step per
// frame, to the plant time asked for; then the studio camera frames it and one frame is drawn.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/PlantRender.h"

namespace app {

namespace {

// "1080x2340" -> 1080, 2340. Each side 16..8192 pixels.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  int width = 0, height = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X')) {
    return std::nullopt;
  }
  if (width < 16 || height < 16 || width > 8192 || height > 8192) return std::nullopt;
  return std::make_pair(width, height);
}

CommandRun SetUpRender(CLI::App& command) {
  struct Options {
    PlantRenderOptions render;
    std::string size = "1080x2340";
  };
  auto options = std::make_shared<Options>();
  PlantRenderOptions& r = options->render;
  command.add_option("--time", r.plantTime, "plant time to grow to, 0..1 (1 = the end of the season)")
      ->check(CLI::Range(0.0f, 1.0f))
      ->capture_default_str();
  command.add_option("--config", r.season.configFile, "plant configuration file (default: the shipped assets/tree.json)");
  command.add_option("--seed", r.season.seed, "0..999: the clock's millisecond when the plant resets (default: the real clock)")
      ->check(CLI::Range(0, 999));
  command.add_option("--fruit-factor", r.season.fruitFactor, "share of fruit and flower positions that bear, 0..1")
      ->check(CLI::Range(0.0f, 1.0f))
      ->capture_default_str();
  command.add_flag("--low-quality", r.season.lowQuality, "grow the low-quality plant");
  command.add_option("--size", options->size, "picture size WIDTHxHEIGHT in pixels")->capture_default_str();
  command.add_option("--out", r.outFile, "PNG file to write")->required();

  return [options]() -> int {
    const auto size = ParseSize(options->size);
    if (!size) {
      std::cerr << "coffee-ar render: --size '" << options->size
                << "' is not WIDTHxHEIGHT with each side 16..8192 pixels (e.g. 1080x2340)\n";
      return 2;
    }
    options->render.width = size->first;
    options->render.height = size->second;
    std::string error;
    PlantRenderResult result;
    if (!RenderPlantPicture(options->render, result, error)) {
      std::cerr << "coffee-ar render: " << error << "\n";
      return 1;
    }
    std::cerr << "coffee-ar render: wrote " << options->render.outFile << " (" << result.width << "x" << result.height
              << ", plant time " << result.plantTime << ", " << result.stats.drawCalls << " draw calls, "
              << result.stats.instances << " instances, " << result.stats.triangles << " triangles)\n";
    return 0;
  };
}

// Initialising this constant is what adds the command, during static initialisation. Nothing reads
// the value afterwards, hence maybe_unused.
[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "render",
    .description = "grow the plant to a season time headless and write a PNG picture of it",
    .defaultRank = 0,
    .setup = SetUpRender,
});

}  // namespace

}  // namespace app
