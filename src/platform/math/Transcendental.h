#pragma once
// The engine's own transcendental functions: the same bits on every compiler, standard library
// and instruction set.
//
// The C library's sin, atan2, exp, pow, ... differ in their last bits from one library to the
// next (and from one version to the next), and anything they feed into the game state (a
// leaf's angle, a quaternion from Euler angles, an easing curve, the season's clock) would then
// differ too, so a recording made on one build would not replay on another. These functions
// are written with +, -, *, / and square root alone (each one correctly rounded by IEEE 754),
// in a fixed order, in double precision, and rounded to float once at the end. Built with
// contraction off (-ffp-contract=off, the top-level CMakeLists.txt) they give the same result
// everywhere; accuracy is within 1 ulp of the exact value for the float functions (the tests
// in tests/platform/math/TranscendentalTest.cpp hold them to it against long double).
//
// Rules for the game's code (docs/CONVENTIONS.md, "Floating point"):
//   - anything that can reach the game state calls these, never std::sin & co. nor the glm
//     functions that call them (glm::sin, angleAxis, eulerAngles, slerp, perspective, ...);
//     a CTest check (layering.no_platform_math) fails on such a call;
//   - sqrt, floor, ceil, fmod, abs and the rounding functions are exact in IEEE arithmetic and
//     may come from <cmath>.
//
// Special values follow the C standard: NaN in gives NaN out; Sin(+-0) = +-0; Atan2 keeps the
// signs of zero and handles infinities; Pow follows the C standard's table for zeros,
// infinities, negative bases and NaN. Sin, Cos and Tan reduce any finite argument exactly
// (huge ones included), so Sin(1e30f) is the true value, not the library's.
//
// The functions live in namespace platform and are also reachable as platform::MathF::Name.

namespace platform {
inline namespace MathF {

// Trigonometry in radians.
float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
// Sine and cosine of one angle for the cost of one reduction.
void SinCos(float radians, float& sine, float& cosine);
float Asin(float value);        // -pi/2..pi/2; NaN outside -1..1
float Acos(float value);        // 0..pi; NaN outside -1..1
float Atan(float value);        // -pi/2..pi/2
float Atan2(float y, float x);  // -pi..pi, the angle of (x, y)

// Double-precision forms for the few places that work in double (Euler angles from a
// rotation): within a few double ulp, the same everywhere.
double Asin(double value);
double Atan2(double y, double x);

// Exponentials and logarithms.
float Exp(float value);
float Exp2(float value);
float Log(float value);  // natural logarithm; -inf at 0, NaN below
float Log2(float value);
float Log10(float value);
float Pow(float value, float power);
float Cbrt(float value);
float Tanh(float value);

}  // namespace MathF
}  // namespace platform
