/*
 * Provides the vector value types together with their operators and short functions. The structs
 * come first and mostly declare, the free operators follow, and the remaining inline bodies stand
 * last because they use those operators and kNormalizeEpsilon. Lerp clamps t and hands over to
 * LerpUnclamped, Normalize stores the result of Normalized, and ProjectOnPlane subtracts the
 * result of Project. Angles, stepping, slerp and damping have their bodies in Vector.cpp.
 * Arguments are taken by value, except where an operator or SmoothDamp changes one in place, so a
 * result may be assigned to one of its own inputs.
 */
#pragma once
// Two-, three- and four-component float vectors. Plain aggregates: Vector3{1.0f, 2.0f, 3.0f},
// and a default-constructed vector is zero. Coordinates: y up, +z forward, +x right.
// == compares exactly; use Approximately() for a tolerance.

#include <cmath>

namespace platform {

// Vector2::ToVector3 names Vector3 as its return type before that struct is complete; a
// declaration allows this, a body does not.
struct Vector3;

// The member initialisers make Vector2{} zero, and with no constructor declared the type still
// accepts brace lists such as {1.0f, 2.0f}.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    // No range check: index 0 is x and every other index is y, so v[2] also reads or writes y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing lengths without a square root, provided the limit is squared too: (3,
    // 4) gives 25, to be compared with 5 * 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Unit vector; a vector shorter than 1e-5 normalises to zero.
    Vector2 Normalized() const;
    // A vector too short to normalise is overwritten with zero; it does not keep its old value.
    void Normalize() { *this = Normalized(); }
    // The vector with z = 0.
    constexpr Vector3 ToVector3() const;

    // For unit vectors this is the cosine of the angle between them: 1 for equal, 0 for
    // perpendicular and -1 for opposite directions.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);  // t clamped to 0..1
    // t outside 0..1 extrapolates along the line: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static float Distance(Vector2 a, Vector2 b);
    // The result is 0 if either vector is near zero, so 0 does not prove that the directions
    // agree.
    static float Angle(Vector2 from, Vector2 to);        // degrees, 0..180
    static float SignedAngle(Vector2 from, Vector2 to);  // degrees, positive counter-clockwise
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b);
    static constexpr Vector2 Max(Vector2 a, Vector2 b);
    // Returns target exactly once it is within maxDistanceDelta, so a caller may test for arrival
    // with ==. A negative delta moves away from target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Shortens v to maxLength and keeps its direction; a vector already short enough comes back
    // unchanged.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // A quarter turn counter-clockwise that keeps the length: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal);
    // The tolerance applies to x and y separately, so the distance between two accepted vectors
    // can be slightly larger than it.
    static bool Approximately(Vector2 a, Vector2 b, float tolerance = 1e-5f);
};

// Also the working type for 2D angles: Vector2::Angle lifts its arguments to z = 0 and uses the
// same calculation.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    // Index 0 is x, 1 is y, and every other value, negative ones included, falls through to z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector; a vector shorter than 1e-5 normalises to zero.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }
    // The x and y components.
    constexpr Vector2 XY() const { return {x, y}; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs and its length is |a| * |b| times the sine of
    // their angle, so parallel inputs give zero. The order matters, since swapping a and b negates
    // the result. Right x Up gives (0, 0, 1), which is Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to 0..1
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static float Distance(Vector3 a, Vector3 b);
    // Unsigned angle between the directions in degrees, 0..180; 0 if either is (near) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle() signed by the side of axis the turn from -> to goes (left-handed: positive is
    // clockwise when looking along axis).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Multiplies component by component; the result is a vector, unlike that of Dot.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Projection of v onto the line along onNormal; zero if onNormal is (near) zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // v minus its component along planeNormal.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // normal must be a unit vector, since the body does not normalise it.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal);
    // Works on each component alone, so the result may equal neither input: (1, 5, 0) and (3, 2,
    // 0) give (1, 2, 0).
    static constexpr Vector3 Min(Vector3 a, Vector3 b);
    static constexpr Vector3 Max(Vector3 a, Vector3 b);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // Rotates from toward to by at most maxRadiansDelta and moves the length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Spherical interpolation of direction and linear interpolation of length; t clamped.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // t also scales the turn outside 0..1: t = 2 turns twice the angle between a and b. If either
    // vector is near zero, this falls back to LerpUnclamped.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    // Critically damped spring toward target; currentVelocity is carried between calls.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f);
};

// All four components count equally in lengths, dot products and comparisons; w gets no special
// treatment.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Indices 0, 1 and 2 are x, y and z; every other index is w.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    // Includes w, so the point (3, 4, 0, 1) gives 26, not 25. Use XYZ() first for the length of
    // the spatial part.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector; a vector shorter than 1e-5 normalises to zero.
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }
    // Drops w without dividing by it, so a projected position must be divided by w beforehand.
    constexpr Vector3 XYZ() const { return {x, y, z}; }
    // Point (w = 1) or direction (w = 0) from a Vector3.
    static constexpr Vector4 FromVector3(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);  // t clamped to 0..1
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
    // Two points with w = 1 have a w difference of 0, so the result equals their 3D distance.
    static float Distance(Vector4 a, Vector4 b);
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b);
    static constexpr Vector4 Max(Vector4 a, Vector4 b);
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static bool Approximately(Vector4 a, Vector4 b, float tolerance = 1e-5f);
};

