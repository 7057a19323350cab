// `coffee-ar view`: the plant on its own in a window, growing live.
//
//   hold G or Space   grow (four plant steps per frame: a season in a minute)
//   R                 reset the plant (a new seed from the clock)
//   P                 show or hide the three trunk paths as debug lines
//   left drag         orbit the camera around the plant; wheel: closer / further
//   Escape            quit
//
// --frames and --screenshot let a script run it for a few frames and keep the last picture;
// --autogrow grows without a key held.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/commands/CommandOptions.h"
#include "app/commands/Commands.h"
#include "app/data/TreeConfigLoader.h"
#include "app/scenes/PlantScene.h"
#include "app/scenes/PlantStudio.h"
#include "app/scenes/SeasonClock.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/desktop/SdlAudioMixer.h"
#include "backends/render/GlesRenderer.h"
#include "backends/render/OffscreenTarget.h"
#include "backends/services/DesktopAnalytics.h"
#include "backends/services/XdgUrlOpener.h"
#include "plant/CatmullRom.h"
#include "plant/CoffeeTrunk.h"
#include "platform/Console.h"
#include "platform/DebugLines.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/InputSystem.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/io/ScreenCapture.h"
#include "platform/math/MathF.h"
#include "platform/services/Analytics.h"
#include "platform/services/Browser.h"

namespace app {

namespace {

struct ViewOptions {
    SeasonOptions season;          // configuration, seed, fruit factor, quality
    int frames = 0;                // quit after this many frames; 0 = run until closed
    std::string screenshot;        // PNG of the last frame, written when quitting
    bool screenshotGiven = false;  // --screenshot was on the command line (even as "")
    bool autogrow = false;         // grow without a key held
    bool showPaths = false;        // start with the trunk paths shown (P toggles)
    int stepsPerFrame = 4;         // plant steps per frame while growing
};

// The camera circles the plant's middle; the mouse turns and the wheel moves it.
struct Orbit {
    float yaw = 0.0f;       // degrees around the up axis; 0 = in front, looking along +z
    float pitch = 18.43f;   // degrees above the horizon: the (0, 1, 3) direction of the studio
    float distance = 2.2f;  // metres from the focus
    platform::Vector3 focus{0.0f, 0.45f, 0.0f};

