#pragma once

#include "utils/filter/IFilter.h"

namespace Quarnwell::Utils::Filter {

// Two cascaded first-order stages: smoother than one stage, and it starts gently (no jump in
// slope) when the input steps.
class SecondOrderExponetialDecay : public IFilter<float> {
public:
    float Hit(float currentValue, float tau, float deltaT) override;
    // Sets the first stage only; the output glides from where it was.
    void Reset(float value) override;
    // Sets both stages: the output jumps to value. For the library's own use.
    void ResetHard(float value);
    float CurrentValue() const override;

private:
    float v0 = 0.0f;  // first stage, fed the raw input
    float v1 = 0.0f;  // second stage, fed v0; the output
};

}  // namespace Quarnwell::Utils::Filter