// ---- operators ------------------------------------------------------------------------------

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
// There is no check for s = 0, so code that divides by a length must test that length first, as
// Normalized() does.
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
// Exact comparison makes a vector holding a NaN unequal even to itself, while 0.0f and -0.0f count
// as equal.
constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
// The compound operators build on the binary ones, so a change to + reaches += as well. They
// return the left operand by reference, which allows chaining.
constexpr Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
constexpr Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
constexpr Vector2& operator*=(Vector2& a, float s) { return a = a * s; }
constexpr Vector2& operator/=(Vector2& a, float s) { return a = a / s; }

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
constexpr Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
constexpr Vector3& operator*=(Vector3& a, float s) { return a = a * s; }
constexpr Vector3& operator/=(Vector3& a, float s) { return a = a / s; }

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, Vector4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr Vector4& operator+=(Vector4& a, Vector4 b) { return a = a + b; }
constexpr Vector4& operator-=(Vector4& a, Vector4 b) { return a = a - b; }
constexpr Vector4& operator*=(Vector4& a, float s) { return a = a * s; }
constexpr Vector4& operator/=(Vector4& a, float s) { return a = a / s; }

// ---- inline bodies ----------------------------------------------------------------------------

inline constexpr float kNormalizeEpsilon = 1e-5f;

// Defined here because Vector3 is a complete type by this point.
inline constexpr Vector3 Vector2::ToVector3() const { return {x, y, 0.0f}; }

inline Vector2 Vector2::Normalized() const {
    const float length = Magnitude();
    // The test is written as "longer than the limit" so that a NaN length fails it and also yields
    // zero.
    return length > kNormalizeEpsilon ? *this / length : Vector2{};
}
inline Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    // Dividing by a tiny length would magnify rounding noise into an arbitrary direction; callers
    // can instead test for the exact zero returned here, as TurnToward does.
    return length > kNormalizeEpsilon ? *this / length : Vector3{};
}
inline Vector4 Vector4::Normalized() const {
    const float length = Magnitude();
    return length > kNormalizeEpsilon ? *this / length : Vector4{};
}

// t = 0 gives a for finite inputs, but t = 1 may miss b by rounding, because b - a is rounded
// before a is added back.
inline constexpr Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline constexpr Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline constexpr Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }

namespace math_detail {
// A NaN fails both comparisons and is passed through unchanged.
inline constexpr float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
// If either argument is NaN the comparison is false and b is returned, so the argument order
// matters in that case. MaxF behaves the same way.
inline constexpr float MinF(float a, float b) { return a < b ? a : b; }
inline constexpr float MaxF(float a, float b) { return a > b ? a : b; }
}  // namespace math_detail

// Clamping t keeps the result between a and b: t = 1.5 gives the same result as t = 1.
inline Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, math_detail::Clamp01(t));
}
inline Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, math_detail::Clamp01(t));
}
inline Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, math_detail::Clamp01(t));
}

inline float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
inline float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
inline float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }

inline constexpr Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {math_detail::MinF(a.x, b.x), math_detail::MinF(a.y, b.y)};
}
inline constexpr Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {math_detail::MaxF(a.x, b.x), math_detail::MaxF(a.y, b.y)};
}
inline constexpr Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {math_detail::MinF(a.x, b.x), math_detail::MinF(a.y, b.y), math_detail::MinF(a.z, b.z)};
}
inline constexpr Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {math_detail::MaxF(a.x, b.x), math_detail::MaxF(a.y, b.y), math_detail::MaxF(a.z, b.z)};
}
inline constexpr Vector4 Vector4::Min(Vector4 a, Vector4 b) {
    return {math_detail::MinF(a.x, b.x), math_detail::MinF(a.y, b.y), math_detail::MinF(a.z, b.z),
            math_detail::MinF(a.w, b.w)};
}
inline constexpr Vector4 Vector4::Max(Vector4 a, Vector4 b) {
    return {math_detail::MaxF(a.x, b.x), math_detail::MaxF(a.y, b.y), math_detail::MaxF(a.z, b.z),
            math_detail::MaxF(a.w, b.w)};
}

// Removes the component along normal twice: (1, -1) against the normal (0, 1) has a dot product of
// -1, so (0, -2) is subtracted and (1, 1) remains. The length is kept only for a unit normal.
inline constexpr Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    return direction - normal * (2.0f * Dot(direction, normal));
}
// A zero normal leaves direction unchanged, as the subtracted term is then zero.
inline constexpr Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2.0f * Dot(direction, normal));
}

inline Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrLength = onNormal.SqrMagnitude();
    // Keeps the division below away from a zero or tiny squared length.
    if (sqrLength < kNormalizeEpsilon * kNormalizeEpsilon) return {};
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5, and so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}
// With a near-zero planeNormal, Project returns zero and v comes back unchanged. Otherwise (3, 4,
// 0) against (2, 0, 0) leaves (0, 4, 0).
inline Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

}  // namespace platform
