#pragma once

namespace Quarnwell::Utils::Filter {

// Sign-aware smoothing: tauPush while the magnitude grows, tauPull while it shrinks, and a
// change of sign snaps the output to 0 for one step instead of sweeping through zero.
class PushPull {
public:
    float filter(float currentValue, float tauPush, float tauPull, float deltaT);

private:
    float lastValue = 0.0f;  // the previous output of filter
};

}  // namespace Quarnwell::Utils::Filter
