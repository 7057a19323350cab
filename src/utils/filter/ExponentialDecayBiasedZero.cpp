/*
 * Subtracts a running average from the input; CurrentValue() repeats the last Hit result until
 * Reset.
 */
#include "utils/filter/ExponentialDecayBiasedZero.h"

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

float ExponentialDecayBiasedZero::Hit(float currentValue, float tau, float deltaT) {
    // Updated before the subtraction: from bias 0, input 10 at decay factor 0.9 returns 10 - 1 =
    // 9.
    bias = detail::FilterKernels::ExponentialDecayFilter(bias, currentValue, tau, deltaT);
    v = currentValue;
    return currentValue - bias;
}

void ExponentialDecayBiasedZero::Reset(float value) { v = value; }

float ExponentialDecayBiasedZero::CurrentValue() const { return v - bias; }

}  // namespace Quarnwell::Utils::Filter
