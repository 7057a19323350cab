#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "utils/filter/Tuple4.h"

namespace Quarnwell::Utils::detail {

// The per-step smoothing formulas behind the filters. They are reached as MathUtils::...
// (MathUtils derives from this struct) and are usable without a filter object.
//
// Every exponential kernel uses a = exp(-deltaT / tau) in single precision and blends
// a * lastValue + (1 - a) * currentValue, which is frame-rate independent. A tau of zero,
// below zero or not a number turns smoothing off: the result is currentValue.
struct FilterKernels {
    static float ExponentialDecayFilter(float lastValue, float currentValue, float tau, float deltaT);
    // One a for all three components.
    static platform::Vector3 ExponentialDecayFilter(const platform::Vector3& lastValue,
                                                    const platform::Vector3& currentValue, float tau,
                                                    float deltaT);
    // The engine's normalised linear blend (the shorter way round) from currentValue
    // towards lastValue with parameter a.
    static platform::Quaternion ExponentialDecayFilter(const platform::Quaternion& lastValue,
                                                       const platform::Quaternion& currentValue, float tau,
                                                       float deltaT);
    static Tuple4 ExponentialDecayFilterTuble4(const Tuple4& lastValue, const Tuple4& currentValue, float tau,
                                               float deltaT);
    // Both angles are brought into (0, 720) and filtered as plain numbers: there is no
    // shortest-arc correction, so 350 -> 10 sweeps back through 180 rather than across 0.
    static float exponentialDecayFilterDegrees(float lastValue, float currentValue, float tau, float deltaT);
    // Blends direction vectors, detouring through their cross product when they are far
    // apart. forward is accepted for callers that pass it and is not used.
    static platform::Vector3 ExponentialDecayFilterDirectonalVector(const platform::Vector3& lastValue,
                                                                    const platform::Vector3& currentValue,
                                                                    float tau, float deltaT,
                                                                    const platform::Vector3& forward);
    // from + (to - from) * clamp01(t), except that vectors more than 120 degrees apart
    // (dot < -0.5) go by way of cross(from, to): the first half of t runs from -> cross,
    // the second half cross -> to. Not normalised. right is accepted and not used.
    static platform::Vector3 LerpDirectionalVector(
        platform::Vector3 from, platform::Vector3 to, float t,
        const platform::Vector3& right = platform::Vector3::Right());
    // Moves towards currentValue by at most increment * deltaT (twice that while more than
    // 30 units away), never overshooting.
    static float LinearDecayFilter(float lastValue, float currentValue, float increment, float deltaT);
    // True when a and b lie strictly on opposite sides of zero.
    static bool ZeroCrossing(float a, float b);
};

}  // namespace Quarnwell::Utils::detail
