// `coffee-ar autoplay`: the whole game played headless by the autopilot (app/play/Autopilot.h),
// deterministic, no display needed: a language, the phone moved until a plane is found, the
// plant placed, the season grown, both games played with a strategy, the screenshot shared
// through the reward screen's share button (to a share service that only records it), a walk
// round the grown plant, and a season report (app/play/SeasonReport.h). Progress goes to standard
// error, one line of JSON with the outcome to standard output.
//
// Nothing is drawn except the screenshot's frame, unless --render draws every frame; the frames
// nobody draws run as drawn ones do (app::StandInForDrawing), so both play the same game. In the
// browser's page the game runs between the browser's animation frames and the latest frame is
// drawn on the canvas at each (RunOnPage below), so a viewer watches the season in fast-forward.
// --record FILE keeps the run's input (app/play/InputReplay.h) for `--replay FILE`, which plays a
// recording (of autoplay or of play) back headless and says whether it ended where the
// recording did. Bad options, data files, recordings or write targets are refused before any
// frame (exit status 2); a game that gets stuck, a drawing context that cannot start, a write
// that fails or a replay that ends elsewhere is 1.

#include <sys/statvfs.h>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/commands/CommandOptions.h"
#include "app/commands/Commands.h"
#include "app/data/InputRecording.h"
#include "app/play/Autopilot.h"
#include "app/play/GameDigest.h"
#include "app/play/GameReplay.h"
#include "app/play/GameSession.h"
#include "app/play/InputReplay.h"
#include "app/play/SeasonReport.h"
#include "app/scenes/GameScene.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "backends/headless/HeadlessView.h"
#include "diagnostics/StandardOutput.h"
#include "platform/Console.h"
#include "platform/Engine.h"
#include "platform/Time.h"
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
    std::string record;        // --record: the run's input goes here when it ends
    std::string replay;        // --replay: the recording to play back instead of a run
    bool recordGiven = false;  // --record was on the command line (even as "")
    bool replayGiven = false;  // --replay was on the command line (even as "")
};

