/*
 * Clamps first, then compares, so pushing past an end already reached calls nothing; value is
 * stored before the operation runs.
 */
#include "plant/debug/DebugSlider.h"

#include <algorithm>

namespace Quarnwell::Orvanta::Debug {

void DebugSlider::SetValue(float next) {
    next = std::clamp(next, minValue, maxValue);
    if (next == value) return;
    value = next;
    if (target && !onValueChanged.empty()) target->CallOperation(onValueChanged);
}

}  // namespace Quarnwell::Orvanta::Debug
