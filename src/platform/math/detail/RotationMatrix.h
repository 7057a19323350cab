#pragma once
// 3x3 rotation matrices for the math library's own use (m[row][column]).

#include "platform/math/Quaternion.h"

namespace platform::math_detail {

struct Rotation3 {
    float m[3][3] = {};
};

// The rotation matrix of a unit quaternion.
Rotation3 ToRotation3(Quaternion q);
// The unit quaternion of a proper rotation matrix (orthonormal columns, determinant +1).
Quaternion FromRotation3(const Rotation3& r);

}  // namespace platform::math_detail
