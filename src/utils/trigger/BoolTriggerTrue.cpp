/*
 * Detects a bool going from false to true between two calls.
 */
#include "utils/trigger/BoolTriggerTrue.h"

namespace vx42::Utils::Filter::Trigger {

// Starting at true keeps a first true sample from reporting.
BoolTriggerTrue::BoolTriggerTrue(bool initialState) : previousState(initialState) {}

bool BoolTriggerTrue::Trigger(bool currentValue) {
    const bool triggered = !previousState && currentValue;
    previousState = currentValue;
    return triggered;
}

}  // namespace vx42::Utils::Filter::Trigger
