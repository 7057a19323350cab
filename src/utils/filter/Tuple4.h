#pragma once

namespace Quarnwell::Utils {

// Four floats filtered as one value (for instance four blend weights). The operations are
// element-wise; Normalized divides by the plain sum so weights add up to one.
struct Tuple4 {
    float e1 = 0.0f;
    float e2 = 0.0f;
    float e3 = 0.0f;
    float e4 = 0.0f;

    Tuple4() = default;
    Tuple4(float elem1, float elem2, float elem3, float elem4);

    static Tuple4 Add(const Tuple4& a, const Tuple4& b);
    static Tuple4 Mul(const Tuple4& t, float factor);
    // Divides by ((e1 + e2) + e3) + e4, not by the Euclidean length.
    static Tuple4 Normalized(const Tuple4& t);
    // b * t + a * (1 - t) per element; t is not clamped.
    static Tuple4 Lerp(const Tuple4& a, const Tuple4& b, float t);

    friend bool operator==(const Tuple4&, const Tuple4&) = default;
};

namespace Filter {
// The tuple filter lives here, so its value type is reachable under this namespace too.
using Quarnwell::Utils::Tuple4;
}  // namespace Filter

}  // namespace Quarnwell::Utils
