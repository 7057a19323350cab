#pragma once

#include "utils/filter/IFilter.h"

namespace Quarnwell::Utils::Filter {

// High-pass companion of ExponentialDecay: follows the input minus its slow average, so a
// steady input decays towards 0 and only changes show through.
class ExponentialDecayBiasedZero : public IFilter<float> {
public:
    float Hit(float currentValue, float tau, float deltaT) override;
    // Sets the raw value only; the running average is kept.
    void Reset(float value) override;
    float CurrentValue() const override;

private:
    float v = 0.0f;     // the last raw input (or the Reset value)
    float bias = 0.0f;  // the slow exponential average of the input, written by Hit
};

}  // namespace Quarnwell::Utils::Filter
