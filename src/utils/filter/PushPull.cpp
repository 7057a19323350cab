#include "utils/filter/PushPull.h"

#include <cmath>

#include "utils/filter/FilterKernels.h"

namespace Quarnwell::Utils::Filter {

float PushPull::filter(float currentValue, float tauPush, float tauPull, float deltaT) {
    float result = 0.0f;
    if (!detail::FilterKernels::ZeroCrossing(currentValue, lastValue)) {
        const float tau = std::fabs(currentValue) < std::fabs(lastValue) ? tauPull : tauPush;
        result = detail::FilterKernels::ExponentialDecayFilter(lastValue, currentValue, tau, deltaT);
    }
    lastValue = result;
    return result;
}

} // namespace Quarnwell::Utils::Filter
