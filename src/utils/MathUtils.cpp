#include "utils/MathUtils.h"

#include <algorithm>

namespace Quarnwell::Utils {

namespace {

float ClampTo(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

} // namespace

float MathUtils::Map(float a, float b, float r, float s, float value) {
    if (a == b) return value <= a ? r : s;
    return r + (s - r) * ((value - a) / (b - a));
}

float MathUtils::MapAndClamp(float a, float b, float r, float s, float value) {
    return ClampTo(Map(a, b, r, s, value), std::min(r, s), std::max(r, s));
}

} // namespace Quarnwell::Utils
