/*
 * Detects when an integer differs from the sample before it.
 */
#include "utils/trigger/IntTrigger.h"

namespace vx42::Utils::Filter::Trigger {

// A first sample equal to initialValue reports nothing.
IntTrigger::IntTrigger(int32_t initialValue) : value(initialValue) {}

bool IntTrigger::hasChanged(int32_t newValue) {
    const bool changed = newValue != value;
    value = newValue;
    return changed;
}

}  // namespace vx42::Utils::Filter::Trigger
