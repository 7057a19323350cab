#pragma once

#include "utils/filter/IFilter.h"

namespace Quarnwell::Utils::Filter {

// First-order exponential smoothing of a scalar.
class ExponentialDecay : public IFilter<float> {
public:
    float Hit(float currentValue, float tau, float deltaT) override;
    void Reset(float value) override;
    float CurrentValue() const override;

private:
    float v = 0.0f;  // the smoothed value, written by Hit and Reset
};

}  // namespace Quarnwell::Utils::Filter
