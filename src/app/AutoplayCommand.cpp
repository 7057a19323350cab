// `coffee-ar autoplay`: the whole game played headless by the autopilot (app/Autopilot.h),
// deterministic, no display needed: a language, the phone moved until a plane is found, the
// plant placed, the season grown, both games played with a strategy, the screenshot shared
// through the reward screen's share button (to a share service that only records it), a walk
// round the grown plant, and a season report (app/SeasonReport.h). Progress goes to standard
// error, one line of JSON with the outcome to standard output.
//
// Nothing is drawn except the screenshot's frame, unless --render draws every frame. Bad
// options, data files or write targets are refused before any frame (exit status 2); a game
// that gets stuck, a drawing context that cannot start or a write that fails is 1.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/CommandOptions.h"
#include "app/Commands.h"
#include "app/GameScene.h"
#include "app/SeasonClock.h"
#include "app/SeasonReport.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "backends/headless/HeadlessView.h"
#include "platform/Camera.h"
#include "platform/Console.h"
#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"

namespace app {
namespace {

struct AutoplayOptions {
    int seed = 7;
    std::string strategy = "perfect";
    std::string scene{kHomeGameScene};
    std::string screenshot;  // a copy of the shared picture; empty: only the cache folder's
    std::string report = "season-report.png";
    std::string size = "1080x2340";
    bool render = false;
};

// Keeps the game's console quiet but its errors, for the message when the run goes wrong.
class ConsoleErrors {
public:
    ConsoleErrors() : restore_(platform::Console::StandardErrorEnabled()) {
        platform::Console::SetStandardErrorEnabled(false);
        token_ = platform::Console::Subscribe([this](platform::LogKind kind, std::string_view text) {
            if (kind == platform::LogKind::Error && errors_.size() < 5) errors_.emplace_back(text);
        });
    }
    ~ConsoleErrors() {
        platform::Console::Unsubscribe(token_);
        platform::Console::SetStandardErrorEnabled(restore_);
    }
    ConsoleErrors(const ConsoleErrors&) = delete;
    ConsoleErrors& operator=(const ConsoleErrors&) = delete;
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    bool restore_;
    int token_ = 0;
    std::vector<std::string> errors_;
};

double Rounded(double value) { return std::round(value * 1e6) / 1e6; }

// A figure of the reward screen: its number, or the label's text if it is not one.
nlohmann::ordered_json Figure(const std::string& text) {
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    return text;
}

int RunAutoplay(const AutoplayOptions& options) {
    const char* const who = "coffee-ar autoplay: ";
    const std::optional<Strategy> strategy = ParseStrategy(options.strategy);
    const auto size = ParsePictureSize(options.size);
    if (!strategy) {
        std::cerr << who << "--strategy " << Quoted(options.strategy) << " is not perfect, good or poor\n";
        return kExitBadInput;
    }
    if (!size) {
        std::cerr << who << "--size " << Quoted(options.size)
                  << " is not WIDTHxHEIGHT with each side 16..8192 pixels (e.g. 1080x2340)\n";
        return kExitBadInput;
    }
    std::string error;
    if (!options.screenshot.empty() && !platform::CheckWriteTarget(options.screenshot, error)) {
        std::cerr << who << "--screenshot: " << error << "\n";
        return kExitBadInput;
    }
    if (!options.screenshot.empty() && options.screenshot == options.report) {
        std::cerr << who << "--screenshot and --report name the same file " << Quoted(options.report) << "\n";
        return kExitBadInput;
    }
    if (!platform::CheckWriteTarget(options.report, error)) {
        std::cerr << who << "--report: " << error << "\n";
        return kExitBadInput;
    }
    SeasonAssets season;
    GameAssets assets;
    try {
        season = LoadSeasonAssets(DefaultAssetsFolder());
        assets = LoadGameAssets(season, DefaultAssetsFolder());
    } catch (const ConfigError& e) {
        std::cerr << who << e.what() << "\n";
        return kExitBadInput;
    }
    SeasonReport report;
    if (!report.LoadFont(error)) {
        std::cerr << who << "the season report cannot be written: " << error << "\n";
        return kExitFailure;
    }
    const auto [width, height] = *size;
    backends::HeadlessView view;
    if (!view.Init({.width = width, .height = height})) {
        std::cerr << who << "cannot draw the screenshot headless: " << view.Error() << "\n";
        return kExitFailure;
    }
    // The room is the camera image: its table and floor are the ground, not the studio's disk.
    view.Renderer().Settings().drawGround = false;

    const auto wallStart = std::chrono::steady_clock::now();
    ConsoleErrors console;
    backends::arsim::SimulatedARWorld world(assets.room);
    platform::SetARProvider(&world);
    bool ok = false;
    std::string failure;
    AutopilotResult result;
    std::vector<SeasonSample> samples;
    {
        SeasonClock clock(options.seed);
        platform::Engine engine;
        platform::Screen::SetSize(width, height);
        platform::InputSystem::Attach(engine);
        GameObjects objects;
        RegisterGameScenes(assets, objects);
        platform::Scenes::Load(options.scene);
        if (options.render) view.Attach(engine);
        // Frames nobody draws still see the screen through the cameras at its size, as the
        // renderer sets them when it draws (touches and AR rays are in screen pixels).
        engine.AddStageHook(platform::Stage::Input, [width, height] {
            for (platform::Camera* camera : platform::Cameras()) {
                camera->pixelWidth = width;
                camera->pixelHeight = height;
            }
        });
        Autopilot pilot(engine, world, objects,
                        {.strategy = *strategy,
                         .inhouse = options.scene == kInhouseGameScene,
                         .progress = [](const std::string& line) { std::cerr << line << "\n"; },
                         .drawFrames =
                             [&](bool draw) {
                                 if (options.render) return;
                                 draw ? view.Attach(engine) : view.Detach();
                             }});
        ok = pilot.Run();
        failure = pilot.Failure();
        if (ok) result = pilot.Result();
        samples = pilot.Samples();
        view.Detach();
    }
    platform::SetARProvider(nullptr);
    if (!ok) {
        std::cerr << who << failure << "\n";
        for (const std::string& line : console.Errors())
            std::cerr << who << "the game said: " << line << "\n";
        return kExitFailure;
    }

    // The shared picture, read back as the share dialog would get it.
    std::vector<uint8_t> png;
    platform::Image screenshot;
    if (!platform::ReadFile(result.sharedFile, png, error) || !platform::DecodePng(png, screenshot, error)) {
        std::cerr << who << "the shared screenshot cannot be read back: " << error << "\n";
        return kExitFailure;
    }
    if (!options.screenshot.empty() && !platform::WriteFileAtomic(options.screenshot, png, error)) {
        std::cerr << who << "--screenshot: " << error << "\n";
        return kExitFailure;
    }
    const std::string strategyName = StrategyName(*strategy);
    platform::Image picture;
    report.Draw(samples,
                {.seed = options.seed,
                 .strategy = strategyName,
                 .scene = options.scene,
                 .rain = result.rain,
                 .sun = result.sun,
                 .overall = result.overall,
                 .stars = result.stars,
                 .grams = result.grams,
                 .cups = result.cups,
                 .rainSweetSpot = season.season.rain.sweetSpot,
                 .sunSweetSpot = season.season.sun.sweetSpot},
                screenshot, picture);
    std::vector<uint8_t> reportPng;
    if (!platform::EncodePng(picture, reportPng, error) ||
        !platform::WriteFileAtomic(options.report, reportPng, error)) {
        std::cerr << who << "--report: " << error << "\n";
        return kExitFailure;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    nlohmann::ordered_json line;
    line["rain"] = Rounded(result.rain);
    line["sun"] = Rounded(result.sun);
    line["overall"] = Rounded(result.overall);
    line["stars"] = result.stars;
    line["rainStars"] = result.rainStars;
    line["sunStars"] = result.sunStars;
    line["grams"] = Figure(result.grams);
    line["cups"] = Figure(result.cups);
    line["frames"] = result.frames;
    line["simulatedSeconds"] = std::round(result.simulatedSeconds * 1000.0) / 1000.0;
    line["wallSeconds"] = std::round(wall * 1000.0) / 1000.0;
    line["seed"] = options.seed;
    line["strategy"] = strategyName;
    line["scene"] = options.scene;
    line["screenshot"] = options.screenshot.empty() ? result.sharedFile : options.screenshot;
    line["report"] = options.report;
    std::cout << line.dump() << "\n";
    return kExitSuccess;
}

CommandRun SetUpAutoplay(CLI::App& command) {
    auto options = std::make_shared<AutoplayOptions>();
    command.add_option("--seed", options->seed, "0..999: the clock's millisecond that picks the plant")
        ->check(CLI::Range(0, 999))
        ->capture_default_str();
    command.add_option("--strategy", options->strategy, "how the games are played: perfect, good or poor")
        ->capture_default_str();
    command
        .add_option("--scene", options->scene, "the game scene: Game (at home) or GameInhouse (marker only)")
        ->check(CLI::IsMember({std::string(kHomeGameScene), std::string(kInhouseGameScene)}))
        ->capture_default_str();
    command.add_option("--screenshot", options->screenshot,
                       "also write the shared screenshot here (PNG; default: only the cache folder's)");
    command.add_option("--report", options->report, "the season report (PNG)")->capture_default_str();
    command.add_option("--size", options->size, "the screen WIDTHxHEIGHT in pixels")->capture_default_str();
    command.add_flag("--render", options->render, "draw every frame (default: only the screenshot's)");
    return [options] { return RunAutoplay(*options); };
}

[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "autoplay",
    .description = "the whole game played headless by the autopilot; prints the harvest as JSON, writes "
                   "the screenshot and a season report",
    .defaultRank = 0,
    .setup = SetUpAutoplay,
});

}  // namespace
}  // namespace app
