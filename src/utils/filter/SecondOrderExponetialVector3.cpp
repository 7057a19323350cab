/*
 * Smooths a 3D vector by running it through two decay steps, the second fed by the first.
 */
#include "utils/filter/SecondOrderExponetialVector3.h"

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

using detail::FilterKernels;
using platform::Vector3;

Vector3 SecondOrderExponetialVector3::Hit(Vector3 currentValue, float tau, float deltaT) {
    v0 = FilterKernels::ExponentialDecayFilter(v0, currentValue, tau, deltaT);
    // Must follow the v0 update, or the output would lag the input by one more call.
    v1 = FilterKernels::ExponentialDecayFilter(v1, v0, tau, deltaT);
    return v1;
}

// The next Hit pulls v1 towards the new v0 gradually.
void SecondOrderExponetialVector3::Reset(Vector3 value) { v0 = value; }

void SecondOrderExponetialVector3::ResetHard(Vector3 value) {
    v0 = value;
    v1 = value;
}

Vector3 SecondOrderExponetialVector3::CurrentValue() const { return v1; }

}  // namespace Quarnwell::Utils::Filter