    void Apply(platform::Camera& camera) const {
        const float y = yaw * platform::Deg2Rad, p = pitch * platform::Deg2Rad;
        const platform::Vector3 offset{platform::Sin(y) * platform::Cos(p), platform::Sin(p),
                                       -platform::Cos(y) * platform::Cos(p)};
        camera.GetTransform().SetPosition(focus + offset * distance);
        camera.GetTransform().LookAt(focus);
    }
};

// Draws the trunks' growth paths over the picture while switched on.
class PathOverlay : public platform::ComponentOf<PathOverlay> {
public:
    void OnAfterFrame() override {
        if (!show || !plant) return;
        for (const auto& trunk : plant->Trunks()) {
            if (!trunk || !trunk->spline) continue;
            // The path is in the trunk's own space; the lines are drawn in the world's.
            const platform::Transform& space = trunk->GetTransform();
            Quarnwell::Orvanta::CatmullRom::SetDebugLineSink(
                [&space](platform::Vector3 from, platform::Vector3 to, platform::Color color) {
                    platform::DebugLines::Add(space.TransformPoint(from), space.TransformPoint(to), color);
                });
            trunk->spline->DrawSpline(platform::Color{1.0f, 0.85f, 0.1f, 1.0f});
        }
        Quarnwell::Orvanta::CatmullRom::SetDebugLineSink({});
    }
    platform::Ref<Quarnwell::Orvanta::CoffeePlant> plant{"plant"};  // set by the view
    bool show = false;                                              // toggled by the P key
};

int RunView(const ViewOptions& options) {
    std::string error;
    if (options.screenshotGiven) {
        if (!platform::CheckWriteTarget(options.screenshot, error)) {
            std::cerr << "coffee-ar view: --screenshot: " << error << "\n";
            return kExitBadInput;
        }
    }
    LoadedTreeConfig loaded;
    try {
        loaded = LoadSeasonConfig(options.season);
    } catch (const ConfigError& e) {
        std::cerr << "coffee-ar view: " << e.what() << "\n";
        return kExitBadInput;
    }
    backends::DesktopWindow window;
    if (!window.Init()) {
        std::cerr << "coffee-ar view: " << window.Error() << "\n";
        return kExitFailure;
    }
    backends::render::GlesRenderer renderer;
    if (!renderer.Init(error)) {
        std::cerr << "coffee-ar view: " << error << "\n";
        return kExitFailure;
    }

    // The desktop's sound and services while the window is open. Without a sound device the
    // game runs silent.
    backends::SdlAudioMixer audio;
    std::optional<platform::ScopedAudioMixer> audioInstalled;
    if (audio.Init()) {
        audioInstalled.emplace(audio);
    } else {
        platform::Console::LogWarning("coffee-ar view: " + audio.Error() + "; the game runs silent");
    }
    backends::DesktopAnalytics analytics;
    backends::XdgUrlOpener browser;
    platform::AnalyticsSink* previousSink = platform::Analytics::SetSink(&analytics);
    platform::UrlOpener* previousOpener = platform::Browser::SetOpener(&browser);

    SeasonClock clock(options.season.seed);
    platform::Engine engine;
    platform::InputSystem::Attach(engine);  // the mouse is touch 0
    PlantScene scene(loaded, options.season);
    scene.Driver().SetEnabled(false);  // the keys grow the plant here, not the season driver
    Studio studio = MakeStudio();
    auto* overlay = platform::CreateObject("Path overlay")->AddComponent<PathOverlay>();
    overlay->plant = &scene.Plant();
    overlay->show = options.showPaths;
    Orbit orbit;
    orbit.Apply(*studio.camera);

    engine.AddStageHook(platform::Stage::Render,
                        [&] { renderer.Render(window.DrawableWidth(), window.DrawableHeight()); });
    platform::ScreenCapture::SetFrameSource([&](platform::Image& image, std::string&) {
        image.width = window.DrawableWidth();
        image.height = window.DrawableHeight();
        backends::render::ReadBoundFramebufferRgb(image.width, image.height, image.rgb);
        return true;
    });

    const float step = 1.0f / static_cast<float>(options.season.steps);
    int status = 0;
    for (int frame = 1; window.ProcessEvents(); ++frame) {
        const backends::MouseState& mouse = window.Mouse();
        if (mouse.left) {
            orbit.yaw += mouse.deltaX * 0.4f;
            orbit.pitch = std::clamp(orbit.pitch + mouse.deltaY * 0.3f, -5.0f, 85.0f);
        }
        orbit.distance = std::clamp(orbit.distance * platform::Pow(0.9f, mouse.wheel), 0.3f, 10.0f);
        orbit.Apply(*studio.camera);
        if (window.WasKeyPressed("R")) scene.Plant().ResetPlant();
        if (window.WasKeyPressed("P")) overlay->show = !overlay->show;
        if (options.autogrow || window.IsKeyDown("G") || window.IsKeyDown("Space")) {
            for (int i = 0; i < options.stepsPerFrame; ++i) scene.Plant().Grow(step, options.season.health);
        }

        engine.Step(window.PaceFrame(platform::Time::TargetFrameRate()));

        const bool last = options.frames > 0 && frame >= options.frames;
        if (last && !options.screenshot.empty()) {
            platform::Image picture;
            std::vector<uint8_t> png;
            if (!platform::ScreenCapture::Capture(picture, error) ||
                !platform::EncodePng(picture, png, error) ||
                !platform::WriteFileAtomic(options.screenshot, png, error)) {
                std::cerr << "coffee-ar view: screenshot: " << error << "\n";
                status = kExitFailure;
            }
        }
        window.Present();
        if (last) break;
    }
    platform::ScreenCapture::SetFrameSource({});
    platform::Browser::SetOpener(previousOpener);
    platform::Analytics::SetSink(previousSink);
    renderer.Shutdown();
    return status;
}

CommandRun SetUpView(CLI::App& command) {
    auto options = std::make_shared<ViewOptions>();
    command
        .add_option("--config", options->season.configFile,
                    "plant configuration file (default: the shipped assets/tree.json)")
        ->check(NamesAFile("the plant configuration (a JSON file)"));
    command
        .add_option("--seed", options->season.seed, "0..999: the clock's millisecond when the plant resets")
        ->check(CLI::Range(0, 999));
    command
        .add_option("--fruit-factor", options->season.fruitFactor,
                    "share of fruit and flower positions that bear, 0..1")
        ->check(FiniteRange(0.0, 1.0))
        ->capture_default_str();
    command.add_flag("--low-quality", options->season.lowQuality, "grow the low-quality plant");
    CLI::Option* frames = command
                              .add_option("--frames", options->frames,
                                          "quit after this many frames (0: run until the window closes)")
                              ->check(CLI::Range(0, 100000000));
    command
        .add_option("--screenshot", options->screenshot,
                    "write a PNG of the last frame (needs --frames N, N > 0; a new or regular file)")
        ->needs(frames);
    command.add_flag("--autogrow", options->autogrow, "grow without holding a key");
    command.add_flag("--paths", options->showPaths, "show the trunks' growth paths as lines (P toggles)");
    return [options, &command] {
        options->screenshotGiven = command.count("--screenshot") > 0;
        if (options->screenshotGiven && options->frames == 0) {
            std::cerr << "coffee-ar view: --screenshot needs --frames N with N > 0 (the frame to keep)\n";
            return kExitBadInput;
        }
        return RunView(*options);
    };
}

[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "view",
    .description = "the plant alone in a window: hold G to grow, R to reset, drag to orbit",
    .defaultRank = 0,
    .setup = SetUpView,
});

}  // namespace

}  // namespace app