// Keeps the game's first errors for the message when the run goes wrong. The terminal shows
// what the command line's console level lets through (warnings and errors, all with --verbose).
class ConsoleErrors {
public:
    ConsoleErrors() {
        token_ = platform::Console::Subscribe([this](platform::LogKind kind, std::string_view text) {
            if (kind == platform::LogKind::Error && errors_.size() < 5) errors_.emplace_back(text);
        });
    }
    ~ConsoleErrors() { platform::Console::Unsubscribe(token_); }
    ConsoleErrors(const ConsoleErrors&) = delete;
    ConsoleErrors& operator=(const ConsoleErrors&) = delete;
    const std::vector<std::string>& Errors() const { return errors_; }

private:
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

// `--replay FILE`: the recording played back headless, its verdict on standard output.
int RunReplay(const std::string& file) {
    const char* const who = "coffee-ar autoplay";
    Recording recording;
    SeasonAssets season;  // the game's assets refer to it
    GameAssets assets;
    try {
        recording = ReadRecording(file);
        ReplayScene(recording, file);
        season = LoadSeasonAssets(DefaultAssetsFolder());
        assets = LoadGameAssets(season, DefaultAssetsFolder());
    } catch (const ConfigError& e) {
        std::cerr << who << ": " << e.what() << "\n";
        return kExitBadInput;
    }
    GameEndState end;
    {
        ConsoleErrors console;
        end = ReplayHeadless(recording, assets,
                             [](const std::string& line) { platform::WriteStandardErrorLine(line); });
    }
    return ReplayVerdict(who, file, recording, end, true);
}

// The output files checked before anything is played: each writable, no two the same.
// kExitSuccess, or kExitBadInput with the reason on standard error.
int CheckOutputFiles(const AutoplayOptions& options, const char* who) {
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
    if (options.recordGiven) {
        if (!platform::CheckWriteTarget(options.record, error)) {
            std::cerr << who << "--record: " << error << "\n";
            return kExitBadInput;
        }
        if (options.record == options.report || options.record == options.screenshot) {
            std::cerr << who << "--record names the same file as --"
                      << (options.record == options.report ? "report" : "screenshot") << " "
                      << Quoted(options.record) << "\n";
            return kExitBadInput;
        }
    }
    return kExitSuccess;
}

// What one game played by the autopilot leaves.
struct AutopilotRun {
    std::string strategy;  // its name
    bool ok = false;
    std::string failure;
    AutopilotResult result;
    std::vector<SeasonSample> samples;
    std::optional<Recording> recording;
};

// The whole game played by the autopilot, drawn into `view` every frame (--render) or only
// for the screenshot the share button asks for; recorded with --record. Advance() steps it a
// frame at a time; Finish() once it has ended.
class AutopilotGame {
public:
    AutopilotGame(const AutoplayOptions& options, Strategy strategy, const GameAssets& assets,
                  backends::HeadlessView& view, int width, int height)
        : session_(assets, {.seed = options.seed, .screen = {{width, height}}, .standInForDrawing = true}),
          view_(view) {
        run_.strategy = StrategyName(strategy);
        backends::arsim::SimulatedARWorld& world = session_.World();
        platform::Engine& engine = session_.Engine();
        // The recorder watches from before the scene loads, as a replay plays from there.
        if (options.recordGiven)
            recorder_.emplace(RecordingHeader{.command = "autoplay",
                                              .scene = options.scene,
                                              .seed = options.seed,
                                              .strategy = StrategyName(strategy)},
                              PhoneOf(world));
        session_.Load(options.scene);
        // Drawn every frame, or only when the share button asks for the picture.
        if (options.render) {
            view.Attach(engine);
        } else {
            pictures_.emplace(&view);
        }
        pilot_.emplace(engine, world, session_.Objects(),
                       AutopilotSettings{.strategy = strategy,
                                         .inhouse = options.scene == kInhouseGameScene,
                                         .progress = [](const std::string& line) {
                                             platform::WriteStandardErrorLine(line);
                                         }});
        if (recorder_)
            pilot_->beforeFrame = [this](int64_t) {
                recorder_->BeginFrame(platform::Time::TargetFrameStep(), PhoneOf(session_.World()));
            };
        pilot_->Start();
    }
    AutopilotGame(const AutopilotGame&) = delete;
    AutopilotGame& operator=(const AutopilotGame&) = delete;

