/*
 * Smooths an angle by passing it through the degree kernel twice, keeping both stages between
 * calls.
 */
#include "utils/filter/SecondOrderExponetialDegrees.h"

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

using detail::FilterKernels;

float SecondOrderExponetialDegrees::Hit(float currentValue, float tau, float deltaT) {
    v0 = FilterKernels::exponentialDecayFilterDegrees(v0, currentValue, tau, deltaT);
    v1 = FilterKernels::exponentialDecayFilterDegrees(v1, v0, tau, deltaT);
    return v1;
}

// Both stages are set, so nothing of the earlier angle feeds into the next Hit.
void SecondOrderExponetialDegrees::Reset(float value) {
    v0 = value;
    v1 = value;
}

float SecondOrderExponetialDegrees::CurrentValue() const { return v0; }

}  // namespace Quarnwell::Utils::Filter
