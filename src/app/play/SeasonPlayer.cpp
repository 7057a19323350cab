/*
 * Plays the season by pressing its controls and running frames until the game reaches a wanted
 * state. Each play is a coroutine built on RunningFrames and RunningUntil, which await one driver
 * frame at a time; a frame that reports false ends the play with false, and the callers pass that
 * up. GrowingTo and Playing steer through Hold and Release, which share `held_`, and
 * PlayingWholeSeason strings them together. The game's own state is read again after each frame,
 * so the plays follow the game and not a fixed script.
 */
#include "app/play/SeasonPlayer.h"

#include <algorithm>

#include "platform/ui/Ui.h"

namespace app {
namespace {

// Frames straight to the engine, the finger queued through HeadlessInput.
class EngineDriver final : public FrameDriver {
public:
    explicit EngineDriver(platform::Engine& engine) : engine_(engine) {}
    void Press(platform::Vector2 at) override { finger_.Press(at); }
    void Release() override { finger_.Release(); }
    // The engine has no way to stop a play here, so a play on this driver ends by its condition or
    // its frame limit.
    bool Frame() override {
        engine_.Step();
        return true;
    }

private:
    platform::Engine& engine_;
    platform::HeadlessInput finger_;
};

}  // namespace

// `own_` is declared before `driver_` and so is built first; swapping the two members would bind
// `driver_` through an empty pointer.
SeasonPlayer::SeasonPlayer(platform::Engine& engine, SeasonObjects& objects)
    : own_(std::make_unique<EngineDriver>(engine)), driver_(*own_), o_(objects) {}

SeasonPlayer::SeasonPlayer(FrameDriver& driver, SeasonObjects& objects) : driver_(driver), o_(objects) {}

SeasonPlayer::~SeasonPlayer() = default;

FrameTask SeasonPlayer::RunningFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (const bool ok = co_await NextFrame(driver_); !ok) co_return false;
    }
    co_return true;
}

// `done` is taken by value so that the coroutine keeps its own copy while suspended. It is tested
// after a frame, never before the first.
FrameTask SeasonPlayer::RunningUntil(std::function<bool()> done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (const bool ok = co_await NextFrame(driver_); !ok) co_return false;
        if (done()) co_return true;
    }
    co_return false;
}

// Presses where the control's centre is at this moment; the control needs a RectTransform.
void SeasonPlayer::Hold(const platform::SceneObject& control) {
    driver_.Press(control.GetComponent<platform::RectTransform>()->ScreenRect().Center());
    held_ = true;
}

// Harmless when nothing is held, so callers need not check first.
void SeasonPlayer::Release() {
    if (held_) driver_.Release();
    held_ = false;
}

FrameTask SeasonPlayer::GrowingTo(float mark) {
    auto takesPresses = [&] { return o_.growButton->GetComponent<platform::PointerEventRelay>()->Enabled(); };
    if (const bool ok = co_await RunningUntil(takesPresses, 120); !ok) co_return false;
    Hold(*o_.growButton);
    const bool reached = co_await RunningUntil(
        [&] { return o_.season->lastFillAmount > mark || o_.reward->Object().ActiveSelf(); }, 200000);
    // Let go whether the mark was reached, the frames ran out or the driver stopped.
    Release();
    co_return reached;
}

// `button`, `gauge` and `running` are references kept across suspensions, so they must outlive the
// task. `running` has to be the game's live flag, as a copy would never change.
FrameTask SeasonPlayer::Playing(const platform::SceneObject& button, const platform::UiImage& gauge,
                                float target, const bool& running, float seconds) {
    // The button takes presses one second after it appears.
    if (!running) {
        // A little over a second at 60 frames a second, the rate used for `seconds` below too.
        if (const bool ok = co_await RunningFrames(65); !ok) co_return false;
    }
    // Until the timer runs the gauge goes past the start line, a little above it so that the
    // gauge's own fall in a released frame does not take it back.
    const float startFill = kGameStartFill + 0.02f;
    // With a target of 0.4 the aim is 0.487 until the timer runs, then 0.4; a target of 0.6 is the
    // aim throughout.
    auto keep = [&] {
        const float aim = running ? target : std::max(target, startFill);
        if (!held_ && gauge.FillAmount() < aim) {
            Hold(button);
        } else if (held_ && gauge.FillAmount() >= aim) {
            Release();
        }
    };
    if (const bool ok = co_await RunningUntil(
            [&] {
                keep();
                return running;
            },
            600);
        !ok)
        co_return false;
    // 5 seconds make 300 frames; a negative time gives a count so large that the end of the game
    // comes first.
    int frames = seconds < 0.0f ? 1 << 30 : static_cast<int>(seconds * 60.0f);
    const bool ran = co_await RunningUntil(
        [&] {
            keep();
            return !running || --frames <= 0;
        },
        1 << 30);
    // If the time ran out with the game still going, the finger stays as it is and the next call
    // carries on from `held_`.
    if (!running) Release();
    co_return ran;
}

FrameTask SeasonPlayer::PlayingWholeSeason(std::function<void(SeasonMoment)> moment) {
    auto at = [&](SeasonMoment m) {
        if (moment) moment(m);
    };
    TimeController& s = *o_.season;
    if (const bool ok = co_await RunningFrames(30); !ok) co_return false;
    at(SeasonMoment::Start);
    if (const bool ok = co_await GrowingTo(0.54f); !ok) co_return false;
    if (const bool ok =
            co_await Playing(*o_.rainButton, *s.WaterImage, s.gameLogicControllerRain->waterSweetSpotValue,
                             TimeController::rainTimerRunning, 5.0f);
        !ok)
        co_return false;
    at(SeasonMoment::RainGame);
    // The same game again, now to its end: with the timer running, the opening wait and the start
    // line are skipped.
    if (const bool ok =
            co_await Playing(*o_.rainButton, *s.WaterImage, s.gameLogicControllerRain->waterSweetSpotValue,
                             TimeController::rainTimerRunning, -1.0f);
        !ok)
        co_return false;
    if (const bool ok = co_await GrowingTo(0.85f); !ok) co_return false;
    if (const bool ok =
            co_await Playing(*o_.sunButton, *s.SunImage, s.gameLogicControllerSun->waterSweetSpotValue,
                             TimeController::sunTimerRunning, 5.0f);
        !ok)
        co_return false;
    at(SeasonMoment::SunGame);
    if (const bool ok =
            co_await Playing(*o_.sunButton, *s.SunImage, s.gameLogicControllerSun->waterSweetSpotValue,
                             TimeController::sunTimerRunning, -1.0f);
        !ok)
        co_return false;
    if (const bool ok = co_await GrowingTo(2.0f); !ok) co_return false;
    if (const bool ok = co_await RunningFrames(90); !ok) co_return false;
    // GrowingTo also succeeds by passing its mark, so the reward screen is checked for itself.
    if (!o_.reward->Object().ActiveSelf()) co_return false;
    at(SeasonMoment::Reward);
    co_return true;
}

}  // namespace app
