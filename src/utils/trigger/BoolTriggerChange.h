#pragma once

namespace vx42::Utils::Filter::Trigger {

// Reports either edge of a bool sampled once per frame.
class BoolTriggerChange {
public:
    explicit BoolTriggerChange(bool initialState);

    // Stores currentValue as the previous sample, whatever it reports.
    bool Trigger(bool currentValue);

private:
    bool previousState;  // the sample of the last Trigger call (or the initial state)
};

}  // namespace vx42::Utils::Filter::Trigger
