#pragma once
// The autopilot: plays the whole AR game headless as a player would, only through the
// finger (touch 0) and the phone's pose in the simulated room, the engine stepped at its fixed
// step. In order:
//
//   languages     the first language on the language panel
//   plane         the phone turned from the wall down over the table until a plane is tracked
//                 (in-house: held over the printed marker until the plant stands on it)
//   placing       a tap once the preview stands on the table; then the phone steps back to
//                 look at the plant
//   growing       grow held to each game and to the harvest (app/play/SeasonPlayer.h)
//   rain, sun     each game's gauge kept where the strategy keeps it
//   harvest       the reward screen, its stars pulsed
//   sharing       the share button: the screenshot goes to the share service, which only
//                 records the request (nothing is opened)
//   exploring     the explore button, the phone walked round the plant, a one-finger tap every
//                 30 s of game time so the idle restart never fires, then the back button
//
// Every frame goes through Step(): this frame's touches are queued, the phone's pose set, the
// engine stepped and the season sampled. Each phase has a frame budget; a phase that does not
// end within it stops the run (Failure() says which). Deterministic: the same seed, strategy
// and scene give the same frames.
//
// Run() plays the game in one call. Start() and Advance() play the same game a frame at a time
// (the phases are FrameTasks, app/play/FrameTask.h), for a caller that shows the game between
// frames, as the page does: the same frames, failures, progress lines and result.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/play/FrameTask.h"
#include "app/play/SeasonPlayer.h"
#include "app/scenes/GameScene.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "platform/Engine.h"
#include "platform/services/Share.h"

namespace app {

// How closely the player keeps a game's gauge at its sweet spot.
enum class Strategy {
    Perfect,  // on the sweet spot: a result near 1, three stars
    Good,     // near it: a lower result, still stars
    Poor,     // far off: no star
};

std::optional<Strategy> ParseStrategy(std::string_view name);
const char* StrategyName(Strategy strategy);
// How far from the sweet spot the strategy keeps the gauge (gauge fill, 0..1).
float GaugeOffset(Strategy strategy);

enum class AutopilotPhase {
    Languages,
    Plane,
    Placing,
    Growing,
    RainGame,
    SunGame,
    Harvest,
    Sharing,
    Exploring,
    Done
};
const char* PhaseName(AutopilotPhase phase);

// The season at one moment, for the report.
struct SeasonSample {
    float seconds = 0.0f;       // game time since the run began
    float timeline = 0.0f;      // 0..1, the timeline's progress
    float health = 0.0f;        // -1..1, the health each growth step hands the plant
    float rainGauge = 0.0f;     // 0..1, the rain gauge's fill
    float sunGauge = 0.0f;      // 0..1, the sun gauge's fill
    int32_t flowers = 0;        // open flowers
    int32_t greenCherries = 0;  // cherries swelling, not yet coloured
    int32_t redCherries = 0;    // cherries past the turn of their colour
    AutopilotPhase phase = AutopilotPhase::Languages;
};

struct AutopilotSettings {
    Strategy strategy = Strategy::Perfect;
    bool inhouse = false;             // the GameInhouse scene: the marker instead of a plane
    int language = 0;                 // the language button tapped
    float exploreSeconds = 150.0f;    // game time walking round the grown plant
    float touchEverySeconds = 30.0f;  // a one-finger tap at least this often while exploring (< 120)
    int sampleEveryFrames = 6;        // one SeasonSample per this many frames
    bool onlyPlace = false;           // stop once the plant is placed (Run is then true)
    // Lines of progress ("autoplay: growing 42%"), a few per phase; none when empty.
    std::function<void(const std::string&)> progress;
};

// What the run ended with, as the game computed it.
struct AutopilotResult {
    float rain = 0.0f;     // the rain game's result (average health)
    float sun = 0.0f;      // the sun game's result
    float overall = 0.0f;  // the harvest's average, (rain + sun) x 0.5
    int stars = 0;         // the harvest's stars, 0..3
    int rainStars = 0;     // the rain mini reward's stars
    int sunStars = 0;      // the sun mini reward's stars
    std::string grams;     // the reward screen's figures, as shown
    std::string cups;
    std::string verdict;             // the reward screen's line on the harvest, as shown
    int64_t frames = 0;              // frames stepped
    double simulatedSeconds = 0.0;   // game time they lasted
    std::string sharedFile;          // the file handed to the share service
    std::vector<uint8_t> sharedPng;  // what this run wrote there (another run may write it over)
};

// The name of the room surface that a point of the session space (where the game's objects
// stand) stands on, the drift of the session space taken off; "" when it stands on none.
std::string SurfaceUnder(const backends::arsim::SimulatedARWorld& world, platform::Vector3 sessionPoint);

class Autopilot final : private FrameDriver {
public:
    // The game scene must have been loaded (platform::Scenes::Load) into `engine` with
    // `objects` registered; `world` is the installed AR provider.
    Autopilot(platform::Engine& engine, backends::arsim::SimulatedARWorld& world, GameObjects& objects,
              AutopilotSettings settings);
    ~Autopilot() override;

