#include "utils/engine/CustomTimer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/Time.h"

namespace Quarnwell::Utils {

namespace {

// The engine's fixed (physics) step at speed 1.
constexpr float kBaseFixedDeltaTime = 0.02f;

struct GameClock {
    float timeScale = 1.0f;              // requested speed; written by SetTimeScale(float)
    float scaledTime = 0.0f;             // seconds; advanced by OnFrame, reset on start
    float unscaledTimeWithPause = 0.0f;  // seconds; advanced by OnFrame, reset on start
    BoolStack pauseStack;                // held pause tokens; written by SetPause / ClearPause
    bool timeScaleIsLocked = false;      // callers' flag; written by SetTimeScaleIsLocked
};

// Made on first use, so other static initialisers may use the clock safely.
GameClock& Clock() {
    static GameClock clock;
    return clock;
}

}  // namespace

float CustomTimer::TimeScale() { return Clock().timeScale; }

void CustomTimer::SetTimeScale(float value) {
    // Not-a-number would pass a plain "< 0" test and later stall the engine at scale 0, and
    // an infinite speed makes every scaled clock infinite: both are refused like a negative one.
    if (!(value >= 0.0f) || std::isinf(value)) {
        throw std::invalid_argument(
            "CustomTimer::SetTimeScale: the time scale must be a finite number 0 or more, got " +
            std::to_string(value));
    }
    Clock().timeScale = value;
    SetTimeScale();
}

void CustomTimer::SetPause(const std::string& pauseToken, bool value) {
    if (value) {
        Clock().pauseStack.Add(pauseToken);
    } else {
        Clock().pauseStack.Remove(pauseToken);
    }
    SetTimeScale();
}

void CustomTimer::ClearPause() { Clock().pauseStack.Clear(); }

bool CustomTimer::Pause() { return Clock().pauseStack.IsSet(); }

float CustomTimer::deltaTime() { return platform::Time::DeltaTime(); }

float CustomTimer::deltaTimeWithoutPause() { return platform::Time::UnscaledDeltaTime() * Clock().timeScale; }

float CustomTimer::unscaledDeltaTimeWithPause() {
    return Pause() ? 0.0f : platform::Time::UnscaledDeltaTime();
}

float CustomTimer::UnscaledDeltaTime() { return platform::Time::UnscaledDeltaTime(); }

float CustomTimer::ScaledTime() { return Clock().scaledTime; }

float CustomTimer::UnscaledTimeWithPause() { return Clock().unscaledTimeWithPause; }

float CustomTimer::UnscaledTime() { return platform::Time::UnscaledTime(); }

bool CustomTimer::TimeScaleIsLocked() { return Clock().timeScaleIsLocked; }

void CustomTimer::SetTimeScaleIsLocked(bool value) { Clock().timeScaleIsLocked = value; }

void CustomTimer::OnBeforeFirstFrame() {
    Clock().scaledTime = 0.0f;
    Clock().unscaledTimeWithPause = 0.0f;
}

void CustomTimer::OnFrame() {
    GameClock& clock = Clock();
    if (clock.pauseStack.IsSet()) {
        return;
    }
    // The engine's step is already multiplied by its time scale.
    clock.scaledTime += platform::Time::DeltaTime();
    clock.unscaledTimeWithPause += platform::Time::UnscaledDeltaTime();
}

void CustomTimer::SetTimeScale() {
    const GameClock& clock = Clock();
    const bool paused = clock.pauseStack.IsSet();
    platform::Time::SetTimeScale(paused ? 0.0f : clock.timeScale);
    platform::Time::SetFixedDeltaTime(paused ? 0.0f : kBaseFixedDeltaTime * clock.timeScale);
}

}  // namespace Quarnwell::Utils
