#pragma once

#include "utils/filter/ExponentialDecay.h"
#include "utils/filter/IFilterPushPull.h"

namespace Quarnwell::Utils::Filter {

// Exponential smoothing with one time constant while the input moves away from zero and
// another while it falls back between the last output and zero.
class ExponentialDecayPushPull : public IFilterPushPull<float> {
public:
    float Hit(float currentValue, float tauPushAwayFromZero, float tauPullTowardsZero, float deltaT) override;
    // Sets the inner filter's value; lastValue (which picks the next time constant) is kept.
    void Reset(float value) override;

private:
    ExponentialDecay filter;  // the smoothing stage, stepped by Hit
    float lastValue = 0.0f;   // the previous output of Hit
};

}  // namespace Quarnwell::Utils::Filter
