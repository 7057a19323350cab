/*
 * Smooths four floats together through two chained decay steps that share one tau and deltaT.
 */
#include "utils/filter/SecondOrderExponetialTuple.h"

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

using detail::FilterKernels;

// Both stages start at initialValue, so the first Hit does not blend up from Tuple4's default
// zeros.
SecondOrderExponetialTuple::SecondOrderExponetialTuple(Tuple4 initialValue)
    : v0(initialValue), v1(initialValue) {}

Tuple4 SecondOrderExponetialTuple::Hit(Tuple4 currentValue, float tau, float deltaT) {
    v0 = FilterKernels::ExponentialDecayFilterTuble4(v0, currentValue, tau, deltaT);
    v1 = FilterKernels::ExponentialDecayFilterTuble4(v1, v0, tau, deltaT);
    return v1;
}

// Setting both stages leaves no lag from earlier input.
void SecondOrderExponetialTuple::Reset(Tuple4 value) {
    v0 = value;
    v1 = value;
}

Tuple4 SecondOrderExponetialTuple::CurrentValue() const { return v0; }

}  // namespace Quarnwell::Utils::Filter
