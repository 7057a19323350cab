#pragma once

namespace vx42::Utils::Filter::Trigger {

// Reports the rising edge (false -> true) of a bool sampled once per frame.
class BoolTriggerTrue {
public:
    explicit BoolTriggerTrue(bool initialState);

    // Stores currentValue as the previous sample, whatever it reports.
    bool Trigger(bool currentValue);

private:
    bool previousState;  // the sample of the last Trigger call (or the initial state)
};

}  // namespace vx42::Utils::Filter::Trigger
