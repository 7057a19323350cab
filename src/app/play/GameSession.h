#pragma once
// One session of the game, set up the one way every command, test harness and benchmark sets it
// up: the engine with the input stage attached, the scenes registered, and for the AR game the
// simulated room installed as the phone's AR for exactly the session's life.
//
//     GameSession session(assets, {.seed = 7, .screen = {{540, 1170}}, .standInForDrawing = true});
//     InputRecorder recorder(header, PhoneOf(session.World()));  // watches from before the load
//     session.Load(kHomeGameScene);
//     session.Engine().Step();
//
// Made from GameAssets it is the AR game ("Game", "GameInhouse"); made from SeasonAssets it is
// the season alone ("Season"), with no AR. In the order they are made:
//
//   the room    the simulated AR world (assets.room, or a room of the caller's), installed as
//               the AR provider; reset to none only after the engine is gone, whose teardown
//               still asks it
//   the clock   fixed at the seed's millisecond (SeasonClock), which seeds the plant; without a
//               seed the clock stays as the caller left it
//   the engine  a new one (which starts with no scene registered), the screen's size set, the
//               input stage attached, the drawing's stand-in when nothing draws
//   the scenes  registered; Objects() is refilled each time a scene is built
//
// The scene is loaded apart from all this, so a recorder or a player can watch the input from
// before the load, as a replay plays it. Everything else of a run (window, renderer, services,
// pictures) stays the caller's.

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "app/scenes/GameScene.h"
#include "app/scenes/SeasonClock.h"
#include "app/scenes/SeasonScene.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "platform/Engine.h"

namespace app {

struct GameSessionOptions {
    std::optional<int> seed = std::nullopt;                    // the clock's millisecond; none: as it is
    std::optional<std::pair<int, int>> screen = std::nullopt;  // the screen's size in pixels; none: as it is
    bool standInForDrawing = false;               // a run that draws nothing runs as one that draws
    const backends::arsim::Room* room = nullptr;  // the AR game in another room than assets.room
};

class GameSession {
public:
    // The AR game. `assets` must outlive the session; `options.room` is copied.
    explicit GameSession(const GameAssets& assets, const GameSessionOptions& options = {});
    // The season alone. `season` must outlive the session.
    explicit GameSession(const SeasonAssets& season, const GameSessionOptions& options = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads a registered scene; an unknown name: std::invalid_argument.
    void Load(std::string_view scene);

    platform::Engine& Engine() { return engine_; }
    GameObjects& Objects() { return objects_; }
    SeasonObjects& Season() { return objects_.season; }
    // The simulated room; the AR game's only (the season alone: std::logic_error).
    backends::arsim::SimulatedARWorld& World();
    bool HasWorld() const { return world_ != nullptr; }

private:
    // Installs the room as the AR provider, and resets the provider to none when it goes.
    class ProviderInstalled {
    public:
        explicit ProviderInstalled(platform::ARProvider* provider);
        ~ProviderInstalled();
        ProviderInstalled(const ProviderInstalled&) = delete;
        ProviderInstalled& operator=(const ProviderInstalled&) = delete;

    private:
        bool installed_;
    };

    GameSession(std::unique_ptr<backends::arsim::SimulatedARWorld> world, const GameSessionOptions& options);

    // Declared in the order of the notes above: each is made after, and gone before, the ones
    // before it.
    std::unique_ptr<backends::arsim::SimulatedARWorld> world_;
    ProviderInstalled provider_;
    SeasonClock clock_;
    platform::Engine engine_;
    GameObjects objects_;
};

}  // namespace app
