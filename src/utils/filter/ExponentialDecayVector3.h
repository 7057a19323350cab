#pragma once

#include "platform/math/Vector.h"
#include "utils/filter/IFilter.h"

namespace Quarnwell::Utils::Filter {

// First-order exponential smoothing of a position or any 3D vector, per component.
class ExponentialDecayVector3 : public IFilter<platform::Vector3> {
public:
    platform::Vector3 Hit(platform::Vector3 currentValue, float tau, float deltaT) override;
    void Reset(platform::Vector3 value) override;
    platform::Vector3 CurrentValue() const override;

private:
    platform::Vector3 v{0.0f, 0.0f, 0.0f};  // the smoothed value, written by Hit and Reset
};

}  // namespace Quarnwell::Utils::Filter
