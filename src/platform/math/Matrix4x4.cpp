#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <cstring>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/math/MathF.h"
#include "platform/math/detail/RotationMatrix.h"

namespace platform {
namespace {

// Both layouts are column-major, so the floats copy straight across.
glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 g;
    std::memcpy(&g[0][0], m.m, sizeof(m.m));
    return g;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    std::memcpy(m.m, &g[0][0], sizeof(m.m));
    return m;
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const math_detail::Rotation3 r = math_detail::ToRotation3(rotation);
    Matrix4x4 result;
    for (int row = 0; row < 3; ++row) {
        result(row, 0) = r.m[row][0] * scale.x;
        result(row, 1) = r.m[row][1] * scale.y;
        result(row, 2) = r.m[row][2] * scale.z;
        result(row, 3) = position[row];
    }
    result(3, 3) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) { return TRS(offset, Quaternion::Identity(), Vector3::One()); }

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) { return TRS(Vector3{}, rotation, Vector3::One()); }

Matrix4x4 Matrix4x4::Scale(Vector3 scale) { return TRS(Vector3{}, Quaternion::Identity(), scale); }

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fieldOfViewDegrees * Deg2Rad * 0.5f);
    Matrix4x4 m;
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    m(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    m(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    m(3, 2) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
    Matrix4x4 m;
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = 2.0f / (farPlane - nearPlane);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Inverse() const {
    const glm::mat4 g = ToGlm(*this);
    const float determinant = glm::determinant(g);
    if (determinant == 0.0f || !std::isfinite(determinant)) return Zero();
    return FromGlm(glm::inverse(g));
}

float Matrix4x4::Determinant() const { return glm::determinant(ToGlm(*this)); }

Vector3 Matrix4x4::LossyScale() const {
    return {GetColumn(0).XYZ().Magnitude(), GetColumn(1).XYZ().Magnitude(), GetColumn(2).XYZ().Magnitude()};
}

Quaternion Matrix4x4::Rotation() const {
    const Vector3 columns[3] = {GetColumn(0).XYZ().Normalized(), GetColumn(1).XYZ().Normalized(),
                                GetColumn(2).XYZ().Normalized()};
    if (columns[0] == Vector3{} || columns[1] == Vector3{} || columns[2] == Vector3{})
        return Quaternion::Identity();
    math_detail::Rotation3 r;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) r.m[row][column] = columns[column][row];
    }
    return math_detail::FromRotation3(r);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 p = *this * Vector4{point.x, point.y, point.z, 1.0f};
    if (p.w == 0.0f) return p.XYZ();
    return p.XYZ() / p.w;
}

bool Matrix4x4::Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > tolerance) return false;
    }
    return true;
}

}  // namespace platform
