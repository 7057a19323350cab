// `coffee-ar play`: the game in a window, in the simulated room. The room is the camera image,
// the phone is moved with the keys and the right mouse button, the left mouse button is the
// finger (touch 0), and the whole game is played as on the phone.
//
// --frames and --screenshot let a script run it for a few frames and keep the last picture.
// --record FILE keeps the session's input (app/play/InputReplay.h); --replay FILE plays one back,
// in the window or --headless, and says whether it ended where the recording did.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/CommandOptions.h"
#include "app/commands/Commands.h"
#include "app/data/ConfigError.h"
#include "app/data/InputRecording.h"
#include "app/play/GameDigest.h"
#include "app/play/GameReplay.h"
#include "app/play/GameSession.h"
#include "app/play/InputReplay.h"
#include "app/play/PhoneControls.h"
#include "app/scenes/GameScene.h"
#include "app/tools/FrameRateOverlay.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/desktop/SdlAudioMixer.h"
#include "backends/render/GlesRenderer.h"
#include "backends/render/OffscreenTarget.h"
#include "backends/services/DesktopAnalytics.h"
#include "backends/services/XdgShareService.h"
#include "backends/services/XdgUrlOpener.h"
#include "platform/Console.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/Screen.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/io/ScreenCapture.h"
#include "platform/services/Analytics.h"
#include "platform/services/Browser.h"
#include "platform/services/Share.h"
#include "platform/ui/Ui.h"

namespace app {

namespace {

// The keys, shown in --help and over the game for its first seconds (H shows it again).
struct KeyHelp {
    const char* keys;
    const char* does;
};
constexpr KeyHelp kKeyHelp[] = {
    {"left mouse", "the finger: tap, hold, drag"},
    {"W / S", "phone forward / back"},
    {"A / D", "phone left / right"},
    {"Q / E", "phone down / up"},
    {"arrow keys", "turn the phone"},
    {"right drag", "turn the phone"},
    {"H", "show or hide these keys"},
    {"F", "show or hide the frame rate"},
    {"Escape", "quit"},
};

// One column of the key help, a line per key.
std::string HelpColumn(bool keys) {
    std::string text;
    for (const KeyHelp& line : kKeyHelp) {
        if (!text.empty()) text += '\n';
        text += keys ? line.keys : line.does;
    }
    return text;
}

std::string HelpFooter() {
    std::string text = "Keys:";
    for (const KeyHelp& line : kKeyHelp)
        text += "\n  " + (std::string(line.keys) + "            ").substr(0, 12) + line.does;
    return text;
}

constexpr float kHelpSeconds = 10.0f;  // the help stays this long the first time

struct PlayOptions {
    std::string scene{kHomeGameScene};
    std::optional<int> seed;       // the clock's millisecond for the plant; none = the real clock
    int frames = 0;                // quit after this many frames; 0 = run until closed
    std::string screenshot;        // PNG of the last frame, written when quitting
    bool screenshotGiven = false;  // --screenshot was on the command line (even as "")
    std::string record;            // --record: the session's input goes here when it ends
    std::string replay;            // --replay: the recording to play back
    bool recordGiven = false;      // --record was on the command line (even as "")
    bool replayGiven = false;      // --replay was on the command line (even as "")
    bool headless = false;         // --headless: the replay without a window
    std::string size;              // --size WIDTHxHEIGHT; empty: the display's usable height, portrait
};

// The key help over the game: a dark panel at the top with the keys, on a canvas above the
// game's own; it lets every touch through.
platform::TextLabel* HelpLabel(platform::Transform& parent, platform::Vector2 position,
                               platform::Vector2 size, const std::string& text) {
    platform::SceneObject* object = platform::CreateObject("Keys", &parent);
    object->AddComponent<platform::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position,
                                                         size);
    auto* label = object->AddComponent<platform::TextLabel>();
    label->fontSize = 38.0f;
    label->alignment = platform::TextAnchor::MiddleLeft;
    label->wrap = false;
    label->richText = false;
    label->raycastTarget = false;
    label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    label->SetText(text);
    return label;
}

platform::SceneObject* BuildHelp() {
    platform::SceneObject* root = platform::CreateObject("PlayHelpCanvas");
    root->AddComponent<platform::RectTransform>();
    root->AddComponent<platform::Canvas>()->sortingOrder = 100;
    platform::SceneObject* panel = platform::CreateObject("PlayHelp", &root->GetTransform());
    panel->AddComponent<platform::RectTransform>()->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                                                        {0.0f, -40.0f}, {960.0f, 440.0f});
    auto* backing = panel->AddComponent<platform::UiImage>();
    backing->SetColor({0.05f, 0.05f, 0.05f, 0.72f});
    backing->raycastTarget = false;
    HelpLabel(panel->GetTransform(), {-190.0f, 0.0f}, {500.0f, 420.0f}, HelpColumn(true));
    HelpLabel(panel->GetTransform(), {170.0f, 0.0f}, {560.0f, 420.0f}, HelpColumn(false));
    return root;
}

