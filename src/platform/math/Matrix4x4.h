#pragma once
// 4x4 float matrix, column-major (m[column * 4 + row]) so it uploads to the GPU as is.
// Element access is m(row, column). Column vectors: M * v, and A * B applies B first.
// A default-constructed matrix is all zeros; start from Identity().

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace platform {

struct Matrix4x4 {
    float m[16] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                   0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

    static constexpr Matrix4x4 Identity() {
        return {
            {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
    }
    static constexpr Matrix4x4 Zero() { return {}; }

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    // The 16 floats, column after column.
    const float* Data() const { return m; }

    constexpr Vector4 GetColumn(int column) const {
        return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int column, Vector4 v);
    constexpr void SetRow(int row, Vector4 v);
    // The translation part (last column).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Projection for a camera looking along +z in its own space (y up, x right): depth
    // near..far maps to clip z / w = -1..1, and clip w is the distance in front of the camera.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    // Orthographic counterpart of Perspective (same handedness and depth range).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    constexpr Matrix4x4 Transpose() const;
    float Determinant() const;
    // Rotation of a matrix built by TRS (scale removed).
    Quaternion Rotation() const;
    // Scale of a matrix built by TRS (column lengths; negative scale is not recovered).
    Vector3 LossyScale() const;

    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform of a point (ignores the bottom row): fast, for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(Vector3 point) const {
        return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
                m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
                m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
    }
    // Transforms a direction (no translation).
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    static bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f);
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            r.m[c * 4 + row] = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] +
                               a.m[8 + row] * b.m[c * 4 + 2] + a.m[12 + row] * b.m[c * 4 + 3];
        }
    }
    return r;
}

constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

inline constexpr void Matrix4x4::SetColumn(int column, Vector4 v) {
    m[column * 4] = v.x;
    m[column * 4 + 1] = v.y;
    m[column * 4 + 2] = v.z;
    m[column * 4 + 3] = v.w;
}

inline constexpr void Matrix4x4::SetRow(int row, Vector4 v) {
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

inline constexpr Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) r(c, row) = (*this)(row, c);
    }
    return r;
}

}  // namespace platform
