/*
 * Rounds numbers and eases values toward a moving target. Ties-to-even rounding works from floor
 * and fraction; decimal rounding scales by a power of ten and back. Damping stores nothing here:
 * the caller keeps the velocity between calls, and the angle variant only rewrites its target
 * before running the same spring.
 */
#include "platform/math/MathF.h"

#include <algorithm>
#include <cmath>

namespace platform {
inline namespace MathF {
namespace {

// 10^n by repeated exact steps, the same on every build (exact up to 10^22).
double PowerOfTen(int32_t n) {
    double power = 1.0;
    for (int32_t i = 0; i < (n < 0 ? -n : n); ++i) power *= 10.0;
    return n < 0 ? 1.0 / power : power;
}

}  // namespace

// The fraction is measured up from the floor, so negatives need no special case: -2.5 has floor
// -3, which is odd, and gives -2.
float Round(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction < 0.5f) return floor;
    if (fraction > 0.5f) return floor + 1.0f;
    // Exactly halfway: go to the even neighbour.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

int32_t RoundToEven(float value) { return static_cast<int32_t>(Round(value)); }

int32_t RoundHalfAwayFromZero(float value) { return static_cast<int32_t>(std::round(value)); }

// For example, 1.25 to one decimal scales to 12.5, rounds to 13 and returns 1.3.
double RoundHalfAwayFromZero(double value, int32_t decimals) {
    const double scale = PowerOfTen(decimals);
    return std::round(value * scale) / scale;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Leaves the velocity untouched and keeps the division by deltaTime below from meeting zero.
    if (deltaTime <= 0.0f) return current;
    // Second-order critically damped spring, integrated with a rational approximation of exp.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Capping the distance at maxSpeed * smoothTime limits the pull of a far target.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        currentVelocity = (result - target) / deltaTime;
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // From 350 to 10 the goal becomes 370, so the result can leave 0..360.
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
}

}  // namespace MathF
}  // namespace platform
