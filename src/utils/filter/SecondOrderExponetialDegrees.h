#pragma once

#include "utils/filter/IFilter.h"

namespace Quarnwell::Utils::Filter {

// Two cascaded stages of the degree kernel (angles taken modulo 360, no shortest arc).
class SecondOrderExponetialDegrees : public IFilter<float> {
public:
    // Returns the second stage.
    float Hit(float currentValue, float tau, float deltaT) override;
    void Reset(float value) override;
    // Reports the first stage, not the value Hit returned.
    float CurrentValue() const override;

private:
    float v0 = 0.0f;  // first stage, degrees, fed the raw input
    float v1 = 0.0f;  // second stage, degrees, fed v0; what Hit returns
};

}  // namespace Quarnwell::Utils::Filter
