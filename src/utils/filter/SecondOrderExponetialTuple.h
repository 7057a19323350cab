#pragma once

#include "utils/filter/IFilter.h"
#include "utils/filter/Tuple4.h"

namespace Quarnwell::Utils::Filter {

// Two cascaded first-order stages for four floats at once. There is no neutral starting
// tuple, so the caller gives one.
class SecondOrderExponetialTuple : public IFilter<Tuple4> {
public:
    explicit SecondOrderExponetialTuple(Tuple4 initialValue);

    // Returns the second stage.
    Tuple4 Hit(Tuple4 currentValue, float tau, float deltaT) override;
    void Reset(Tuple4 value) override;
    // Reports the first stage, not the value Hit returned.
    Tuple4 CurrentValue() const override;

private:
    Tuple4 v0;  // first stage, fed the raw input
    Tuple4 v1;  // second stage, fed v0; what Hit returns
};

}  // namespace Quarnwell::Utils::Filter
