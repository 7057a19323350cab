// The exact frame FindOrthonormals returns and the sign of a quaternion's twist: callers build
// on the particular vectors, not only on their being perpendicular, and on which way a twist
// turns, not only on how far.

#include "utils/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace {

using platform::Quaternion;
using platform::Vector3;
using Quarnwell::Utils::MathUtils;

constexpr float kPi = 3.14159265f;

void ExpectVector(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6f) << what;
}

// w = the normal a quarter turn about x (about y when that leaves it nearly in place);
// first = normal x w, second = normal x first.
TEST(MathUtilsOrientation, FindOrthonormalsGivesItsOwnFrame) {
    struct Case {
        const char* name;
        Vector3 normal, first, second;
    };
    const Case cases[] = {
        {"forward", {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},  // w = (0, -1, 0)
        {"up", {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},      // w = (0, 0, 1)
        {"right", {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},    // w about y = (0, 0, -1)
    };
    for (const Case& c : cases) {
        Vector3 first, second;
        MathUtils::FindOrthonormals(c.normal, first, second);
        ExpectVector(first, c.first, c.name);
        ExpectVector(second, c.second, c.name);
    }
}

TEST(MathUtilsOrientation, TwistAndRotationTurnTheWayTheQuaternionDoes) {
    const Vector3 up{0.0f, 1.0f, 0.0f};
    struct Case {
        float degrees;   // the quaternion's turn about up
        float twist;     // radians, within [-pi/2, pi/2]
        float rotation;  // radians, within [-pi, pi]
    };
    const Case cases[] = {
        {30.0f, kPi / 6.0f, kPi / 6.0f},
        {-30.0f, -kPi / 6.0f, -kPi / 6.0f},
        {120.0f, kPi / 3.0f, 2.0f * kPi / 3.0f},  // the twist folds past a quarter turn
        {-120.0f, -kPi / 3.0f, -2.0f * kPi / 3.0f},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::AngleAxis(c.degrees, up);
        EXPECT_NEAR(MathUtils::FindQuaternionTwist(q, up), c.twist, 1e-5f) << c.degrees;
        EXPECT_NEAR(MathUtils::FindQuaternionRotation(q, up), c.rotation, 1e-5f) << c.degrees;
    }
}

}  // namespace
