/*
 * Plays a season by pressing the on-screen controls and stepping the engine, so the game's own
 * input handling does the work. PlayWholeSeason chains GrowTo and Play in the order the season
 * stops for its games; both are built on RunUntil, which steps a frame and then tests a condition.
 * Whether the finger is down is kept in held_ across these calls.
 */
#include "app/SeasonPlayer.h"

#include "platform/ui/Ui.h"

namespace app {

void SeasonPlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Step();
}

bool SeasonPlayer::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        engine_.Step();
        if (done()) return true;
    }
    return false;
}

void SeasonPlayer::Hold(const platform::SceneObject& control) {
    finger_.Press(control.GetComponent<platform::RectTransform>()->ScreenRect().Center());
    held_ = true;
}

// Does nothing when no control is held, so callers may release without checking.
void SeasonPlayer::Release() {
    if (held_) finger_.Release();
    held_ = false;
}

bool SeasonPlayer::GrowTo(float mark) {
    auto takesPresses = [&] { return o_.growButton->GetComponent<platform::PointerEventRelay>()->Enabled(); };
    if (!RunUntil(takesPresses, 120)) return false;
    Hold(*o_.growButton);
    // A mark the fill never passes makes the reward screen the end, which is how the last
    // GrowTo(2.0f) runs to the harvest.
    const bool reached = RunUntil(
        [&] { return o_.season->lastFillAmount > mark || o_.reward->Object().ActiveSelf(); }, 200000);
    Release();
    return reached;
}

// The flag comes by reference because the game changes it while frames run; a copy would never
// show the start or the end.
bool SeasonPlayer::Play(const platform::SceneObject& button, const platform::UiImage& gauge, float target,
                        const bool& running, float seconds) {
    if (!running) Frames(65);  // the button takes presses one second after it appears
    auto keep = [&] {
        if (!held_ && gauge.FillAmount() < target) {
            Hold(button);
        } else if (held_ && gauge.FillAmount() >= target) {
            Release();
        }
    };
    // Fill past the start line (0.467), then keep the gauge where it belongs.
    if (!RunUntil(
            [&] {
                keep();
                return running;
            },
            600))
        return false;
    // 5 seconds become 300 frames. A negative time gives a limit so large that the game's own end
    // stops the loop.
    int frames = seconds < 0.0f ? 1 << 30 : static_cast<int>(seconds * 60.0f);
    RunUntil(
        [&] {
            keep();
            return !running || --frames <= 0;
        },
        1 << 30);
    // If the time ran out with the game still on, the finger stays as it is, so a second call
    // carries on the same game without a break.
    if (!running) Release();
    return true;
}

bool SeasonPlayer::PlayWholeSeason(const std::function<void(SeasonMoment)>& moment) {
    // Returns true so that it fits into the && chains below, where a failed step skips the later
    // ones.
    auto at = [&](SeasonMoment m) {
        if (moment) moment(m);
        return true;
    };
    TimeController& s = *o_.season;
    Frames(30);
    bool ok = at(SeasonMoment::Start);
    ok = ok && GrowTo(0.54f);
    ok = ok &&
         Play(*o_.rainButton, *s.WaterImage, s.gameLogicControllerRain->waterSweetSpotValue,
              TimeController::rainTimerRunning, 5.0f) &&
         at(SeasonMoment::RainGame);
    ok = ok && Play(*o_.rainButton, *s.WaterImage, s.gameLogicControllerRain->waterSweetSpotValue,
                    TimeController::rainTimerRunning, -1.0f);
    ok = ok && GrowTo(0.85f);
    ok = ok &&
         Play(*o_.sunButton, *s.SunImage, s.gameLogicControllerSun->waterSweetSpotValue,
              TimeController::sunTimerRunning, 5.0f) &&
         at(SeasonMoment::SunGame);
    ok = ok && Play(*o_.sunButton, *s.SunImage, s.gameLogicControllerSun->waterSweetSpotValue,
                    TimeController::sunTimerRunning, -1.0f);
    ok = ok && GrowTo(2.0f);
    Frames(90);
    ok = ok && o_.reward->Object().ActiveSelf() && at(SeasonMoment::Reward);
    return ok;
}

}  // namespace app
