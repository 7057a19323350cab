#pragma once

// Engine time. Each frame the engine advances unscaled time by one frame step (1 / target frame
// rate when headless) and scaled time by that step times the time scale. The fixed (physics)
// step is a setting only; nothing here uses it. A time scale of 0 freezes scaled time (game
// time, delayed calls, Seconds waits); unscaled time and the frame counter go on.
//
// Read anywhere on the main thread; reset to the defaults by every new platform::Engine.

#include <cstdint>

namespace platform {

class Time {
public:
    // Scaled seconds of this frame.
    static float DeltaTime();
    // Seconds of this frame regardless of the time scale.
    static float UnscaledDeltaTime();
    // Scaled seconds since the engine started, this frame's step included.
    static float TimeSinceStart();
    // Unscaled seconds since the engine started, this frame's step included.
    static float UnscaledTime();
    // Scaled seconds since the active scene was loaded.
    static float TimeSinceSceneLoad();
    // Frames started so far: 1 during the first frame, 0 before it.
    static int64_t FrameCount();

    // 1 = real time, 0 = frozen game time. Negative: std::invalid_argument.
    static float TimeScale();
    static void SetTimeScale(float scale);

    // Seconds; 0.02 by default. Negative: std::invalid_argument.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    // Frames per second the loop aims for; 60 by default. Zero or less means the platform's
    // default rate (60) for the headless step.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // The unscaled step of one headless frame: 1 / target frame rate.
    static float TargetFrameStep();

    // The double-precision clocks the engine keeps (delayed calls and waits compare these).
    static double ScaledTimeExact();
    static double UnscaledTimeExact();
};

namespace detail {
// Back to the defaults: no frame run, scale 1, fixed step 0.02, 60 frames per second.
void ResetTime();
// Starts a frame that lasts `unscaledSeconds`.
void AdvanceTime(double unscaledSeconds);
// Remembers "now" as the time of the scene load.
void MarkSceneLoaded();
}  // namespace detail

}  // namespace platform