// What a run reads before its window opens. Filled in place: the game's assets point at the
// season's.
struct PlayInputs {
    SeasonAssets season;
    GameAssets assets;
    std::optional<Recording> replay;
    std::string scene;
};

// The output files checked, the recording to replay and the assets read. kExitSuccess, or
// kExitBadInput with the reason on standard error.
int ReadPlayInputs(const PlayOptions& options, PlayInputs& inputs) {
    std::string error;
    const auto windowSize = ParsePictureSize(options.size);
    if (!options.size.empty() && !windowSize) {
        std::cerr << "coffee-ar play: --size " << Quoted(options.size)
                  << ": expected WIDTHxHEIGHT, each side 16..8192 pixels (\"450x975\")\n";
        return kExitBadInput;
    }
    if (options.screenshotGiven && !platform::CheckWriteTarget(options.screenshot, error)) {
        std::cerr << "coffee-ar play: --screenshot: " << error << "\n";
        return kExitBadInput;
    }
    if (options.recordGiven && !platform::CheckWriteTarget(options.record, error)) {
        std::cerr << "coffee-ar play: --record: " << error << "\n";
        return kExitBadInput;
    }
    inputs.scene = options.scene;
    try {
        if (options.replayGiven) {
            inputs.replay = ReadRecording(options.replay);
            inputs.scene = ReplayScene(*inputs.replay, options.replay);
        }
        inputs.season = LoadSeasonAssets(DefaultAssetsFolder());
        inputs.assets = LoadGameAssets(inputs.season, DefaultAssetsFolder());
    } catch (const ConfigError& e) {
        std::cerr << "coffee-ar play: " << e.what() << "\n";
        return kExitBadInput;
    }
    return kExitSuccess;
}

// The window and its renderer; false with the reason on standard error. A replay's window has
// the recorded screen's size, so the picture fits what the game lays out.
bool OpenWindow(const PlayOptions& options, const std::optional<Recording>& replay,
                backends::DesktopWindow& window, backends::render::GlesRenderer& renderer) {
    const auto windowSize = ParsePictureSize(options.size);  // checked by ReadPlayInputs
    backends::WindowSettings windowSettings;
    windowSettings.fitDisplay = true;
    if (windowSize) {
        windowSettings.width = windowSize->first;
        windowSettings.height = windowSize->second;
        windowSettings.fitDisplay = false;
    }
    if (replay) {
        windowSettings.fitDisplay = false;
        windowSettings.width = replay->header.screen.width;
        windowSettings.height = replay->header.screen.height;
        windowSettings.resizable = false;
        windowSettings.title += " (replay)";
    }
    if (!window.Init(windowSettings)) {
        std::cerr << "coffee-ar play: " << window.Error() << "\n";
        return false;
    }
    std::string error;
    if (!renderer.Init(error)) {
        std::cerr << "coffee-ar play: " << error << "\n";
        return false;
    }
    // The room is the camera image: its table and floor are the ground, not the studio's disk.
    renderer.Settings().drawGround = false;
    return true;
}

// The desktop's sound and services while the window is open. Without a sound device the game
// runs silent. A replay opens nothing and sends nothing: the quiet services only keep what
// they get. Restore() puts back the services there were before.
class DesktopServices {
public:
    explicit DesktopServices(bool quiet) {
        if (audio_.Init()) {
            audioInstalled_.emplace(audio_);
        } else {
            platform::Console::LogWarning("coffee-ar play: " + audio_.Error() + "; the game runs silent");
        }
        previousSink_ = platform::Analytics::SetSink(
            quiet ? static_cast<platform::AnalyticsSink*>(&quietAnalytics_) : &analytics_);
        previousOpener_ = platform::Browser::SetOpener(
            quiet ? static_cast<platform::UrlOpener*>(&quietBrowser_) : &browser_);
        previousShare_ = platform::ShareRequest::SetService(
            quiet ? static_cast<platform::ShareService*>(&quietShare_) : &share_);
    }
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;
    void Restore() {
        platform::ShareRequest::SetService(previousShare_);
        platform::Browser::SetOpener(previousOpener_);
        platform::Analytics::SetSink(previousSink_);
    }

private:
    backends::SdlAudioMixer audio_;
    std::optional<platform::ScopedAudioMixer> audioInstalled_;
    backends::DesktopAnalytics analytics_;
    backends::XdgUrlOpener browser_;
    backends::XdgShareService share_;
    platform::RecordingAnalyticsSink quietAnalytics_;
    platform::RecordingUrlOpener quietBrowser_;
    platform::RecordingShareService quietShare_;
    platform::AnalyticsSink* previousSink_ = nullptr;
    platform::UrlOpener* previousOpener_ = nullptr;
    platform::ShareService* previousShare_ = nullptr;
};

