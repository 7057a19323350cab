#pragma once
// The plant tests' comparison of points, component by component within a tolerance.

#include <gtest/gtest.h>

#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta {

inline void ExpectNear(platform::Vector3 actual, platform::Vector3 expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Quarnwell::Orvanta
