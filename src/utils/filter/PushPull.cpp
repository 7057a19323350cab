/*
 * Smooths a value with one of two time constants, picked by comparing its magnitude with the last
 * output.
 */
#include "utils/filter/PushPull.h"

#include <cmath>

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

using detail::FilterKernels;

float PushPull::filter(float currentValue, float tauPush, float tauPull, float deltaT) {
    float result = 0.0f;
    if (!FilterKernels::ZeroCrossing(currentValue, lastValue)) {
        // Equal magnitudes take tauPush, as does any step away from a last output of 0.
        const float tau = std::fabs(currentValue) < std::fabs(lastValue) ? tauPull : tauPush;
        result = FilterKernels::ExponentialDecayFilter(lastValue, currentValue, tau, deltaT);
    }
    lastValue = result;
    return result;
}

}  // namespace Quarnwell::Utils::Filter
