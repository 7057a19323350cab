/*
 * Keeps one smoothed float as the starting point of the next step, so each Hit depends on the
 * earlier ones.
 */
#include "utils/filter/ExponentialDecay.h"

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

float ExponentialDecay::Hit(float currentValue, float tau, float deltaT) {
    v = detail::FilterKernels::ExponentialDecayFilter(v, currentValue, tau, deltaT);
    return v;
}

// The next Hit blends from this value.
void ExponentialDecay::Reset(float value) { v = value; }

float ExponentialDecay::CurrentValue() const { return v; }

}  // namespace Quarnwell::Utils::Filter
