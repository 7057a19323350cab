// `coffee-ar lab`: the plant lab (app/tools/PlantLab.h) in a window, or headless for scripts.
//
//   the test panel     Reset, End, Low quality, Grow x1..x30 (good health), Bad x1..x30 (bad
//                      health), the fruit-value slider, the trunks' progress, the fruit figures
//   the editor         every configuration field in its group; Save writes the file back,
//                      Load reads another; the plant regrows from every accepted edit
//
// --frames N quits after N frames, --screenshot FILE keeps the last picture, --press
// CAPTION@FRAME presses a panel button from a script, --headless draws without a display.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/CommandOptions.h"
#include "app/commands/Commands.h"
#include "app/tools/LabScript.h"
#include "app/tools/PlantLab.h"
#include "backends/desktop/DesktopGuiInput.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/headless/HeadlessView.h"
#include "backends/render/GlesRenderer.h"
#include "backends/render/GuiInput.h"
#include "backends/render/ImGuiRenderer.h"
#include "backends/render/OffscreenTarget.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"

namespace app {

namespace {

// Turns the command line into a running lab in three steps. SetUpLab binds the options to a shared
// struct and returns the closure that starts RunLab. RunLab has them checked before any graphics
// start, then brings up the picture, the GUI font, the GUI renderer and the lab in that order,
// since later ones draw through earlier ones. RunLabFrames then feeds input to the lab one frame
// at a time, and its status becomes the exit status after the shutdown.
constexpr const char* kGuiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";  // fonts-dejavu-core
constexpr float kGuiFontPixels = 16.0f;

// CLI11 writes the parsed values straight into these fields, so the defaults here hold for options
// that are left out.
struct LabCommandOptions {
    LabOptions lab;
    int frames = 0;                    // quit after this many frames; 0 = until the window closes
    std::string screenshot;            // PNG of the last frame
    bool screenshotGiven = false;      // --screenshot was on the command line (even as "")
    std::vector<std::string> presses;  // CAPTION@FRAME
    std::string size = "1280x800";
    bool headless = false;
};

// Reads whichever framebuffer is bound, so call it after the lab has drawn and before the window
// presents. The steps stop at the first failure, which leaves its reason in error.
bool WriteScreenshot(int width, int height, const std::string& file, std::string& error) {
    platform::Image picture;
    picture.width = width;
    picture.height = height;
    backends::render::ReadBoundFramebufferRgb(width, height, picture.rgb);
    std::vector<uint8_t> png;
    return platform::EncodePng(picture, png, error) && platform::WriteFileAtomic(file, png, error);
}

bool InitGuiFont(std::string& error) {
    // The built-in font, larger, when the DejaVu package is missing.
    const std::string font = std::filesystem::exists(kGuiFont) ? kGuiFont : "";
    return backends::render::InitGui(font, kGuiFontPixels, error);
}

// The scripted presses, the frames and the picture's size checked. kExitSuccess, or
// kExitBadInput with the reason on standard error.
int ReadLabOptions(const LabCommandOptions& options, std::vector<LabPress>& presses, LabOptions& labOptions) {
    for (const std::string& text : options.presses) {
        const auto press = ParseLabPress(text);
        if (!press) {
            std::cerr << "coffee-ar lab: --press " << Quoted(text)
                      << " is not CAPTION@FRAME with a frame of 2 or more\n";
            return kExitBadInput;
        }
        presses.push_back(*press);
    }
    // Without a window nobody can close the lab, so the frame count is what ends a normal run.
    if (options.headless && options.frames <= 0) {
        std::cerr << "coffee-ar lab: --headless needs --frames N\n";
        return kExitBadInput;
    }
    // The picture is taken in the last counted frame; with a count of 0 no frame is ever the last.
    if (options.screenshotGiven && options.frames <= 0) {
        std::cerr << "coffee-ar lab: --screenshot needs --frames N with N > 0 (the frame to keep)\n";
        return kExitBadInput;
    }
    std::string error;
    // Checked up front, so a bad path fails at once and not after thousands of frames. Testing the
    // given flag sends an empty name through the check as well.
    if (options.screenshotGiven && !platform::CheckWriteTarget(options.screenshot, error)) {
        std::cerr << "coffee-ar lab: --screenshot: " << error << "\n";
        return kExitBadInput;
    }
    // The whole struct is copied first and the size set afterwards; the other order would
    // overwrite the parsed width and height.
    labOptions = options.lab;
    const auto size = ParsePictureSize(options.size);
    // Only the lower limits are tested here, the upper one is left to ParsePictureSize. 300x400
    // parses but is refused, because 300 is below 320.
    if (!size || size->first < 320 || size->second < 240) {
        std::cerr << "coffee-ar lab: --size " << Quoted(options.size)
                  << " is not WIDTHxHEIGHT from 320x240 to 8192x8192\n";
        return kExitBadInput;
    }
    labOptions.width = size->first;
    labOptions.height = size->second;
    return kExitSuccess;
}

// The lab's frames until the window closes or --frames run out: the window's input, or the
// script's presses where it has one; the last frame kept with --screenshot.
int RunLabFrames(const LabCommandOptions& options, const std::vector<LabPress>& presses, PlantLab& lab,
                 std::optional<backends::DesktopWindow>& window, backends::DesktopGuiInput& windowInput) {
    const LabScript script(presses);
    int status = kExitSuccess;
    std::string error;
    // Frames count from 1, the numbering --press uses. With --frames 3 the loop draws frames 1, 2
    // and 3, and 3 >= 3 marks the last.
    for (int frame = 1; status == 0; ++frame) {
        std::string missing;
        backends::render::GuiInput input;
        // This fixed step serves headless frames and the window's first one; from frame 2 on, a
        // window uses what PaceFrame returns.
        float seconds = platform::Time::TargetFrameStep();
        if (window) {
            if (!window->ProcessEvents()) break;
            input = windowInput.Take();
            if (frame > 1) seconds = window->PaceFrame(platform::Time::TargetFrameRate());
        }
        // The button is looked up before this frame is drawn, so its rectangle comes from an
        // earlier frame. In frame 1 there is none yet, hence the minimum of 2 for a press.
        if (!presses.empty()) {
            const backends::render::GuiInput scripted =
                script.InputFor(frame, lab.Panel().panel->lastRects, missing);
            // A negative pointerX means the script has nothing for this frame, and the window's
            // input stays. Otherwise the scripted input replaces it whole, so the two never mix.
            if (scripted.pointerX >= 0.0f) input = scripted;
        }
        if (!missing.empty()) {
            std::cerr << "coffee-ar lab: --press: the panel has no button \"" << missing << "\"\n";
            status = kExitBadInput;
            break;
        }
        lab.Frame(input, seconds);
        const bool last = options.frames > 0 && frame >= options.frames;
        // Must come before Present, since the back buffer's content is not guaranteed after a
        // swap. A failed write still presents the frame, then the loop ends with the failure
        // status.
        if (last && !options.screenshot.empty() &&
            !WriteScreenshot(lab.Width(), lab.Height(), options.screenshot, error)) {
            std::cerr << "coffee-ar lab: screenshot: " << error << "\n";
            status = kExitFailure;
        }
        if (window) window->Present();
        if (last) break;
    }
    if (status == 0 && !options.screenshot.empty())
        std::cerr << "coffee-ar lab: wrote " << Quoted(options.screenshot) << "\n";
    return status;
}

// Returns kExitBadInput for bad options or a bad configuration, and kExitFailure when the window,
// a renderer or the font cannot start.
int RunLab(const LabCommandOptions& options) {
    std::vector<LabPress> presses;
    LabOptions labOptions;
    if (const int status = ReadLabOptions(options, presses, labOptions); status != kExitSuccess)
        return status;

    // The picture: an off-screen one, or the window's.
    std::string error;
    // Exactly one of view and window gets filled; later code tests which one to pick the renderer
    // and the input.
    std::optional<backends::HeadlessView> view;
    std::optional<backends::DesktopWindow> window;
    backends::render::GlesRenderer windowRenderer;
    backends::DesktopGuiInput windowInput;
    if (options.headless) {
        view.emplace();
        if (!view->Init({.width = labOptions.width, .height = labOptions.height})) {
            std::cerr << "coffee-ar lab: " << view->Error() << "\n";
            return kExitFailure;
        }
    } else {
        window.emplace();
        if (!window->Init(
                {.title = "Coffee plant lab", .width = labOptions.width, .height = labOptions.height})) {
            std::cerr << "coffee-ar lab: " << window->Error() << "\n";
            return kExitFailure;
        }
        // The renderer needs a current GL context, so the window has to be open first.
        if (!windowRenderer.Init(error)) {
            std::cerr << "coffee-ar lab: " << error << "\n";
            return kExitFailure;
        }
        windowInput.Attach(*window);
    }
    if (!InitGuiFont(error)) {
        std::cerr << "coffee-ar lab: " << error << "\n";
        return kExitFailure;
    }
    backends::render::ImGuiRenderer guiRenderer;
    if (!guiRenderer.Init(error)) {
        std::cerr << "coffee-ar lab: " << error << "\n";
        // InitGui has already succeeded here, so this early return has to undo it.
        backends::render::ShutdownGui();
        return kExitFailure;
    }

    int status = kExitSuccess;
    {
        // The inner scope destroys the lab, then the engine, before the renderers shut down,
        // because the lab holds pointers to them.
        platform::Engine engine;
        std::optional<PlantLab> lab;
        try {
            // A refused configuration leaves lab empty and falls through, so the shutdown calls
            // below still run.
            lab.emplace(labOptions);
        } catch (const ConfigError& e) {
            std::cerr << "coffee-ar lab: " << e.what() << "\n";
            status = kExitBadInput;
        }
        if (lab) {
            lab->SetRenderers(view ? &view->Renderer() : &windowRenderer, &guiRenderer);
            status = RunLabFrames(options, presses, *lab, window, windowInput);
        }
    }
    guiRenderer.Shutdown();
    backends::render::ShutdownGui();
    windowRenderer.Shutdown();
    return status;
}

CommandRun SetUpLab(CLI::App& command) {
    // Shared because CLI11 keeps references to the fields until parsing, after this function has
    // returned; the closure's copy keeps them alive.
    auto options = std::make_shared<LabCommandOptions>();
    command
        .add_option("--config", options->lab.configFile,
                    "plant configuration file to edit (default: the shipped assets/tree.json)")
        ->check(NamesAFile("the plant configuration (a JSON file)"));
    command.add_option("--seed", options->lab.seed, "0..999: the clock's millisecond at every plant reset")
        ->check(CLI::Range(0, 999))
        ->capture_default_str();
    command
        .add_option("--fruit-value", options->lab.fruitValue, "the fruit-value slider's first position, 0..1")
        ->check(FiniteRange(0.0, 1.0))
        ->capture_default_str();
    command.add_flag("--low-quality", options->lab.lowQuality, "start the plant in low quality");
    command.add_option("--size", options->size, "window or picture size WIDTHxHEIGHT")->capture_default_str();
    command.add_option("--frames", options->frames, "quit after this many frames (0: run until closed)")
        ->check(CLI::Range(0, 100000000));
    command.add_option("--screenshot", options->screenshot,
                       "write a PNG of the last frame (needs --frames N; a new or regular file)");
    command.add_option("--press", options->presses,
                       "press a panel button from a script: CAPTION@FRAME, e.g. \"Grow x30@2\" (repeatable)");
    command.add_flag("--headless", options->headless, "draw off-screen without a display (needs --frames)");
    return [options, &command] {
        // Counted inside the closure, as the count is known only after parsing. It tells an empty
        // name from an option left out.
        options->screenshotGiven = command.count("--screenshot") > 0;
        return RunLab(*options);
    };
}

// Registers the command during static initialisation, so nothing has to call SetUpLab by name.
[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "lab",
    .description = "the plant lab: test panel, test camera and a live configuration editor",
    .defaultRank = 0,
    .setup = SetUpLab,
});

}  // namespace

}  // namespace app
