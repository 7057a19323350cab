#pragma once
// A player's finger on the season's controls, headless: what `coffee-ar season`, the autopilot
// and the season benchmark play. It holds grow until the season stops for a game, keeps the
// game's gauge at a target (hold while below, let go once there), and holds grow to the harvest.
//
// Its finger and its frames go through a FrameDriver: straight to the engine by default, or
// through the autopilot's one step function, which also moves the phone and keeps the record.
// Each of its plays runs all its frames in one call, or frame by frame as a FrameTask (the
// "-ing" forms, which the autopilot awaits): the same frames either way.

#include <functional>
#include <memory>

#include "app/play/FrameTask.h"
#include "app/scenes/SeasonScene.h"
#include "platform/Engine.h"
#include "platform/input/Touch.h"

namespace app {

// Moments of a season worth a picture.
enum class SeasonMoment { Start, RainGame, SunGame, Reward };

// The gauge a mini-game's timer waits for: a fill strictly above this starts it.
inline constexpr float kGameStartFill = 0.467f;

class SeasonPlayer {
public:
    // Frames straight to `engine`, the finger a HeadlessInput.
    SeasonPlayer(platform::Engine& engine, SeasonObjects& objects);
    // Frames and finger through `driver`, which must outlive the player.
    SeasonPlayer(FrameDriver& driver, SeasonObjects& objects);
    ~SeasonPlayer();

    // Runs `count` frames; false if the driver stopped first.
    bool Frames(int count) { return RunToEnd(RunningFrames(count)); }
    FrameTask RunningFrames(int count);
    // Runs frames until `done` holds after one; false if it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        return RunToEnd(RunningUntil(done, maxFrames));
    }
    FrameTask RunningUntil(std::function<bool()> done, int maxFrames);
    void Hold(const platform::SceneObject& control);
    void Release();
    // Holds grow (once it takes presses again) until the season passes `mark` or ends.
    bool GrowTo(float mark) { return RunToEnd(GrowingTo(mark)); }
    FrameTask GrowingTo(float mark);
    // Plays the waiting or running game of `button` and `gauge` at `target` for `seconds` of
    // its run (to its end when negative). Before the game's timer runs the gauge is filled past
    // the start line whatever the target, so a target below the line is kept once it runs.
    bool Play(const platform::SceneObject& button, const platform::UiImage& gauge, float target,
              const bool& running, float seconds) {
        return RunToEnd(Playing(button, gauge, target, running, seconds));
    }
    FrameTask Playing(const platform::SceneObject& button, const platform::UiImage& gauge, float target,
                      const bool& running, float seconds);
    // The whole season to the reward screen; `moment` (optional) is called at each moment.
    bool PlayWholeSeason(const std::function<void(SeasonMoment)>& moment) {
        return RunToEnd(PlayingWholeSeason(moment));
    }
    FrameTask PlayingWholeSeason(std::function<void(SeasonMoment)> moment);

private:
    std::unique_ptr<FrameDriver> own_;  // the engine's driver, when built with an engine
    FrameDriver& driver_;
    SeasonObjects& o_;
    bool held_ = false;
};

}  // namespace app
