/*
 * Smooths a rotation by blending v0 towards the input and then v1 towards the new v0.
 */
#include "utils/filter/SecondOrderExponetialQuaternion.h"

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

using detail::FilterKernels;
using platform::Quaternion;

Quaternion SecondOrderExponetialQuaternion::Hit(Quaternion currentValue, float tau, float deltaT) {
    v0 = FilterKernels::ExponentialDecayFilter(v0, currentValue, tau, deltaT);
    // With tau at zero or below, both steps pass their input through, so the output is
    // currentValue at once.
    v1 = FilterKernels::ExponentialDecayFilter(v1, v0, tau, deltaT);
    return v1;
}

// CurrentValue stays as it was until the next Hit, because v1 is untouched.
void SecondOrderExponetialQuaternion::Reset(Quaternion value) { v0 = value; }

void SecondOrderExponetialQuaternion::ResetHard(Quaternion value) {
    v0 = value;
    v1 = value;
}

Quaternion SecondOrderExponetialQuaternion::CurrentValue() const { return v1; }

}  // namespace Quarnwell::Utils::Filter
