#pragma once

namespace vx42::Utils::Filter::Trigger {

// Reports the falling edge (true -> false) of a bool sampled once per frame.
class BoolTriggerFalse {
public:
    explicit BoolTriggerFalse(bool initialState);

    // Stores currentValue as the previous sample, whatever it reports.
    bool Trigger(bool currentValue);

private:
    bool previousState;  // the sample of the last Trigger call (or the initial state)
};

}  // namespace vx42::Utils::Filter::Trigger