// The key help over the game: shown for a while at the start, H shows or hides it. Held by
// reference: a restart reloads the scene, and the help goes with it.
class HelpOverlay {
public:
    void Update(backends::DesktopWindow& window, bool live, float seconds) {
        if (live && window.WasKeyPressed("H")) {
            if (!help_) {
                help_ = BuildHelp();  // a restart took the last one away with its scene
                seconds_ = kHelpSeconds;
            } else {
                seconds_ = help_->ActiveSelf() ? 0.0f : kHelpSeconds;
            }
        }
        if (help_) {
            seconds_ = std::max(0.0f, seconds_ - seconds);
            help_->SetActive(seconds_ > 0.0f);
        }
    }

private:
    platform::Ref<platform::SceneObject> help_ = BuildHelp();
    float seconds_ = kHelpSeconds;
};

// The frame's step and the phone: the recorded ones when replaying (of the live keys and mouse
// only Escape counts), else the window's keys and right-button drag move the phone, and the
// recorder keeps the frame.
float FrameInput(backends::DesktopWindow& window, float seconds, std::optional<InputPlayer>& player,
                 std::optional<InputRecorder>& recorder, backends::arsim::SimulatedARWorld& world) {
    if (player) {
        const RecordedFrame& recorded = player->BeginFrame();
        if (recorded.phone) SetPhone(world, *recorded.phone);
        return recorded.seconds;
    }
    const backends::MouseState& mouse = window.Mouse();
    ControlPhone({.keyDown = [&](const char* key) { return window.IsKeyDown(key); },
                  .dragging = mouse.right,
                  .dragX = mouse.deltaX,
                  .dragY = mouse.deltaY},
                 world, seconds);
    if (recorder) recorder->BeginFrame(seconds, PhoneOf(world));
    return seconds;
}

bool WriteScreenshot(const std::string& file) {
    std::string error;
    platform::Image picture;
    std::vector<uint8_t> png;
    if (!platform::ScreenCapture::Capture(picture, error) || !platform::EncodePng(picture, png, error) ||
        !platform::WriteFileAtomic(file, png, error)) {
        std::cerr << "coffee-ar play: screenshot: " << error << "\n";
        return false;
    }
    return true;
}

// The recording written and the replay's verdict, folded into the run's status.
int EndOfPlay(const PlayOptions& options, const PlayInputs& inputs, std::optional<InputRecorder>& recorder,
              const std::optional<InputPlayer>& player, GameSession& session, int status) {
    std::string error;
    if (recorder) {
        const GameEndState end = DigestGame(session.Objects(), session.World());
        if (WriteRecording(options.record, recorder->Finish(end.digest), error)) {
            PrintEndState("recorded", options.record, end);
        } else {
            std::cerr << "coffee-ar play: --record: " << error << "\n";
            status = kExitFailure;
        }
    }
    if (player) {
        const int verdict = ReplayVerdict("coffee-ar play", options.replay, *inputs.replay,
                                          DigestGame(session.Objects(), session.World()), player->Done());
        if (status == kExitSuccess) status = verdict;
    }
    return status;
}

