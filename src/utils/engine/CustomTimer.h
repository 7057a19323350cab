#pragma once

#include <string>

#include "platform/Component.h"
#include "utils/time/BoolStack.h"

namespace Quarnwell::Utils {

// The game's clock on top of the engine's: a global game speed, a pause that any number of
// parties can hold at once (each under its own token), and two accumulated clocks that the
// timers read: scaled game time, and real time that stands still while paused.
//
// Pausing drives the engine's time scale and fixed step to 0. After SetPause or a time-scale
// write the engine runs at scale 0 / fixed step 0 while a token is held, and otherwise at
// TimeScale() / 0.02 * TimeScale().
//
// All state is static (one game clock per process, surviving scene loads); the component
// only advances the two clocks, so a scene holds exactly one CustomTimer. Main thread only.
class CustomTimer : public platform::ComponentOf<CustomTimer> {
public:
    // The requested game speed, applied to the engine while nothing holds the pause.
    static float TimeScale();
    // Stores the speed and re-applies the engine settings. A negative, infinite or
    // not-a-number speed is an std::invalid_argument and changes nothing.
    static void SetTimeScale(float value);

    // Holds (value true) or releases (false) the pause under pauseToken, then re-applies the
    // engine settings. Tokens are not counted: one release ends any number of holds.
    static void SetPause(const std::string& pauseToken, bool value);
    // Drops every token without touching the engine: a pause in force stays in force in the
    // engine (scale 0) until the next SetPause or SetTimeScale, while Pause() reads false.
    static void ClearPause();
    static bool Pause();

    // The engine's scaled frame step (0 while paused).
    static float deltaTime();
    // The engine's unscaled frame step times TimeScale(); ignores the pause.
    static float deltaTimeWithoutPause();
    // 0 while paused, else the engine's unscaled frame step.
    static float unscaledDeltaTimeWithPause();
    static float UnscaledDeltaTime();

    // Seconds of scaled game time since the component started; frozen while paused.
    static float ScaledTime();
    // Seconds of real time since the component started, not counting paused frames.
    static float UnscaledTimeWithPause();
    // The engine's unscaled seconds since start.
    static float UnscaledTime();

    // A flag for callers that want to keep others off the speed; nothing here reads it.
    static bool TimeScaleIsLocked();
    static void SetTimeScaleIsLocked(bool value);

    // Game time counts from the moment the component starts (again after a scene reload).
    void OnBeforeFirstFrame() override;
    // Advances both clocks by this frame's steps unless paused.
    void OnFrame() override;

private:
    // Applies pause and speed to the engine's time scale and fixed step.
    static void SetTimeScale();
};

}  // namespace Quarnwell::Utils
