#pragma once

#include "platform/math/Quaternion.h"
#include "utils/filter/IFilter.h"

namespace Quarnwell::Utils::Filter {

// Two cascaded first-order stages for a rotation (normalised linear blending),
// both stages starting at the identity.
class SecondOrderExponetialQuaternion : public IFilter<platform::Quaternion> {
public:
    platform::Quaternion Hit(platform::Quaternion currentValue, float tau, float deltaT) override;
    // Sets the first stage only; the output glides from where it was.
    void Reset(platform::Quaternion value) override;
    // Sets both stages: the output jumps to value. For the library's own use.
    void ResetHard(platform::Quaternion value);
    platform::Quaternion CurrentValue() const override;

private:
    platform::Quaternion v0{0.0f, 0.0f, 0.0f, 1.0f};  // first stage, fed the raw input
    platform::Quaternion v1{0.0f, 0.0f, 0.0f, 1.0f};  // second stage, fed v0; the output
};

}  // namespace Quarnwell::Utils::Filter
