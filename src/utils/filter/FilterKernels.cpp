/*
 * Computes one step of each smoothing formula from the last output and the new input. The
 * functions keep no state, so the caller stores the result and passes it back as lastValue on the
 * next step. The exponential variants share one decay factor and differ in how they blend, while
 * the linear one moves by a capped step.
 */
#include "utils/filter/FilterKernels.h"
#include "platform/math/Transcendental.h"

#include <algorithm>
#include <cmath>

namespace Quarnwell::Utils::detail {

using platform::Quaternion;
using platform::Vector3;

namespace {

float DecayFactor(float tau, float deltaT) { return platform::Exp(-deltaT / tau); }

}  // namespace

float FilterKernels::ExponentialDecayFilter(float lastValue, float currentValue, float tau, float deltaT) {
    // Written as a negated test so that a NaN tau also returns here; tau <= 0 would let it through
    // to the division.
    if (!(tau > 0.0f)) {
        return currentValue;
    }
    const float a = DecayFactor(tau, deltaT);
    return a * lastValue + (1.0f - a) * currentValue;
}

Vector3 FilterKernels::ExponentialDecayFilter(const Vector3& lastValue, const Vector3& currentValue,
                                              float tau, float deltaT) {
    if (!(tau > 0.0f)) {
        return currentValue;
    }
    const float a = DecayFactor(tau, deltaT);
    const float b = 1.0f - a;
    return Vector3{a * lastValue.x + b * currentValue.x, a * lastValue.y + b * currentValue.y,
                   a * lastValue.z + b * currentValue.z};
}

Quaternion FilterKernels::ExponentialDecayFilter(const Quaternion& lastValue, const Quaternion& currentValue,
                                                 float tau, float deltaT) {
    if (!(tau > 0.0f)) {
        return currentValue;
    }
    // The blend starts at currentValue because the factor is the weight of the old value: a deltaT
    // of 0 gives 1 and keeps lastValue.
    return Quaternion::Lerp(currentValue, lastValue, DecayFactor(tau, deltaT));
}

Tuple4 FilterKernels::ExponentialDecayFilterTuble4(const Tuple4& lastValue, const Tuple4& currentValue,
                                                   float tau, float deltaT) {
    if (!(tau > 0.0f)) {
        return currentValue;
    }
    return Tuple4::Lerp(currentValue, lastValue, DecayFactor(tau, deltaT));
}

float FilterKernels::exponentialDecayFilterDegrees(float lastValue, float currentValue, float tau,
                                                   float deltaT) {
    // fmod keeps the sign of its first operand, so adding 360 lands both in (0, 720).
    const float c = std::fmod(currentValue, 360.0f) + 360.0f;
    const float l = std::fmod(lastValue, 360.0f) + 360.0f;
    // With a factor of 0.5, 350 and 10 become 710 and 370, blend to 540 and return 180. The result
    // can be negative, as it isn't wrapped.
    return ExponentialDecayFilter(l, c, tau, deltaT) - 360.0f;
}

Vector3 FilterKernels::ExponentialDecayFilterDirectonalVector(const Vector3& lastValue,
                                                              const Vector3& currentValue, float tau,
                                                              float deltaT, const Vector3& /*forward*/) {
    if (!(tau > 0.0f)) {
        return currentValue;
    }
    return LerpDirectionalVector(currentValue, lastValue, DecayFactor(tau, deltaT));
}

Vector3 FilterKernels::LerpDirectionalVector(Vector3 from, Vector3 to, float t, const Vector3& /*right*/) {
    if (Vector3::Dot(from, to) < -0.5f) {
        // Blending nearly opposite directions straight through would pass close to the zero
        // vector; go round by the perpendicular instead.
        const Vector3 detour = Vector3::Cross(from, to);
        if (t < 0.5f) {
            to = detour;
            t = 2.0f * t;
        } else {
            from = detour;
            // Maps 0.5..1 onto 0..1, so 0.75 is halfway from the detour to the target. At 0.5 both
            // halves give the detour, so they join without a jump.
            t = (t - 0.5f) * 2.0f;
        }
    }
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

float FilterKernels::LinearDecayFilter(float lastValue, float currentValue, float increment, float deltaT) {
    const float d = currentValue - lastValue;
    const float s = d < 0.0f ? -1.0f : 1.0f;
    const float m = std::fabs(d);
    // At exactly 30 the plain rate applies. With increment 10 and deltaT 0.1, a gap of 40 closes
    // by 2, a gap of 20 by 1.
    const float rate = m > 30.0f ? 2.0f * increment : increment;
    return lastValue + s * std::min(m, rate * deltaT);
}

// A zero on either side gives false, so the sequence -1, 0, 1 reports no crossing at either step.
bool FilterKernels::ZeroCrossing(float a, float b) {
    return (a < 0.0f && b > 0.0f) || (b < 0.0f && a > 0.0f);
}

}  // namespace Quarnwell::Utils::detail