    // Plays the whole game; false when a phase did not end within its budget or the game went
    // wrong (Failure() says how). Installs a recording share service for the run.
    bool Run();
    // The same game a frame at a time: Start() once, then Advance() steps the game one frame
    // (true), or ends the run (false, no frame stepped; Ended() is then true and Succeeded()
    // is what Run() would have returned). The share service is installed from Start() to the
    // end (or until the autopilot is destroyed).
    void Start();
    bool Advance();
    bool Started() const { return run_.has_value(); }
    bool Ended() const { return run_ && run_->Ended(); }
    bool Succeeded() const { return Ended() && run_->Result(); }
    // One frame: the queued touches, the phone's pose, the engine's fixed step, the sample.
    void Step();

    const std::string& Failure() const { return failure_; }
    AutopilotPhase Phase() const { return phase_; }
    // True from the frame the walk round the grown plant ends on (the explore view, before the
    // phone steps back and the back button returns to the reward screen).
    bool WalkedRound() const { return walkedRound_; }
    const std::vector<SeasonSample>& Samples() const { return samples_; }
    AutopilotResult Result() const;
    // Hook for a recorder: called in Step once the frame's touches are queued and the phone's
    // pose is set, right before the engine steps, with the number of frames stepped so far.
    std::function<void(int64_t frame)> beforeFrame;

private:
    struct PhonePose {
        platform::Vector3 position;
        float yaw = 0.0f;    // degrees
        float pitch = 0.0f;  // degrees, positive looks down
    };
    enum class TouchKind : uint8_t { Press, Release };
    struct TouchEvent {
        TouchKind kind;
        platform::Vector2 at;
    };

    // ---- FrameDriver (the season player's finger and frames)
    void Press(platform::Vector2 at) override;
    void Release() override;
    bool Frame() override;

    // ---- Phases, in order; each false on failure.
    FrameTask PlayGame();
    FrameTask PickLanguage();
    FrameTask FindPlane();
    FrameTask Place();
    FrameTask PlaySeason();
    FrameTask Share();
    FrameTask Explore();

    void Enter(AutopilotPhase phase);
    bool Fail(const std::string& why);
    bool StuckIn(AutopilotPhase phase);
    FrameTask RunUntil(std::function<bool()> done);
    FrameTask Tap(platform::Vector2 at);
    FrameTask TapControl(const platform::SceneObject& control);
    FrameTask WaitShown(const platform::SceneObject& control);
    // Moves the phone to `to` over `seconds` of game time, from the next frame on.
    void MovePhone(const PhonePose& to, float seconds);
    PhonePose LookAtPlant(float angleDegrees, float distance, float height, float aim) const;
    PhonePose RewardView() const;
    PhonePose ExploreView(float angleDegrees) const;
    float GameTarget(float sweetSpot) const;
    void Sample();
    void Report();

    platform::Engine& engine_;
    backends::arsim::SimulatedARWorld& world_;
    GameObjects& objects_;
    AutopilotSettings settings_;
    platform::RecordingShareService share_;
    platform::ShareService* previousShare_ = nullptr;  // the service before ours, while ours is in
    bool shareInstalled_ = false;
    std::optional<FrameRunner> run_;  // the game being played, from Start() on

    AutopilotPhase phase_ = AutopilotPhase::Languages;
    int64_t frame_ = 0;         // frames stepped
    bool walkedRound_ = false;  // see WalkedRound()
    int64_t phaseStart_ = 0;    // frame the phase began
    int64_t budgetEnd_ = 0;     // the phase must end before this frame
    float nextReport_ = 0.0f;   // game time of the next progress line
    std::string failure_;
    std::vector<TouchEvent> touches_;  // queued for the next frame
    bool fingerDown_ = false;
    platform::Vector2 fingerAt_;
    bool watchingReload_ = false;  // from the first frame on: the scene was built
    double sceneSeconds_ = 0.0;    // Time::TimeSinceSceneLoad after the last frame; less means a reload

    PhonePose phone_;  // where the phone is
    PhonePose moveFrom_, moveTo_;
    int moveFrames_ = 0;  // frames of the move
    int moveDone_ = 0;    // frames of it done

    std::vector<SeasonSample> samples_;
};

}  // namespace app