// The game in the window until it closes, --frames run out or the replay ends.
int PlayInWindow(const PlayOptions& options, const PlayInputs& inputs, backends::DesktopWindow& window,
                 backends::render::GlesRenderer& renderer) {
    GameSession session(inputs.assets, {.seed = options.seed});  // the left mouse button is touch 0
    backends::arsim::SimulatedARWorld& world = session.World();
    platform::Engine& engine = session.Engine();
    // The renderer lays the interface out for the size it draws: a recorded or replayed run
    // draws at the screen size of its frame (the window's as the frame began, or the
    // recording's), so the drawing never lays out for a size the recording does not have.
    const bool exact = inputs.replay || options.recordGiven;
    auto renderWidth = [&] { return exact ? platform::Screen::Width() : window.DrawableWidth(); };
    auto renderHeight = [&] { return exact ? platform::Screen::Height() : window.DrawableHeight(); };
    if (options.recordGiven) platform::Screen::SetSize(window.DrawableWidth(), window.DrawableHeight());
    // Both stand in for the clock and watch the input from before the scene loads on.
    std::optional<InputRecorder> recorder;
    if (options.recordGiven) {
        RecordingHeader header;
        header.scene = inputs.scene;
        header.seed = options.seed;
        recorder.emplace(std::move(header), PhoneOf(world));
    }
    std::optional<InputPlayer> player;
    if (inputs.replay) {
        player.emplace(*inputs.replay);
        if (player->StartPhone()) SetPhone(world, *player->StartPhone());
    }
    session.Load(inputs.scene);
    HelpOverlay help;
    FrameRateOverlay frameRate;
    engine.AddStageHook(platform::Stage::Render, [&] { renderer.Render(renderWidth(), renderHeight()); });
    platform::ScreenCapture::SetFrameSource([&](platform::Image& image, std::string&) {
        image.width = renderWidth();
        image.height = renderHeight();
        backends::render::ReadBoundFramebufferRgb(image.width, image.height, image.rgb);
        return true;
    });
    int status = kExitSuccess;
    for (int frame = 1; (!player || !player->Done()) && window.ProcessEvents(); ++frame) {
        float seconds = window.PaceFrame(platform::Time::TargetFrameRate());
        frameRate.BeginFrame(seconds);  // the real frame time, also when replaying
        if (window.WasKeyPressed("F")) frameRate.Toggle();
        seconds = FrameInput(window, seconds, player, recorder, world);
        help.Update(window, !player, seconds);
        engine.Step(seconds);
        const bool last = options.frames > 0 && frame >= options.frames;
        if (last && !options.screenshot.empty() && !WriteScreenshot(options.screenshot))
            status = kExitFailure;
        window.Present();
        frameRate.EndFrame();
        if (last) break;
    }
    platform::ScreenCapture::SetFrameSource({});
    return EndOfPlay(options, inputs, recorder, player, session, status);
}

int RunPlay(const PlayOptions& options) {
    PlayInputs inputs;
    if (const int status = ReadPlayInputs(options, inputs); status != kExitSuccess) return status;
    if (inputs.replay && options.headless) {
        const GameEndState end = ReplayHeadless(*inputs.replay, inputs.assets, [](const std::string& line) {
            platform::WriteStandardErrorLine(line);
        });
        return ReplayVerdict("coffee-ar play", options.replay, *inputs.replay, end, true);
    }
    backends::DesktopWindow window;
    backends::render::GlesRenderer renderer;
    if (!OpenWindow(options, inputs.replay, window, renderer)) return kExitFailure;
    DesktopServices services(inputs.replay.has_value());
    const int status = PlayInWindow(options, inputs, window, renderer);
    services.Restore();
    renderer.Shutdown();
    return status;
}

CommandRun SetUpPlay(CLI::App& command) {
    auto options = std::make_shared<PlayOptions>();
    command.footer(HelpFooter());
    CLI::Option* scene =
        command
            .add_option("--scene", options->scene,
                        "the game scene: Game (at home), GameInhouse (marker only) or GameTap (tap to place)")
            ->check(CLI::IsMember(
                {std::string(kHomeGameScene), std::string(kInhouseGameScene), std::string(kTapGameScene)}))
            ->capture_default_str();
    CLI::Option* seed =
        command.add_option("--seed", options->seed, "0..999: the clock's millisecond that picks the plant")
            ->check(CLI::Range(0, 999));
    CLI::Option* frames = command
                              .add_option("--frames", options->frames,
                                          "quit after this many frames (0: run until the window closes)")
                              ->check(CLI::Range(0, 100000000));
    CLI::Option* screenshot =
        command
            .add_option("--screenshot", options->screenshot,
                        "write a PNG of the last frame (needs --frames N, N > 0; a new or regular file)")
            ->needs(frames);
    CLI::Option* record = command.add_option(
        "--record", options->record,
        "keep the session's input in FILE when it ends, to replay it (a new or regular file)");
    CLI::Option* replay =
        command
            .add_option(
                "--replay", options->replay,
                "play a recorded session back and check it ends in the recorded state (exit 1 if not)")
            ->excludes(record)
            ->excludes(scene)
            ->excludes(seed)
            ->excludes(frames)
            ->excludes(screenshot);
    command.add_flag("--headless", options->headless, "with --replay: play it back without a window")
        ->needs(replay);
    command
        .add_option("--size", options->size,
                    "the window WIDTHxHEIGHT in pixels (default: portrait, as high as the display allows)")
        ->excludes(replay);
    return [options, &command] {
        options->screenshotGiven = command.count("--screenshot") > 0;
        options->recordGiven = command.count("--record") > 0;
        options->replayGiven = command.count("--replay") > 0;
        if (options->screenshotGiven && options->frames == 0) {
            std::cerr << "coffee-ar play: --screenshot needs --frames N with N > 0 (the frame to keep)\n";
            return kExitBadInput;
        }
        return RunPlay(*options);
    };
}

[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "play",
    .description = "the game in a window in the simulated room: keys move the phone, the mouse is the finger",
    .defaultRank = 0,
    .setup = SetUpPlay,
});

}  // namespace

}  // namespace app
