/*
 * Keeps one smoothed rotation that each Hit moves towards the input and stores for the next step.
 */
#include "utils/filter/ExponentialDecayQuaternion.h"

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

using platform::Quaternion;

Quaternion ExponentialDecayQuaternion::Hit(Quaternion currentValue, float tau, float deltaT) {
    v = detail::FilterKernels::ExponentialDecayFilter(v, currentValue, tau, deltaT);
    return v;
}

// Without a Reset the first Hit blends from identity; calling this first avoids that swing.
void ExponentialDecayQuaternion::Reset(Quaternion value) { v = value; }

Quaternion ExponentialDecayQuaternion::CurrentValue() const { return v; }

}  // namespace Quarnwell::Utils::Filter
