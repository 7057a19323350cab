/*
 * Keeps the engine's clocks and time settings in one process-wide state without locking.
 * AdvanceTime moves both clocks once per frame, MarkSceneLoaded notes the scaled clock, and the
 * getters only read. Totals add up in double and are narrowed to float on reading, except through
 * the Exact getters.
 */
#include "platform/Time.h"

#include <stdexcept>

namespace platform {
namespace {

constexpr int kDefaultFrameRate = 60;

struct TimeState {
    // Double because small steps are added for a long time: from 524288 seconds on, floats lie at
    // least 0.0625 apart and a 1/60 step would be rounded away.
    double scaled = 0.0;                      // scaled seconds, including the current frame's step
    double unscaled = 0.0;                    // unscaled seconds, likewise
    double sceneLoadedAt = 0.0;               // `scaled` when the active scene was loaded
    float delta = 0.0f;                       // scaled step of the current frame
    float unscaledDelta = 0.0f;               // unscaled step of the current frame
    int64_t frameCount = 0;                   // frames started
    float timeScale = 1.0f;                   // set by the game (pauses)
    float fixedDelta = 0.02f;                 // a setting only
    int targetFrameRate = kDefaultFrameRate;  // set by the game
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime() { return State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
float Time::TimeSinceStart() { return static_cast<float>(State().scaled); }
float Time::UnscaledTime() { return static_cast<float>(State().unscaled); }
// Subtracted in double and narrowed afterwards, so a short time since the load stays precise late
// in a long run.
float Time::TimeSinceSceneLoad() { return static_cast<float>(State().scaled - State().sceneLoadedAt); }
int64_t Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }
float Time::FixedDeltaTime() { return State().fixedDelta; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
double Time::ScaledTimeExact() { return State().scaled; }
double Time::UnscaledTimeExact() { return State().unscaled; }

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN is refused too, as comparisons with it are false. Zero
    // passes.
    if (!(scale >= 0.0f)) {
        throw std::invalid_argument("Time::SetTimeScale: the time scale must be 0 or more");
    }
    State().timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds >= 0.0f)) {
        throw std::invalid_argument("Time::SetFixedDeltaTime: the fixed step must be 0 or more seconds");
    }
    State().fixedDelta = seconds;
}

void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

float Time::TargetFrameStep() {
    // A rate of 30 gives a step of 1/30; 0 or -1 gives 1/60 and never a division by zero.
    const int rate = State().targetFrameRate > 0 ? State().targetFrameRate : kDefaultFrameRate;
    return 1.0f / static_cast<float>(rate);
}

namespace detail {

void ResetTime() { State() = TimeState{}; }

void AdvanceTime(double unscaledSeconds) {
    TimeState& state = State();
    state.frameCount += 1;
    state.unscaledDelta = static_cast<float>(unscaledSeconds);
    // A step of 0.02 at scale 0.5 gives a delta of 0.01, and the clocks gain 0.02 unscaled and
    // 0.01 scaled. The scale is read here, so changing it mid-frame leaves that frame's delta as
    // it was.
    state.delta = static_cast<float>(unscaledSeconds * state.timeScale);
    state.unscaled += unscaledSeconds;
    state.scaled += unscaledSeconds * state.timeScale;
}

// TimeSinceSceneLoad reads 0 from here until the next AdvanceTime with a scale above 0.
void MarkSceneLoaded() { State().sceneLoadedAt = State().scaled; }

}  // namespace detail
}  // namespace platform
