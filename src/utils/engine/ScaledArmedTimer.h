#pragma once

namespace Quarnwell::Utils::Filter {

// The smallest stopwatch on scaled game time: a start point and the time since it, without
// duration, armed flag or expiry queries.
class ScaledArmedTimer {
public:
    ScaledArmedTimer();
    explicit ScaledArmedTimer(float startTime);

    void Reset();
    float Elapsed() const;
    // Moves the start so that Elapsed() reads value right now.
    void SetElapsed(float value);

private:
    float startTime;  // scaled game time at the start, seconds
};

}  // namespace Quarnwell::Utils::Filter
