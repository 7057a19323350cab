// `coffee-ar play` in the browser (the page without ?autoplay): the game on the page's canvas,
// in the simulated room. The frame loop runs on the browser's animation frames, each stepping
// the engine by the measured frame time; the left mouse button and each finger are touches;
// the keys and a drag with the right mouse button or two fingers move the phone as in the
// window, and two fingers pinch to step it closer or back (app/play/PhoneControls.h). Sound,
// share, the marker and analytics go through the browser (backends/web/WebServices.h). Only
// the browser build has this command.

#include <emscripten.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/commands/CommandOptions.h"
#include "app/commands/Commands.h"
#include "app/play/GameSession.h"
#include "app/play/PhoneControls.h"
#include "app/scenes/GameScene.h"
#include "backends/render/GlesRenderer.h"
#include "backends/render/OffscreenTarget.h"
#include "backends/web/WebCanvas.h"
#include "backends/web/WebServices.h"
#include "platform/Console.h"
#include "platform/Engine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/io/ScreenCapture.h"

namespace app {
namespace {

struct PageOptions {
    std::optional<int> seed;
    std::string scene{kHomeGameScene};
};

// Everything the page's game keeps between animation frames (the frame loop never returns to
// the command, so nothing of it lives on the command's stack).
struct PageGame {
    SeasonAssets season;
    GameAssets assets;
    backends::web::WebCanvas canvas;
    std::unique_ptr<backends::render::GlesRenderer> renderer;
    backends::web::WebAudioMixer audio;
    std::optional<platform::ScopedAudioMixer> audioInstalled;
    backends::web::ConsoleAnalytics analytics;
    backends::web::WebUrlOpener browser;
    backends::web::WebShareService share;
    std::unique_ptr<GameSession> session;
    double lastMilliseconds = 0.0;
};

bool StartRenderer(PageGame& game) {
    game.renderer = std::make_unique<backends::render::GlesRenderer>();
    std::string error;
    if (!game.renderer->Init(error)) {
        std::cerr << "coffee-ar play: " << error << "\n";
        return false;
    }
    // The room is the camera image: its table and floor are the ground, not the studio's disk.
    game.renderer->Settings().drawGround = false;
    return true;
}

void PageFrame(void* data) {
    PageGame& game = *static_cast<PageGame*>(data);
    const double now = emscripten_get_now();
    const float seconds = static_cast<float>(std::clamp((now - game.lastMilliseconds) / 1000.0, 0.0, 0.1));
    game.lastMilliseconds = now;
    game.canvas.FitToPage();
    if (game.canvas.TakeRestored() && !StartRenderer(game)) {
        emscripten_cancel_main_loop();
        return;
    }
    const backends::web::PhoneDrag drag = game.canvas.Drag();
    ControlPhone({.keyDown = [&](const char* key) { return game.canvas.IsKeyDown(key); },
                  .dragging = drag.dragging,
                  .dragX = drag.x,
                  .dragY = drag.y,
                  .pinch = static_cast<float>(drag.spread)},
                 game.session->World(), seconds);
    // Where the phone stands in the room, for the page's checks (window.coffeePhone, metres).
    const platform::Vector3 phone = game.session->World().PhonePosition();
    EM_ASM({ window.coffeePhone = Array.of($0, $1, $2); }, phone.x, phone.y, phone.z);
    game.session->Engine().Step(seconds);
    game.canvas.EndFrame();
}

int RunPagePlay(const PageOptions& options) {
    auto game = std::make_unique<PageGame>();
    try {
        game->season = LoadSeasonAssets(DefaultAssetsFolder());
        game->assets = LoadGameAssets(game->season, DefaultAssetsFolder());
    } catch (const ConfigError& e) {
        std::cerr << "coffee-ar play: " << e.what() << "\n";
        return kExitBadInput;
    }
    std::string error;
    if (!game->canvas.Init(error)) {
        std::cerr << "coffee-ar play: " << error << "\n";
        return kExitFailure;
    }
    if (!StartRenderer(*game)) return kExitFailure;
    game->audioInstalled.emplace(game->audio);
    platform::Analytics::SetSink(&game->analytics);
    platform::Browser::SetOpener(&game->browser);
    platform::ShareRequest::SetService(&game->share);

    game->session = std::make_unique<GameSession>(game->assets, GameSessionOptions{.seed = options.seed});
    PageGame& g = *game;
    g.session->Engine().AddStageHook(platform::Stage::Render, [&g] {
        if (!g.canvas.ContextLost()) g.renderer->Render(g.canvas.Width(), g.canvas.Height());
    });
    platform::ScreenCapture::SetFrameSource([&g](platform::Image& image, std::string&) {
        image.width = g.canvas.Width();
        image.height = g.canvas.Height();
        backends::render::ReadBoundFramebufferRgb(image.width, image.height, image.rgb);
        return true;
    });
    g.session->Load(options.scene);
    g.lastMilliseconds = emscripten_get_now();
    // The game lives as long as the page: the loop below never returns.
    emscripten_set_main_loop_arg(PageFrame, game.release(), 0, 1);
    return kExitSuccess;
}

CommandRun SetUpPagePlay(CLI::App& command) {
    auto options = std::make_shared<PageOptions>();
    command.add_option("--seed", options->seed, "0..999: the clock's millisecond that picks the plant")
        ->check(CLI::Range(0, 999));
    command
        .add_option("--scene", options->scene, "the game scene: Game (at home) or GameInhouse (marker only)")
        ->check(CLI::IsMember({std::string(kHomeGameScene), std::string(kInhouseGameScene)}));
    return [options] { return RunPagePlay(*options); };
}

[[maybe_unused]] const bool registered = RegisterCommand({
    .name = "play",
    .description = "the game on the page's canvas",
    .defaultRank = 0,
    .setup = SetUpPagePlay,
});

}  // namespace
}  // namespace app
