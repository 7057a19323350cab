/*
 * Assembles a session from world, clock, engine and scenes. Both public constructors delegate to
 * the private one, which prepares the engine, and register their scenes afterwards. Load then
 * picks one of the registered scenes.
 */
#include "app/play/GameSession.h"

#include <stdexcept>

#include "app/play/GameReplay.h"
#include "platform/SceneRegistry.h"
#include "platform/ar/AR.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"

namespace app {

GameSession::ProviderInstalled::ProviderInstalled(platform::ARProvider* provider)
    : installed_(provider != nullptr) {
    if (installed_) platform::SetARProvider(provider);
}

GameSession::ProviderInstalled::~ProviderInstalled() {
    // A session without a world never installed a provider, so it leaves the current one alone.
    if (installed_) platform::SetARProvider(nullptr);
}

// provider_ reads the pointer from world_, since the parameter is already empty after the move.
GameSession::GameSession(std::unique_ptr<backends::arsim::SimulatedARWorld> world,
                         const GameSessionOptions& options)
    : world_(std::move(world)), provider_(world_.get()), clock_(options.seed) {
    if (options.screen) platform::Screen::SetSize(options.screen->first, options.screen->second);
    platform::InputSystem::Attach(engine_);
    if (options.standInForDrawing) StandInForDrawing(engine_);
}

GameSession::GameSession(const GameAssets& assets, const GameSessionOptions& options)
    : GameSession(
          std::make_unique<backends::arsim::SimulatedARWorld>(options.room ? *options.room : assets.room),
          options) {
    RegisterGameScenes(assets, objects_);
}

GameSession::GameSession(const SeasonAssets& season, const GameSessionOptions& options)
    : GameSession(nullptr, options) {
    // Fills the season part of objects_, so Season() and Objects() show the same data.
    RegisterSeasonScene(season, objects_.season);
}

GameSession::~GameSession() = default;

void GameSession::Load(std::string_view scene) { platform::Scenes::Load(scene); }

backends::arsim::SimulatedARWorld& GameSession::World() {
    // Only sessions made from SeasonAssets have a null world_.
    if (!world_) throw std::logic_error("the season alone has no AR world");
    return *world_;
}

}  // namespace app
