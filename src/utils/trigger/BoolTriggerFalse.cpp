/*
 * Detects a bool going from true to false between two calls.
 */
#include "utils/trigger/BoolTriggerFalse.h"

namespace vx42::Utils::Filter::Trigger {

BoolTriggerFalse::BoolTriggerFalse(bool initialState) : previousState(initialState) {}

bool BoolTriggerFalse::Trigger(bool currentValue) {
    // Samples true, false, false report only on the first false.
    const bool triggered = previousState && !currentValue;
    previousState = currentValue;
    return triggered;
}

}  // namespace vx42::Utils::Filter::Trigger
