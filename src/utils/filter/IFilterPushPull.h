#pragma once

namespace Quarnwell::Utils::Filter {

// A filter with one time constant for moving away from zero and another for falling back
// towards it (a meter that rises quickly and settles slowly, or the other way round).
template <class T>
class IFilterPushPull {
public:
    virtual ~IFilterPushPull() = default;

    virtual T Hit(T currentValue, float tauPushAwayFromZero, float tauPullTowardsZero, float deltaT) = 0;
    virtual void Reset(T value) = 0;
};

}  // namespace Quarnwell::Utils::Filter