    // One frame (true), or the end of the game (false).
    bool Advance() { return pilot_->Advance(); }
    bool WalkedRound() const { return pilot_->WalkedRound(); }
    // What the ended game leaves; once.
    AutopilotRun Finish() {
        run_.ok = pilot_->Succeeded();
        run_.failure = pilot_->Failure();
        if (run_.ok) run_.result = pilot_->Result();
        run_.samples = pilot_->Samples();
        if (recorder_)
            run_.recording = recorder_->Finish(DigestGame(session_.Objects(), session_.World()).digest);
        view_.Detach();
        return std::move(run_);
    }
    platform::Engine& Engine() { return session_.Engine(); }
    AutopilotPhase Phase() const { return pilot_->Phase(); }

private:
    AutopilotRun run_;
    GameSession session_;
    backends::HeadlessView& view_;
    std::optional<InputRecorder> recorder_;
    std::optional<PicturesOnRequest> pictures_;
    std::optional<Autopilot> pilot_;
};

// The shared screenshot (as this run shared it: the file of that name in the cache folder may
// hold another copy's picture by now), the season report and the recording, written together
// or not at all. kExitSuccess, or kExitFailure with the reason on standard error.
int WriteAutoplayFiles(const AutoplayOptions& options, const AutopilotRun& run, SeasonReport& report,
                       const SeasonAssets& season, const char* who) {
    std::string error;
    const std::vector<uint8_t>& png = run.result.sharedPng;
    platform::Image screenshot;
    if (png.empty() || !platform::DecodePng(png, screenshot, error)) {
        std::cerr << who << "the shared screenshot cannot be read back: "
                  << (png.empty() ? std::string("nothing was shared") : error) << "\n";
        return kExitFailure;
    }
    const AutopilotResult& result = run.result;
    platform::Image picture;
    report.Draw(run.samples,
                {.seed = options.seed,
                 .strategy = run.strategy,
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
    if (!platform::EncodePng(picture, reportPng, error)) {
        std::cerr << who << "--report: " << error << "\n";
        return kExitFailure;
    }
    std::vector<uint8_t> recordText;
    if (run.recording) {
        const std::string text = FormatRecording(*run.recording);
        recordText.assign(text.begin(), text.end());
    }
    std::vector<platform::FileToWrite> outputs{{options.report, &reportPng}};
    if (!options.screenshot.empty()) outputs.push_back({options.screenshot, &png});
    if (run.recording) outputs.push_back({options.record, &recordText});
    if (!platform::WriteFilesAtomic(outputs, error)) {
        std::cerr << who << "the run's files were not written: " << error << "\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

// The run's summary, one JSON line on standard output, through the log's safe writer; the
// result is the run's point, so one that cannot be written (a full disk, a closed pipe) fails
// the run. kExitSuccess, or kExitFailure with the reason on standard error.
int PrintAutoplayLine(const AutoplayOptions& options, const AutopilotRun& run, double wall) {
    const AutopilotResult& result = run.result;
    nlohmann::ordered_json line;
    line["rain"] = Rounded(result.rain);
    line["sun"] = Rounded(result.sun);
    line["overall"] = Rounded(result.overall);
    line["stars"] = result.stars;
    line["rainStars"] = result.rainStars;
    line["sunStars"] = result.sunStars;
    line["grams"] = Figure(result.grams);
    line["cups"] = Figure(result.cups);
    line["verdict"] = result.verdict;
    line["frames"] = result.frames;
    line["simulatedSeconds"] = std::round(result.simulatedSeconds * 1000.0) / 1000.0;
    line["wallSeconds"] = std::round(wall * 1000.0) / 1000.0;
    line["seed"] = options.seed;
    line["strategy"] = run.strategy;
    line["scene"] = options.scene;
    line["screenshot"] = options.screenshot.empty() ? result.sharedFile : options.screenshot;
    line["report"] = options.report;
    if (run.recording) {
        line["record"] = options.record;
        line["digest"] = DigestText(run.recording->digest);
    }
    if (const std::error_code lost = Quarnwell::DebugUtils::WriteToStandardOutput(line.dump())) {
        std::cerr << "coffee-ar autoplay: the result could not be written to standard output ("
                  << lost.message() << ")\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

// Everything an autoplay keeps from its checks to its files: the game's data, the report's
// font and the view that draws the screenshot.
struct AutoplaySetup {
    AutoplayOptions options;
    Strategy strategy = Strategy::Perfect;
    int width = 0, height = 0;
    SeasonAssets season;  // the game's assets refer to it
    GameAssets assets;
    SeasonReport report;
    backends::HeadlessView view;
    std::chrono::steady_clock::time_point wallStart;
    std::optional<ConsoleErrors> console;
};

// The options, data files, write targets and drawing checked, in this order, before any
// frame: kExitSuccess with `setup` ready, or the status with the reason on standard error.
int SetUpAutoplayRun(const AutoplayOptions& options, AutoplaySetup& setup) {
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
    if (const int status = CheckOutputFiles(options, who); status != kExitSuccess) return status;
    setup.options = options;
    setup.strategy = *strategy;
    try {
        setup.season = LoadSeasonAssets(DefaultAssetsFolder());
        setup.assets = LoadGameAssets(setup.season, DefaultAssetsFolder());
    } catch (const ConfigError& e) {
        std::cerr << who << e.what() << "\n";
        return kExitBadInput;
    }
    std::string error;
    // The share button saves the picture in the cache folder: one that cannot take it is
    // said now, in one line, not after the whole game.
    std::filesystem::path cache;
    if (!platform::CacheDirectory(cache, error)) {
        std::cerr << who << "the screenshot cannot be shared: " << error << "\n";
        return kExitFailure;
    }
    // A PNG of the screen is never larger than its pixels and a little more.
    const auto [shotWidth, shotHeight] = *size;
    const uint64_t shotBytes = uint64_t{4} * shotWidth * shotHeight + (uint64_t{1} << 20);
    if (struct statvfs disk{}; ::statvfs(cache.c_str(), &disk) == 0 &&
                               static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize < shotBytes) {
        std::cerr << who << "the screenshot cannot be shared: the disk of the cache folder '"
                  << cache.string() << "' has " << static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize / 1024
                  << " KiB free, the picture may need " << shotBytes / 1024 << " KiB\n";
        return kExitFailure;
    }
    if (!setup.report.LoadFont(error)) {
        std::cerr << who << "the season report cannot be written: " << error << "\n";
        return kExitFailure;
    }
    std::tie(setup.width, setup.height) = *size;
    if (!setup.view.Init({.width = setup.width, .height = setup.height})) {
        std::cerr << who << "cannot draw the screenshot headless: " << setup.view.Error() << "\n";
        return kExitFailure;
    }
    // The room is the camera image: its table and floor are the ground, not the studio's disk.
    setup.view.Renderer().Settings().drawGround = false;
    return kExitSuccess;
}

// The game begun: its wall clock and the console's errors from here on.
std::unique_ptr<AutopilotGame> BeginAutopilot(AutoplaySetup& setup) {
    setup.wallStart = std::chrono::steady_clock::now();
    setup.console.emplace();
    return std::make_unique<AutopilotGame>(setup.options, setup.strategy, setup.assets, setup.view,
                                           setup.width, setup.height);
}

// The ended game's failure, or its files and its line.
int EndAutoplay(AutoplaySetup& setup, const AutopilotRun& run) {
    const char* const who = "coffee-ar autoplay: ";
    if (!run.ok) {
        std::cerr << who << run.failure << "\n";
        for (const std::string& line : setup.console->Errors())
            std::cerr << who << "the game said: " << line << "\n";
        return kExitFailure;
    }
    if (const int status = WriteAutoplayFiles(setup.options, run, setup.report, setup.season, who);
        status != kExitSuccess)
        return status;
    return PrintAutoplayLine(
        setup.options, run,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - setup.wallStart).count());
}

#ifdef __EMSCRIPTEN__
// In the page the game steps as fast as it can and the canvas shows the latest frame at the
// browser's frame rate: between the browser's animation frames the autopilot runs frames in
// slices of time (tasks one after another, the page free in between), and on each animation
// frame it runs one frame more, drawn at its Render stage as --render draws each. The frame the
// walk round the grown plant ends on is drawn too, and the canvas stays on it: the page ends
// showing the explored plant (the game goes on to the reward screen, unseen, for its digest),
// its report beside it.
constexpr double kPageSliceMs = 8.0;  // frames stepped in one task between animation frames

struct PageAutoplay {
    std::unique_ptr<AutoplaySetup> setup;
    std::unique_ptr<AutopilotGame> game;
    bool drawNext = false;    // the frame being stepped is drawn at its Render stage
    bool ended = false;       // the game has ended (in an animation frame, or in a slice)
    bool walkDrawn = false;   // the walk's last frame is on the canvas, which now stays as it is
    int drawn = 0;            // frames drawn on the canvas
    std::string phasesDrawn;  // the phases frames were drawn in, in order ("growing,rain game,...")
};

// The scene as it stands onto the page's canvas (sized to the screen), by the view's renderer.
void DrawOnPage(PageAutoplay& page) {
    backends::HeadlessView& view = page.setup->view;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    view.Renderer().Render(view.Width(), view.Height());
    ++page.drawn;
    if (page.game) {
        const std::string phase = PhaseName(page.game->Phase());
        if (page.phasesDrawn.empty() || !page.phasesDrawn.ends_with(phase))
            page.phasesDrawn += (page.phasesDrawn.empty() ? "" : ",") + phase;
    }
}

// The game's line and files, and the command's end with its status.
void EndOnPage(PageAutoplay& page) {
    emscripten_cancel_main_loop();
    const AutopilotRun run = page.game->Finish();
    if (!page.walkDrawn) DrawOnPage(page);  // a run that never walked ends as it stands
    page.game.reset();
    EM_ASM(
        {
            window.coffeeFramesDrawn = $0;
            window.coffeePhasesDrawn = UTF8ToString($1);
        },
        page.drawn, page.phasesDrawn.c_str());
    platform::WriteStandardErrorLine("autoplay: " + std::to_string(run.result.frames) + " frames played, " +
                                     std::to_string(page.drawn) + " of them drawn on the page (" +
                                     page.phasesDrawn + ")");
    // The page keeps the canvas as drawn, and the setup with it: the command ends here.
    emscripten_force_exit(EndAutoplay(*page.setup, run));
}

// One frame of the game; the walk's last frame, as it stands, once it is reached.
void AdvanceOnPage(PageAutoplay& page) {
    page.ended = !page.game->Advance();
    if (!page.walkDrawn && page.game->WalkedRound()) {
        DrawOnPage(page);
        page.walkDrawn = true;
    }
}

EM_BOOL PageAnimationFrame(double, void* data) {
    PageAutoplay& page = *static_cast<PageAutoplay*>(data);
    if (page.ended) return EM_FALSE;
    page.drawNext = !page.walkDrawn;
    AdvanceOnPage(page);
    page.drawNext = false;
    return page.ended ? EM_FALSE : EM_TRUE;  // the next slice ends the command
}

void PageSlice(void* data) {
    PageAutoplay& page = *static_cast<PageAutoplay*>(data);
    const double start = emscripten_get_now();
    while (!page.ended && emscripten_get_now() - start < kPageSliceMs) AdvanceOnPage(page);
    if (page.ended) EndOnPage(page);
}

// Never returns: the browser's tasks and animation frames run the game from here on.
int RunOnPage(std::unique_ptr<AutoplaySetup> setup) {
    auto page = std::make_unique<PageAutoplay>();
    emscripten_set_canvas_element_size("#canvas", setup->width, setup->height);
    page->setup = std::move(setup);
    page->game = BeginAutopilot(*page->setup);
    PageAutoplay& p = *page;
    p.game->Engine().AddStageHook(platform::Stage::Render, [&p] {
        if (p.drawNext) DrawOnPage(p);
    });
    emscripten_request_animation_frame_loop(PageAnimationFrame, &p);
    // The slices run as tasks one after another (not on animation frames), the page's own
    // events and its animation frames between them.
    emscripten_set_main_loop_arg(PageSlice, page.release(), 0, 0);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    emscripten_exit_with_live_runtime();
    return kExitSuccess;
}
#endif

int RunAutoplay(const AutoplayOptions& options) {
    if (options.replayGiven) return RunReplay(options.replay);
    auto setup = std::make_unique<AutoplaySetup>();
    if (const int status = SetUpAutoplayRun(options, *setup); status != kExitSuccess) return status;
#ifdef __EMSCRIPTEN__
    return RunOnPage(std::move(setup));
#else
    AutopilotRun run;
    {
        const std::unique_ptr<AutopilotGame> game = BeginAutopilot(*setup);
        while (game->Advance()) {}
        run = game->Finish();
    }
    return EndAutoplay(*setup, run);
#endif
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
    CLI::Option* render =
        command.add_flag("--render", options->render, "draw every frame (default: only the screenshot's)");
    CLI::Option* record = command.add_option(
        "--record", options->record, "keep the run's input in FILE, to replay it (a new or regular file)");
    CLI::Option* replay =
        command
            .add_option("--replay", options->replay,
                        "play a recorded session (autoplay's or play's) back headless and check it ends in "
                        "the recorded state (exit 1 if not)")
            ->excludes(record)
            ->excludes(render);
    for (const char* name : {"--seed", "--strategy", "--scene", "--screenshot", "--report", "--size"})
        replay->excludes(command.get_option(name));
    return [options, &command] {
        options->recordGiven = command.count("--record") > 0;
        options->replayGiven = command.count("--replay") > 0;
        if (command.count("--screenshot") > 0 && options->screenshot.empty()) {
            std::cerr << "coffee-ar autoplay: --screenshot: no file name given to write\n";
            return kExitBadInput;
        }
        if (options->replayGiven && options->replay.empty()) {
            std::cerr << "coffee-ar autoplay: --replay needs the recording's file\n";
            return kExitBadInput;
        }
        return RunAutoplay(*options);
    };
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
