#include "platform/math/detail/RotationMatrix.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace platform::math_detail {

Rotation3 ToRotation3(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Rotation3 r;
    r.m[0][0] = 1.0f - 2.0f * (yy + zz);
    r.m[0][1] = 2.0f * (xy - wz);
    r.m[0][2] = 2.0f * (xz + wy);
    r.m[1][0] = 2.0f * (xy + wz);
    r.m[1][1] = 1.0f - 2.0f * (xx + zz);
    r.m[1][2] = 2.0f * (yz - wx);
    r.m[2][0] = 2.0f * (xz - wy);
    r.m[2][1] = 2.0f * (yz + wx);
    r.m[2][2] = 1.0f - 2.0f * (xx + yy);
    return r;
}

Quaternion FromRotation3(const Rotation3& r) {
    // glm's matrices are indexed [column][row]; its quaternion maths is convention-free here
    // (no Euler order, no view direction), so it serves as is.
    glm::mat3 g;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) g[column][row] = r.m[row][column];
    }
    const glm::quat q = glm::normalize(glm::quat_cast(g));
    return {q.x, q.y, q.z, q.w};
}

}  // namespace platform::math_detail
