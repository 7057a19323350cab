#pragma once

#include <cstdint>

namespace vx42::Utils::Filter::Trigger {

// Reports an integer sample that differs from the previous one.
class IntTrigger {
public:
    explicit IntTrigger(int32_t initialValue);

    bool hasChanged(int32_t newValue);

private:
    int32_t value;  // the sample of the last hasChanged call (or the initial value)
};

}  // namespace vx42::Utils::Filter::Trigger
