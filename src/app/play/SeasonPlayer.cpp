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
    bool Frame() override {
        engine_.Step();
        return true;
    }

private:
    platform::Engine& engine_;
    platform::HeadlessInput finger_;
};

}  // namespace

SeasonPlayer::SeasonPlayer(platform::Engine& engine, SeasonObjects& objects)
    : own_(std::make_unique<EngineDriver>(engine)), driver_(*own_), o_(objects) {}

SeasonPlayer::SeasonPlayer(FrameDriver& driver, SeasonObjects& objects) : driver_(driver), o_(objects) {}

SeasonPlayer::~SeasonPlayer() = default;

bool SeasonPlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!driver_.Frame()) return false;
    }
    return true;
}

bool SeasonPlayer::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (!driver_.Frame()) return false;
        if (done()) return true;
    }
    return false;
}

void SeasonPlayer::Hold(const platform::SceneObject& control) {
    driver_.Press(control.GetComponent<platform::RectTransform>()->ScreenRect().Center());
    held_ = true;
}

void SeasonPlayer::Release() {
    if (held_) driver_.Release();
    held_ = false;
}

bool SeasonPlayer::GrowTo(float mark) {
    auto takesPresses = [&] { return o_.growButton->GetComponent<platform::PointerEventRelay>()->Enabled(); };
    if (!RunUntil(takesPresses, 120)) return false;
    Hold(*o_.growButton);
    const bool reached = RunUntil(
        [&] { return o_.season->lastFillAmount > mark || o_.reward->Object().ActiveSelf(); }, 200000);
    Release();
    return reached;
}

bool SeasonPlayer::Play(const platform::SceneObject& button, const platform::UiImage& gauge, float target,
                        const bool& running, float seconds) {
    if (!running && !Frames(65)) return false;  // the button takes presses one second after it appears
    // Until the timer runs the gauge goes past the start line, a little above it so that the
    // gauge's own fall in a released frame does not take it back.
    const float startFill = kGameStartFill + 0.02f;
    auto keep = [&] {
        const float aim = running ? target : std::max(target, startFill);
        if (!held_ && gauge.FillAmount() < aim) {
            Hold(button);
        } else if (held_ && gauge.FillAmount() >= aim) {
            Release();
        }
    };
    if (!RunUntil(
            [&] {
                keep();
                return running;
            },
            600))
        return false;
    int frames = seconds < 0.0f ? 1 << 30 : static_cast<int>(seconds * 60.0f);
    const bool ran = RunUntil(
        [&] {
            keep();
            return !running || --frames <= 0;
        },
        1 << 30);
    if (!running) Release();
    return ran;
}

bool SeasonPlayer::PlayWholeSeason(const std::function<void(SeasonMoment)>& moment) {
    auto at = [&](SeasonMoment m) {
        if (moment) moment(m);
        return true;
    };
    TimeController& s = *o_.season;
    bool ok = Frames(30) && at(SeasonMoment::Start);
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
    ok = ok && Frames(90);
    ok = ok && o_.reward->Object().ActiveSelf() && at(SeasonMoment::Reward);
    return ok;
}

}  // namespace app
