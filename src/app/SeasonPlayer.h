#pragma once
// A player's finger on the season's controls, headless: what `coffee-ar season` and the
// season benchmark play. It holds grow until the season stops for a game, keeps the game's
// gauge at its sweet spot (hold while below, let go once there), and holds grow to the harvest.

#include <functional>

#include "app/SeasonScene.h"
#include "platform/Engine.h"
#include "platform/input/Touch.h"

namespace app {

// Moments of a season worth a picture.
enum class SeasonMoment { Start, RainGame, SunGame, Reward };

class SeasonPlayer {
public:
    SeasonPlayer(platform::Engine& engine, SeasonObjects& objects) : engine_(engine), o_(objects) {}

    void Frames(int count);
    // Runs frames until `done` holds after one; false if it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    void Hold(const platform::SceneObject& control);
    void Release();
    // Holds grow (once it takes presses again) until the season passes `mark` or ends.
    bool GrowTo(float mark);
    // Plays the waiting or running game of `button` and `gauge` at `target` for `seconds` of
    // its run (to its end when negative).
    bool Play(const platform::SceneObject& button, const platform::UiImage& gauge, float target,
              const bool& running, float seconds);
    // The whole season to the reward screen; `moment` (optional) is called at each moment.
    bool PlayWholeSeason(const std::function<void(SeasonMoment)>& moment);

private:
    platform::Engine& engine_;
    SeasonObjects& o_;
    platform::HeadlessInput finger_;
    bool held_ = false;
};

}  // namespace app
