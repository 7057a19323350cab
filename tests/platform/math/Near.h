/*
 * Puts the math types' own comparisons into gtest AssertionResults, so a test can write
 * EXPECT_TRUE(Near(a, b, tolerance)) and still see the values when it fails. Near leaves the
 * decision to the type's Approximately, while SameRotation goes by the angle between two
 * rotations. Show formats the values for these messages, and tests also stream it to name the
 * failing case.
 */
#pragma once
// Tolerance comparisons of math values that print both sides when they fail.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/math/Math.h"

namespace mathtest {

// The stream keeps its default six significant digits, so two vectors that differ by less can look
// the same in a failure message.
inline std::string Show(platform::Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline std::string Show(platform::Quaternion q) {
    std::ostringstream out;
    out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
    return out.str();
}

inline std::string Show(platform::Color c) {
    std::ostringstream out;
    out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return out.str();
}

inline ::testing::AssertionResult Near(platform::Vector3 actual, platform::Vector3 expected,
                                       float tolerance) {
    if (platform::Vector3::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

// Same rotation (q and -q count as equal), within toleranceDegrees.
inline ::testing::AssertionResult SameRotation(platform::Quaternion actual, platform::Quaternion expected,
                                               float toleranceDegrees) {
    const float angle = platform::Quaternion::Angle(actual, expected);
    // A NaN angle compares false here and so fails the check.
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is " << angle << " degrees from " << Show(expected);
}

inline ::testing::AssertionResult Near(platform::Color actual, platform::Color expected, float tolerance) {
    if (platform::Color::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

}  // namespace mathtest
