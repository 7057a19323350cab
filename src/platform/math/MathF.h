#pragma once
// Scalar helpers of the engine's math library. All angles are degrees unless a name says
// otherwise. The functions live in namespace platform and are also reachable as
// platform::MathF::Name through the inline namespace.

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/compat/BitCast.h"
#include "platform/math/Transcendental.h"

namespace platform {
inline namespace MathF {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest positive float (a denormal); Approximately() uses a larger, relative tolerance.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
    return value < min ? min : (value > max ? max : value);
}
inline constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline constexpr float Min(float a, float b) { return a < b ? a : b; }
inline constexpr float Max(float a, float b) { return a > b ? a : b; }
inline constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
inline constexpr int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
inline constexpr float Abs(float value) { return value < 0.0f ? -value : value; }
inline constexpr int32_t Abs(int32_t value) { return value < 0 ? -value : value; }

// 1 for zero and positive values, -1 for negative ones.
inline constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// t clamped to 0..1.
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
inline constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// Steps current toward target by at most maxDelta, never overshooting.
inline constexpr float MoveTowards(float current, float target, float maxDelta) {
    const float delta = target - current;
    // The distance with its sign bit cleared: compared, it reads as Abs(delta) does (only a
    // zero's sign differs), and takes one instruction instead of a compare and a select.
    const float distance = platform::BitCast<float>(platform::BitCast<uint32_t>(delta) & 0x7fffffffu);
    return distance <= maxDelta ? target : current + Sign(delta) * maxDelta;
}

// Wraps t into 0..length (length > 0); negative t wraps from the top.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Bounces t back and forth between 0 and length.
inline float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    return length - Abs(wrapped - length);
}

// Shortest signed difference between two angles, in -180..180.
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Interpolates angles along the shortest way round; t clamped to 0..1.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Hermite ease between from and to; t clamped to 0..1.
inline constexpr float SmoothStep(float from, float to, float t) {
    const float s = Clamp01(t);
    const float h = -2.0f * s * s * s + 3.0f * s * s;
    return to * h + from * (1.0f - h);
}

// True when a and b differ by less than a millionth of the larger magnitude (or by a few
// denormals near zero).
inline bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

inline float Sqrt(float value) { return std::sqrt(value); }
// Sin, Cos, Tan, Asin, Acos, Atan, Atan2, Exp, Exp2, Log, Log2, Log10, Pow, Cbrt, Tanh: our
// own, the same on every build (platform/math/Transcendental.h). Square root is exact in IEEE
// arithmetic and comes from the C library.
inline float Floor(float value) { return std::floor(value); }
inline float Ceil(float value) { return std::ceil(value); }
inline int32_t FloorToInt(float value) { return static_cast<int32_t>(std::floor(value)); }
inline int32_t CeilToInt(float value) { return static_cast<int32_t>(std::ceil(value)); }

// Nearest whole number, a value exactly halfway going to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). Displayed whole numbers (month, countdown, grams, cups) use it.
float Round(float value);
int32_t RoundToEven(float value);
// Same rounding as RoundToEven, kept under the common name.
inline int32_t RoundToInt(float value) { return RoundToEven(value); }
// Nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3), as number patterns
// like "0" do.
int32_t RoundHalfAwayFromZero(float value);
// value rounded to the given number of decimals, halves away from zero ("0.00" patterns).
double RoundHalfAwayFromZero(double value, int32_t decimals);

// Critically damped spring toward target; currentVelocity is carried between calls.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);

inline bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }

}  // namespace MathF
}  // namespace platform
