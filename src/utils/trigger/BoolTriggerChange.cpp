/*
 * Detects any change of a bool by comparing it with the stored sample.
 */
#include "utils/trigger/BoolTriggerChange.h"

namespace vx42::Utils::Filter::Trigger {

BoolTriggerChange::BoolTriggerChange(bool initialState) : previousState(initialState) {}

bool BoolTriggerChange::Trigger(bool currentValue) {
    const bool triggered = currentValue != previousState;
    // Stored after the comparison, which needs the old sample.
    previousState = currentValue;
    return triggered;
}

}  // namespace vx42::Utils::Filter::Trigger
