#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <cstring>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/math/Lanes.h"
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

// The inverse by cofactors, each column's four rows side by side: the same products, sums
// and signs, in the same order, as the matrix library's general inverse, which works through
// them one float at a time. Zero when the matrix is singular or its determinant not finite.
Matrix4x4 InverseOf(const Matrix4x4& matrix) {
    const auto at = [&](int column, int row) { return matrix.m[column * 4 + row]; };
    const auto lanes = [](float a, float b, float c, float d) { return Lanes{a, b, c, d}; };
    // Pairs of 2x2 minors of the lower rows, as the library lays them out: (c, c, c', c'').
    const auto factor = [&](int a, int b) {
        // Columns a and b of rows 2 and 3 against rows 1 and 2, 3: one Fac vector.
        return lanes(at(2, a), at(2, a), at(1, a), at(1, a)) * lanes(at(3, b), at(3, b), at(3, b), at(2, b)) -
               lanes(at(3, a), at(3, a), at(3, a), at(2, a)) * lanes(at(2, b), at(2, b), at(1, b), at(1, b));
    };
    const Lanes fac0 = factor(2, 3);
    const Lanes fac1 = factor(1, 3);
    const Lanes fac2 = factor(1, 2);
    const Lanes fac3 = factor(0, 3);
    const Lanes fac4 = factor(0, 2);
    const Lanes fac5 = factor(0, 1);
    const Lanes vec0 = lanes(at(1, 0), at(0, 0), at(0, 0), at(0, 0));
    const Lanes vec1 = lanes(at(1, 1), at(0, 1), at(0, 1), at(0, 1));
    const Lanes vec2 = lanes(at(1, 2), at(0, 2), at(0, 2), at(0, 2));
    const Lanes vec3 = lanes(at(1, 3), at(0, 3), at(0, 3), at(0, 3));
    const Lanes signA{+1.0f, -1.0f, +1.0f, -1.0f};
    const Lanes signB{-1.0f, +1.0f, -1.0f, +1.0f};
    const Lanes inv[4] = {
        (vec1 * fac0 - vec2 * fac1 + vec3 * fac2) * signA, (vec0 * fac0 - vec2 * fac3 + vec3 * fac4) * signB,
        (vec0 * fac1 - vec1 * fac3 + vec3 * fac5) * signA, (vec0 * fac2 - vec1 * fac4 + vec2 * fac5) * signB};
    const Lanes row0{inv[0][0], inv[1][0], inv[2][0], inv[3][0]};
    const Lanes dot0 = lanes(at(0, 0), at(0, 1), at(0, 2), at(0, 3)) * row0;
    // The first row's cofactors are the library's determinant's own (the same minors and
    // signs), summed in its order: singular or not finite, there is no inverse.
    const float determinant = ((dot0[0] + dot0[1]) + dot0[2]) + dot0[3];
    if (determinant == 0.0f || !std::isfinite(determinant)) return Matrix4x4::Zero();
    const float dot1 = (dot0[0] + dot0[1]) + (dot0[2] + dot0[3]);
    const float oneOverDeterminant = 1.0f / dot1;
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        const Lanes scaled = inv[column] * oneOverDeterminant;
        for (int row = 0; row < 4; ++row) result.m[column * 4 + row] = scaled[row];
    }
    return result;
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
    const float f = 1.0f / platform::Tan(fieldOfViewDegrees * Deg2Rad * 0.5f);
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

Matrix4x4 Matrix4x4::Inverse() const { return InverseOf(*this); }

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
