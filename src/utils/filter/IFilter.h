#pragma once

namespace Quarnwell::Utils::Filter {

// A smoothing filter stepped once per frame: Hit takes the raw value, the time constant tau
// (seconds) and the frame's step deltaT (seconds) and returns the smoothed value.
template <class T>
class IFilter {
public:
    virtual ~IFilter() = default;

    virtual T Hit(T currentValue, float tau, float deltaT) = 0;
    virtual void Reset(T value) = 0;
    virtual T CurrentValue() const = 0;
};

}  // namespace Quarnwell::Utils::Filter
