/*
 * Detects jumps between successive float samples.
 */
#include "utils/trigger/FloatTrigger.h"

#include <cmath>

namespace vx42::Utils::Filter::Trigger {

FloatTrigger::FloatTrigger(float initialValue) : value(initialValue) {}

bool FloatTrigger::hasChanged(float newValue, float eps) {
    // A difference of exactly eps does not count, nor does a NaN sample.
    const bool changed = std::fabs(value - newValue) > eps;
    value = newValue;
    return changed;
}

}  // namespace vx42::Utils::Filter::Trigger
