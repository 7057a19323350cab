#pragma once
// Rotations as unit quaternions (x, y, z, w). A default-constructed Quaternion is all zeros,
// which is not a rotation: start from Quaternion::Identity().
//
// Conventions: y up, +z forward, +x right, left-handed. A positive angle about y takes +z
// toward +x, about x takes +y toward +z (so it pitches +z downward), about z takes +x toward
// +y. Euler angles are degrees applied z first, then x, then y:
//   Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// a * b applies b first, then a; rotating about an object's own axes is rotation * Euler(e).

#include "platform/math/Vector.h"

namespace platform {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // Rotation of angleDegrees about axis (any length; a zero axis gives the identity).
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Turns +z to forward and +y toward up. A zero forward gives the identity; an up parallel
    // to forward falls back to another up so the result stays a rotation.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation taking the direction from to the direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Conjugate divided by the squared norm; the all-zero quaternion gives the identity.
    static constexpr Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle between two rotations in degrees, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Normalize(Quaternion q);  // zero-length gives the identity
    // Spherical interpolation along the shortest path, result normalised; t clamped 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Component-wise interpolation along the shortest path, result normalised; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    Quaternion Normalized() const { return Normalize(*this); }
    // Euler angles in degrees, each in 0..360, such that Euler(EulerAngles()) is this rotation.
    Vector3 EulerAngles() const;
    // Angle in degrees (0..360) and unit axis; the identity gives angle 0 and axis +x.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    void SetLookRotation(Vector3 forward, Vector3 up = Vector3::Up()) { *this = LookRotation(forward, up); }
    void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }

    static bool Approximately(Quaternion a, Quaternion b, float toleranceDegrees = 1e-3f) {
        return Angle(a, b) <= toleranceDegrees;
    }
};

// Hamilton product: applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by the (unit) rotation q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) { return a = a * b; }

inline constexpr Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n <= 0.0f) return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

}  // namespace platform
