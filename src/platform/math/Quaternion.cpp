#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/compat/BitCast.h"
#include "platform/math/MathF.h"
#include "platform/math/detail/RotationMatrix.h"

namespace platform {
namespace {

// Wraps degrees into 0..360 (360 itself, from rounding, becomes 0).
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// The sine and cosine of half an angle. Most turns are about one axis: for the other two the
// angle is +0, whose sine (+0) and cosine (1) are known without asking the maths library.
struct HalfTurn {
    float sin;
    float cos;
};

HalfTurn HalfTurnOf(float degrees) {
    if (platform::BitCast<uint32_t>(degrees) == 0u) {
        return {0.0f, 1.0f};
    }
    const float half = degrees * Deg2Rad * 0.5f;
    HalfTurn turn;
    platform::SinCos(half, turn.sin, turn.cos);
    return turn;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3{}) return Identity();
    const float half = angleDegrees * Deg2Rad * 0.5f;
    float s, c;
    platform::SinCos(half, s, c);
    return {unit.x * s, unit.y * s, unit.z * s, c};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const HalfTurn x = HalfTurnOf(xDegrees);
    const HalfTurn y = HalfTurnOf(yDegrees);
    const HalfTurn z = HalfTurnOf(zDegrees);
    const Quaternion qx{x.sin, 0.0f, 0.0f, x.cos};
    const Quaternion qy{0.0f, y.sin, 0.0f, y.cos};
    const Quaternion qz{0.0f, 0.0f, z.sin, z.cos};
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // R = Ry(y) Rx(x) Rz(z) gives m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z.
    const math_detail::Rotation3 r = math_detail::ToRotation3(Normalize(*this));
    const double sinX = std::clamp(-static_cast<double>(r.m[1][2]), -1.0, 1.0);
    const double toDegrees = 180.0 / 3.14159265358979323846;
    double x, y, z;
    if (std::fabs(sinX) < 0.9999995) {
        x = platform::Asin(sinX);
        y = platform::Atan2(static_cast<double>(r.m[0][2]), static_cast<double>(r.m[2][2]));
        z = platform::Atan2(static_cast<double>(r.m[1][0]), static_cast<double>(r.m[1][1]));
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        x = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
        y = platform::Atan2(-static_cast<double>(r.m[2][0]), static_cast<double>(r.m[0][0]));
        z = 0.0;
    }
    return {WrapDegrees(x * toDegrees), WrapDegrees(y * toDegrees), WrapDegrees(z * toDegrees)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3{}) return Identity();
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3{}) return FromToRotation(Vector3::Forward(), f);  // up parallel to forward
    const Vector3 u = Vector3::Cross(f, r);
    math_detail::Rotation3 basis;
    for (int row = 0; row < 3; ++row) {
        basis.m[row][0] = r[row];
        basis.m[row][1] = u[row];
        basis.m[row][2] = f[row];
    }
    return math_detail::FromRotation3(basis);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3{} || b == Vector3{}) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-7f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(a, Vector3::Right());
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::Up());
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Angle of the relative rotation conj(a) * b from its vector and scalar parts.
    const Quaternion r = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    const float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * platform::Atan2(sinHalf, std::fabs(r.w)) * Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < kNormalizeEpsilon) return Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    float d = Dot(a, b);
    if (d < 0.0f) {  // q and -q are the same rotation: take the shorter arc
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = platform::Acos(std::min(d, 1.0f));
    const float sinTheta = platform::Sin(theta);
    const float wa = platform::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = platform::Sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return Normalize(to);
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const float w = std::clamp(q.w, -1.0f, 1.0f);
    angleDegrees = 2.0f * platform::Acos(w) * Rad2Deg;
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    axis = s < 1e-6f ? Vector3::Right() : Vector3{q.x / s, q.y / s, q.z / s};
}

}  // namespace platform
