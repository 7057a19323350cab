/*
 * Implements the element-wise arithmetic of a four-float value, each operation returning a new
 * tuple.
 */
#include "utils/filter/Tuple4.h"

namespace Quarnwell::Utils {

Tuple4::Tuple4(float elem1, float elem2, float elem3, float elem4)
    : e1(elem1), e2(elem2), e3(elem3), e4(elem4) {}

Tuple4 Tuple4::Add(const Tuple4& a, const Tuple4& b) {
    return {a.e1 + b.e1, a.e2 + b.e2, a.e3 + b.e3, a.e4 + b.e4};
}

Tuple4 Tuple4::Mul(const Tuple4& t, float factor) {
    return {t.e1 * factor, t.e2 * factor, t.e3 * factor, t.e4 * factor};
}

Tuple4 Tuple4::Normalized(const Tuple4& t) {
    // The sum must not be zero. Weights 1, 1, 2, 4 sum to 8 and become 0.125, 0.125, 0.25, 0.5.
    const float sum = ((t.e1 + t.e2) + t.e3) + t.e4;
    return {t.e1 / sum, t.e2 / sum, t.e3 / sum, t.e4 / sum};
}

Tuple4 Tuple4::Lerp(const Tuple4& a, const Tuple4& b, float t) {
    // At t = 0.25, elements a = 0 and b = 8 give 2.
    const float s = 1.0f - t;
    return {b.e1 * t + a.e1 * s, b.e2 * t + a.e2 * s, b.e3 * t + a.e3 * s, b.e4 * t + a.e4 * s};
}

}  // namespace Quarnwell::Utils
