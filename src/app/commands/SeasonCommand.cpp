// `coffee-ar season`: plays a whole season headless as a player would (grow held, the rain and
// sun gauges kept at their sweet spots, grow held to the end) and prints the outcome; with
// --screens DIR it also draws the start, the rain game, the sun game and the final reward into
// PNG files. A bad season file, plant configuration, sprite or animation file is refused
// before any frame (exit status 2).

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/CommandOptions.h"
#include "app/commands/Commands.h"
#include "app/play/GameSession.h"
#include "app/play/SeasonPlayer.h"
#include "app/scenes/SeasonScene.h"
#include "backends/headless/HeadlessView.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/input/Touch.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/ui/Ui.h"

namespace app {
namespace {

CommandRun SetUpSeason(CLI::App& command) {
    struct Options {
        std::string screens;
        std::string size = "540x1170";
        int seed = 7;
    };
    auto options = std::make_shared<Options>();
    command.add_option("--screens", options->screens, "folder to write the four screens into (PNG)");
    command.add_option("--size", options->size, "picture size WIDTHxHEIGHT in pixels")->capture_default_str();
    command.add_option("--seed", options->seed, "the plant's seed, 0..999")
        ->check(CLI::Range(0, 999))
        ->capture_default_str();
    return [options]() -> int {
        const auto size = ParsePictureSize(options->size);
        if (!size) {
            std::cerr << "coffee-ar season: --size " << Quoted(options->size)
                      << " is not WIDTHxHEIGHT with each side 16..8192 pixels (e.g. 540x1170)\n";
            return kExitBadInput;
        }
        const auto [width, height] = *size;
        static const char* const files[] = {"season-start.png", "season-rain-game.png", "season-sun-game.png",
                                            "season-reward.png"};
        // The four pictures' places are checked before the season is played.
        for (const char* name : files) {
            std::string error;
            if (!options->screens.empty() &&
                !platform::CheckWriteTarget(options->screens + "/" + name, error)) {
                std::cerr << "coffee-ar season: --screens: " << error << "\n";
                return kExitBadInput;
            }
        }
        SeasonAssets assets;
        try {
            assets = LoadSeasonAssets(DefaultAssetsFolder());
        } catch (const ConfigError& error) {
            std::cerr << "coffee-ar season: " << error.what() << "\n";
            return 2;
        }
        const bool drawing = !options->screens.empty();
        backends::HeadlessView view;
        if (drawing && !view.Init({.width = width, .height = height})) {
            std::cerr << "coffee-ar season: " << view.Error() << "\n";
            return 1;
        }
        if (drawing) {
            view.Renderer().Settings().groundCenter = kSeasonTablePosition;
            view.Renderer().Settings().groundRadius = 0.9f;
        }
        platform::ConsoleCapture quiet;
        GameSession session(
            assets, {.seed = options->seed, .screen = {{drawing ? width : 1080, drawing ? height : 2340}}});
        platform::Engine& engine = session.Engine();
        SeasonObjects& objects = session.Season();
        session.Load(kSeasonScene);

        // The pictures are kept until the season is over and then written together: a disk that
        // fills leaves none of them, not the first two.
        std::string failure;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures;
        auto shot = [&](const char* name) {
            if (!drawing || !failure.empty()) return;
            view.RenderNow();
            platform::Image picture;
            view.ReadPicture(picture);
            std::vector<uint8_t> png;
            std::string error;
            if (!platform::EncodePng(picture, png, error)) failure = error;
            pictures.emplace_back(options->screens + "/" + name, std::move(png));
        };
        SeasonPlayer player(engine, objects);
        const bool ok =
            player.PlayWholeSeason([&](SeasonMoment moment) { shot(files[static_cast<int>(moment)]); });
        if (!failure.empty()) {
            std::cerr << "coffee-ar season: " << failure << "\n";
            return 1;
        }
        if (!ok || !objects.reward->Object().ActiveSelf()) {
            std::cerr << "coffee-ar season: the season did not reach its reward screen\n";
            return 1;
        }
        std::vector<platform::FileToWrite> outputs;
        for (const auto& [file, png] : pictures) outputs.push_back({file, &png});
        if (std::string error; !platform::WriteFilesAtomic(outputs, error)) {
            std::cerr << "coffee-ar season: --screens: " << error << "\n";
            return 1;
        }
        std::cout << "{\"rain\":" << objects.rainGame->GetResult()
                  << ",\"sun\":" << objects.sunGame->GetResult() << ",\"grams\":\""
                  << objects.reward->resultGramm->Text() << "\",\"cups\":\""
                  << objects.reward->resultCoffeeCups->Text() << "\"}\n";
        return 0;
    };
}

[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "season",
    .description = "play a whole season headless as a player would; --screens DIR draws its four screens",
    .defaultRank = 0,
    .setup = SetUpSeason,
});

}  // namespace
}  // namespace app
