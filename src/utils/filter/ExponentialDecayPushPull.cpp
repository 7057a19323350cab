#include "utils/filter/ExponentialDecayPushPull.h"

namespace Quarnwell::Utils::Filter {

float ExponentialDecayPushPull::Hit(float currentValue, float tauPushAwayFromZero, float tauPullTowardsZero,
                                    float deltaT) {
    // The input lies between the last output and zero (bounds included): pulling back.
    const bool pulling = (currentValue <= 0.0f && lastValue <= currentValue) ||
                         (currentValue >= 0.0f && lastValue >= currentValue);
    const float tau = pulling ? tauPullTowardsZero : tauPushAwayFromZero;
    lastValue = filter.Hit(currentValue, tau, deltaT);
    return lastValue;
}

void ExponentialDecayPushPull::Reset(float value) { filter.Reset(value); }

}  // namespace Quarnwell::Utils::Filter
