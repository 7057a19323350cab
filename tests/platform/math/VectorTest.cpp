/*
 * Checks the vector types, mainly Vector3, with cases whose answers can be worked out by hand.
 * They cover ordinary values and the places where a formula breaks down: zero length, opposite
 * directions, very small angles and steps that reach past the target. Near and EXPECT_NEAR allow
 * for rounding, while EXPECT_EQ on vectors relies on the type's own equality. Each test builds its
 * own values, so the order of the tests doesn't matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Near.h"
#include "platform/math/Vector.h"

namespace {

using mathtest::Near;
using platform::Vector2;
using platform::Vector3;

TEST(VectorNormalize, ShortVectorsBecomeZeroOthersUnitLength) {
    struct Case {
        Vector3 input;
        Vector3 expected;  // within 1e-6
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},    {{1e-6f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{5e-6f, 5e-6f, 5e-6f}, {0.0f, 0.0f, 0.0f}},  // length 8.7e-6, still below 1e-5
        {{2e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},   {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
        {{0.0f, -7.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.input.Normalized(), c.expected, 1e-6f)) << mathtest::Show(c.input);
        Vector3 inPlace = c.input;
        inPlace.Normalize();
        EXPECT_EQ(inPlace, c.input.Normalized());
    }
    EXPECT_EQ((Vector2{1e-6f, 0.0f}.Normalized()), Vector2{});
    EXPECT_EQ((platform::Vector4{0.0f, 0.0f, 0.0f, 1e-6f}.Normalized()), platform::Vector4{});
}

TEST(VectorAxes, CrossOfRightAndUpIsForward) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3{}, Vector3::Zero());
    EXPECT_EQ((Vector3{1.0f, 2.0f}), (Vector3{1.0f, 2.0f, 0.0f}));
}

TEST(VectorAngle, DegreesBetweenDirections) {
    struct Case {
        Vector3 from, to;
        float expected;  // degrees, within 1e-4
    };
    // In the small case 1e-4 radians are 0.0057296 degrees. The cosine of that rounds to 1 in
    // float, so an arccosine would give 0 and miss by more than the tolerance. The zero vector has
    // no direction and must give 0, not NaN.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), 90.0f},
        {Vector3::Right(), Vector3{5.0f, 0.0f, 0.0f}, 0.0f},
        {Vector3::Right(), Vector3::Left(), 180.0f},
        {Vector3{1.0f, 1.0f, 0.0f}, Vector3::Right(), 45.0f},
        {Vector3{1.0f, 1e-4f, 0.0f}, Vector3::Right(), 0.0057296f},  // small angles stay accurate
        {Vector3{}, Vector3::Up(), 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f);
    // The sign follows the axis: about up, turning from +z toward +x is positive, as it is for the
    // quaternions.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
}

TEST(VectorInterpolation, LerpClampsMoveTowardsStopsAtTarget) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{10.0f, 0.0f, 0.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), (Vector3{2.5f, 0.0f, 0.0f}));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), (Vector3{20.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3.0f), (Vector3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30.0f), b);  // never overshoots
    // The distance is zero here, so dividing by it to get a direction would give NaN.
    EXPECT_EQ(Vector3::MoveTowards(b, b, 1.0f), b);
}

TEST(VectorInterpolation, SlerpTurnsDirectionAndBlendsLength) {
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Right(), Vector3::Forward(), 0.5f),
                     Vector3{1.0f, 0.0f, 1.0f}.Normalized(), 1e-5f));
    // Length and direction blend apart: 2 and 4 give 3, at 45 degrees. A straight blend would give
    // (1, 0, 2), which is only 2.24 long.
    const Vector3 mid = Vector3::Slerp(Vector3::Right() * 2.0f, Vector3::Forward() * 4.0f, 0.5f);
    EXPECT_NEAR(mid.Magnitude(), 3.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::Right()), 45.0f, 1e-3f);
    // Opposite directions still turn (through some perpendicular), keeping unit length.
    const Vector3 half = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::Right()), 0.0f, 1e-5f);
    EXPECT_EQ(Vector3::Slerp(Vector3::Right(), Vector3::Up(), 0.0f), Vector3::Right());
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Right(), Vector3::Up(), 1.0f), Vector3::Up(), 1e-6f));
}

TEST(VectorInterpolation, RotateTowardsLimitsTurnAndLengthChange) {
    // Both limits bind: 30 of the 90 degrees, given in radians, and 0.5 of the length difference
    // of 2, so the length goes from 1 to 1.5.
    const Vector3 turned =
        Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 3.0f, 30.0f * platform::Deg2Rad, 0.5f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::Forward()), 30.0f, 1e-3f);
    EXPECT_NEAR(turned.Magnitude(), 1.5f, 1e-5f);
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 10.0f, 10.0f),
                     Vector3::Right(), 1e-6f));
}

TEST(VectorProjection, ProjectAndProjectOnPlane) {
    const Vector3 v{3.0f, 4.0f, 5.0f};
    // The length of the second vector cancels out: 8 / 4 * (0, 2, 0) = (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3{0.0f, 2.0f, 0.0f}), Vector3{0.0f, 4.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::Up()), Vector3{3.0f, 0.0f, 5.0f}, 1e-6f));
    EXPECT_EQ(Vector3::Project(v, Vector3{}), Vector3{});  // no direction to project on
    EXPECT_TRUE(
        Near(Vector3::Reflect(Vector3{1.0f, -1.0f, 0.0f}, Vector3::Up()), Vector3{1.0f, 1.0f, 0.0f}, 1e-6f));
    EXPECT_EQ(Vector3::Scale(v, Vector3{2.0f, 0.0f, -1.0f}), (Vector3{6.0f, 0.0f, -5.0f}));
    EXPECT_EQ(Vector3::Min(v, Vector3{4.0f, 0.0f, 9.0f}), (Vector3{3.0f, 0.0f, 5.0f}));
    EXPECT_EQ(Vector3::Max(v, Vector3{4.0f, 0.0f, 9.0f}), (Vector3{4.0f, 4.0f, 9.0f}));
}

TEST(VectorSmoothDamp, ApproachesWithoutOvershooting) {
    Vector3 position{};
    Vector3 velocity{};
    const Vector3 target{10.0f, 0.0f, 0.0f};
    float previous = 0.0f;
    // 300 steps of 1/60 second are 5 seconds. velocity is declared outside the loop so that it
    // carries over from one step to the next.
    for (int frame = 0; frame < 300; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.5f, 1000.0f, 1.0f / 60.0f);
        EXPECT_LE(position.x, target.x);
        // Equality is allowed because the position may stand still once a step is too small for a
        // float.
        EXPECT_GE(position.x, previous);
        previous = position.x;
    }
    EXPECT_NEAR(position.x, target.x, 1e-3f);
}

}  // namespace
