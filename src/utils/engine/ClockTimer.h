#pragma once

namespace Quarnwell::Utils::Filter::detail {

// The stopwatch shared by ScaledTimer, UnscaledTimer and UnscaledTimerWithPause; they differ
// only in the clock they read. It never ticks: every query reads the clock anew.
//
// HasExpired compares strictly: at exactly startTime + duration the timer has not expired.
template <float (*Now)()>
class ClockTimer {
public:
    // Seconds after which the timer counts as expired.
    float duration = 0.0f;
    // Whether the ...Armed queries report anything; set by ResetAndArm, cleared by
    // ResetAndDisarm or assignment.
    bool isArmed = false;

    ClockTimer() : startTime(Now()) {}
    explicit ClockTimer(float startTime) : startTime(startTime) {}

    void Reset() { startTime = Now(); }
    void ResetAndDisarm() {
        isArmed = false;
        startTime = Now();
    }
    void ResetAndArm() {
        isArmed = true;
        startTime = Now();
    }

    float Elapsed() const { return Now() - startTime; }
    // Moves the start so that Elapsed() reads value right now.
    void SetElapsed(float value) { startTime = Now() - value; }

    // The fraction of duration that has passed, not clamped (a duration of 0 gives an
    // infinity or not-a-number).
    float ExpiredValue() const { return (Now() - startTime) / duration; }
    float ExpiredValueArmed() const { return isArmed ? ExpiredValue() : 0.0f; }
    bool HasExpired() const { return Now() > startTime + duration; }
    bool HasExpiredArmed() const { return isArmed && HasExpired(); }

private:
    float startTime;  // the clock's reading at the start, seconds
};

}  // namespace Quarnwell::Utils::Filter::detail
