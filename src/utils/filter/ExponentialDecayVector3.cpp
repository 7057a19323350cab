/*
 * Keeps one smoothed vector that each Hit moves towards the input and stores for the next step.
 */
#include "utils/filter/ExponentialDecayVector3.h"

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

using platform::Vector3;

Vector3 ExponentialDecayVector3::Hit(Vector3 currentValue, float tau, float deltaT) {
    v = detail::FilterKernels::ExponentialDecayFilter(v, currentValue, tau, deltaT);
    return v;
}

// Replaces the history at once, for instance after a jump that should not be smoothed.
void ExponentialDecayVector3::Reset(Vector3 value) { v = value; }

Vector3 ExponentialDecayVector3::CurrentValue() const { return v; }

}  // namespace Quarnwell::Utils::Filter
