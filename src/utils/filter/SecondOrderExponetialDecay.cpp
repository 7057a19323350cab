/*
 * Chains two first-order decay steps, the second chasing the first, and keeps both between calls.
 */
#include "utils/filter/SecondOrderExponetialDecay.h"

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

using detail::FilterKernels;

float SecondOrderExponetialDecay::Hit(float currentValue, float tau, float deltaT) {
    v0 = FilterKernels::ExponentialDecayFilter(v0, currentValue, tau, deltaT);
    // Reads the v0 just updated: with a = 0.5, an input step from 0 to 1 gives v0 = 0.5 and
    // returns 0.25.
    v1 = FilterKernels::ExponentialDecayFilter(v1, v0, tau, deltaT);
    return v1;
}

void SecondOrderExponetialDecay::Reset(float value) { v0 = value; }

void SecondOrderExponetialDecay::ResetHard(float value) {
    v0 = value;
    v1 = value;
}

float SecondOrderExponetialDecay::CurrentValue() const { return v1; }

}  // namespace Quarnwell::Utils::Filter
