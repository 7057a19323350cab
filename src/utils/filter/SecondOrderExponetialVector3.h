#pragma once

#include "platform/math/Vector.h"
#include "utils/filter/IFilter.h"

namespace Quarnwell::Utils::Filter {

// Two cascaded first-order stages for a 3D vector.
class SecondOrderExponetialVector3 : public IFilter<platform::Vector3> {
public:
    platform::Vector3 Hit(platform::Vector3 currentValue, float tau, float deltaT) override;
    // Sets the first stage only; the output glides from where it was.
    void Reset(platform::Vector3 value) override;
    // Sets both stages: the output jumps to value. For the library's own use.
    void ResetHard(platform::Vector3 value);
    platform::Vector3 CurrentValue() const override;

private:
    platform::Vector3 v0{0.0f, 0.0f, 0.0f};  // first stage, fed the raw input
    platform::Vector3 v1{0.0f, 0.0f, 0.0f};  // second stage, fed v0; the output
};

}  // namespace Quarnwell::Utils::Filter
