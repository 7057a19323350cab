/*
 * Measures, turns, steps and smooths vectors of two, three and four components. Angles come from
 * one atan2 helper in radians and become degrees only in Angle and SignedAngle. RotateTowards and
 * SlerpUnclamped split each vector into a length and a unit direction, turn the direction through
 * TurnToward and scale it by a separately blended length. Vectors too short to have a direction
 * take a straight-line path instead. No state is kept here: SmoothDamp's velocity lives with the
 * caller, who passes the same variable back on the next step.
 */
#include "platform/math/Vector.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathF.h"

namespace platform {
namespace {

// Unsigned angle in radians from the sine part (|cross|) and cosine part (dot); atan2 stays
// accurate for tiny and near-opposite angles where acos of the dot does not.
float AngleRadians(Vector3 from, Vector3 to) {
    if (from.SqrMagnitude() < kNormalizeEpsilon * kNormalizeEpsilon ||
        to.SqrMagnitude() < kNormalizeEpsilon * kNormalizeEpsilon) {
        return 0.0f;
    }
    // The inputs need not be unit length: |cross| and dot both carry the factor |from| |to|, which
    // cancels in atan2.
    return platform::Atan2(Vector3::Cross(from, to).Magnitude(), Vector3::Dot(from, to));
}

// Some unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(Vector3 v) {
    // Keeps the cross product well away from zero: when |v.x| >= 0.9, |v.y| is at most about 0.44,
    // so up is far from parallel to v.
    const Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(v, other).Normalized();
}

// Rotates the unit direction from toward the unit direction to by angle radians, in their
// common plane (Rodrigues' formula about the unit axis from x to).
Vector3 TurnToward(Vector3 from, Vector3 to, float angle) {
    Vector3 axis = Vector3::Cross(from, to).Normalized();
    // With a zero axis only from * c would remain, which vanishes at a quarter turn. Opposite
    // directions have no unique plane, so one is picked.
    if (axis == Vector3{}) axis = AnyPerpendicular(from);  // parallel or opposite
    const float c = platform::Cos(angle);
    const float s = platform::Sin(angle);
    return from * c + Vector3::Cross(axis, from) * s + axis * (Vector3::Dot(axis, from) * (1.0f - c));
}

template <class V>
V MoveTowardsImpl(V current, V target, float maxDistanceDelta) {
    const V delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // The zero test also prevents a division by zero below. The sign test matters because squaring
    // hides it: a delta of -5 at distance 3 would otherwise jump to the target instead of backing
    // away.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

}  // namespace

// ---- Vector2 ----------------------------------------------------------------------------------

float Vector2::Angle(Vector2 from, Vector2 to) {
    return AngleRadians(from.ToVector3(), to.ToVector3()) * Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    const float angle = Angle(from, to);
    // The sign of the 2D cross product: +x to +y gives +90, the reverse -90. Exactly opposite
    // vectors give +180.
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqrLength = v.SqrMagnitude();
    // A zero vector always leaves here, so the division below never sees a zero length.
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

bool Vector2::Approximately(Vector2 a, Vector2 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// ---- Vector3 ----------------------------------------------------------------------------------

float Vector3::Angle(Vector3 from, Vector3 to) { return AngleRadians(from, to) * Rad2Deg; }

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // Only the side axis points to matters, not its length; a zero dot product keeps the angle
    // positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqrLength = v.SqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentLength = current.Magnitude();
    const float targetLength = target.Magnitude();
    const float length = MathF::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    if (currentLength < kNormalizeEpsilon || targetLength < kNormalizeEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float angle = AngleRadians(from, to);
    // Within reach, the exact target direction is used, free of rounding from the turn. A negative
    // maxRadiansDelta fails this test and turns away from the target.
    if (angle <= maxRadiansDelta) return to * length;
    return TurnToward(from, to, maxRadiansDelta) * length;
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float angle = AngleRadians(from, to);
    const float length = MathF::LerpUnclamped(lengthA, lengthB, t);
    // The cross product of nearly equal directions is mostly rounding noise, so only the length is
    // interpolated.
    if (angle < 1e-6f) return from * length;
    // Lengths 1 and 3 at 90 degrees with t = 0.5 give length 2 at 45 degrees.
    return TurnToward(from, to, angle * t) * length;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // The scalar spring along the whole vector, so the path stays straight.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling Exp: x = 1 gives 1 / 2.715 = 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the offset limits the speed: maxSpeed 10 with smoothTime 0.5 lets the spring pull
    // from at most 5 units away.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    // Must be taken before currentVelocity is overwritten, since both the new velocity and the new
    // position build on the old one.
    const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 result = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if (Dot(target - current, result - target) > 0.0f) {
        result = target;
        // Leftover velocity would carry the next step past the target.
        currentVelocity = Vector3{};
    }
    return result;
}

bool Vector3::Approximately(Vector3 a, Vector3 b, float tolerance) {
    // Tests each component on its own, so the distance may exceed tolerance: differences of 0.9 on
    // every axis pass a tolerance of 1.
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// ---- Vector4 ----------------------------------------------------------------------------------

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

bool Vector4::Approximately(Vector4 a, Vector4 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance && std::fabs(a.w - b.w) <= tolerance;
}

}  // namespace platform
