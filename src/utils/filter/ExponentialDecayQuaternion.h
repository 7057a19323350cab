#pragma once

#include "platform/math/Quaternion.h"
#include "utils/filter/IFilter.h"

namespace Quarnwell::Utils::Filter {

// First-order smoothing of a rotation by normalised linear blending.
class ExponentialDecayQuaternion : public IFilter<platform::Quaternion> {
public:
    platform::Quaternion Hit(platform::Quaternion currentValue, float tau, float deltaT) override;
    void Reset(platform::Quaternion value) override;
    platform::Quaternion CurrentValue() const override;

private:
    platform::Quaternion v{0.0f, 0.0f, 0.0f, 1.0f};  // the smoothed rotation, starts as identity
};

}  // namespace Quarnwell::Utils::Filter
