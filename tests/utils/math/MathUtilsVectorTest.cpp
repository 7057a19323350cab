/*
 * Checks the vector, quaternion and matrix helpers of MathUtils, mostly by properties the results
 * must have and elsewhere by values worked out by hand. Frames are tested for unit length and
 * right angles, then for pointing the way they were asked. Angles go into the quaternions in
 * degrees and come back from the twist and rotation helpers in radians, so the tests convert
 * between the two. Tolerances are wider where float rounding enters and 0 where the result must be
 * exact.
 */
#include "utils/MathUtils.h"

#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::Matrix4x4;
using platform::Quaternion;
using platform::Rect;
using platform::Vector3;
using Quarnwell::Utils::MathUtils;

namespace {

constexpr float kPi = 3.14159265f;
// Needed because Quaternion::AngleAxis takes degrees while the cases below are written in radians.
constexpr float kRad2Deg = 57.2957795f;

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Three lengths and three dot products prove a frame orthonormal but say nothing of its
// handedness: a mirrored frame passes too, so the direction needs checks of its own.
void ExpectOrthonormal(const Vector3& a, const Vector3& b, const Vector3& c, const char* what) {
    EXPECT_NEAR(a.Magnitude(), 1.0f, 1e-5f) << what;
    EXPECT_NEAR(b.Magnitude(), 1.0f, 1e-5f) << what;
    EXPECT_NEAR(c.Magnitude(), 1.0f, 1e-5f) << what;
    EXPECT_NEAR(Vector3::Dot(a, b), 0.0f, 1e-5f) << what;
    EXPECT_NEAR(Vector3::Dot(a, c), 0.0f, 1e-5f) << what;
    EXPECT_NEAR(Vector3::Dot(b, c), 0.0f, 1e-5f) << what;
}

}  // namespace

TEST(MathUtilsVectorTest, OrthonormalsArePerpendicularUnitVectors) {
    // The normals must be unit vectors, since the normal itself is part of the checked frame. The
    // last is (1, 2, 3) / sqrt(14), which lies along no axis.
    const Vector3 normals[] = {
        {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0.267261f, 0.534522f, 0.801784f}};
    for (const Vector3& n : normals) {
        Vector3 o1, o2;
        MathUtils::FindOrthonormals(n, o1, o2);
        ExpectOrthonormal(n, o1, o2, "FindOrthonormals");
    }
}

TEST(MathUtilsVectorTest, QuaternionTwistAndRotationAboutAnAxis) {
    const Vector3 up{0, 1, 0};
    // Rotation reports the turn itself, while twist stays within a quarter turn either way: a turn
    // of 2.5 folds to a size of pi - 2.5 = 0.6416.
    struct Case {
        float radians;
        Vector3 axis;
        float rotation;
        float twist;
    };
    const Case cases[] = {
        {0.5f, up, 0.5f, 0.5f},          {-0.5f, up, -0.5f, -0.5f},
        {2.5f, up, 2.5f, -(kPi - 2.5f)}, {0.0f, up, 0.0f, 0.0f},         // no turn: 0, not a rounding NaN
        {1.0f, {1, 0, 0}, 1.0f, 1.0f},   {0.7f, {0, 0, 3}, 0.7f, 0.7f},  // the axis need not be a unit vector
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radians << " rad");
        const Quaternion q = Quaternion::AngleAxis(c.radians * kRad2Deg, c.axis);
        const float rotation = MathUtils::FindQuaternionRotation(q, c.axis);
        const float twist = MathUtils::FindQuaternionTwist(q, c.axis);
        EXPECT_NEAR(rotation, c.rotation, 1e-3f);
        // The twist is compared by size alone here, while the rotation above is compared with its
        // sign.
        EXPECT_NEAR(std::fabs(twist), std::fabs(c.twist), 1e-3f);
        EXPECT_LE(std::fabs(twist), kPi / 2.0f + 1e-6f);
    }
    // Turning about another axis adds no twist about up.
    EXPECT_NEAR(MathUtils::FindQuaternionTwist(Quaternion::AngleAxis(30.0f, Vector3{1, 0, 0}), up), 0.0f,
                1e-3f);
}

TEST(MathUtilsVectorTest, OrthonormalFramesKeepTheChosenVectorAndTheirSense) {
    const Vector3 forward{0, 0, 2};
    // The two inputs are neither unit length nor perpendicular (their dot product is 1), so one
    // direction has to give way. The flag says which one is kept exactly.
    const Vector3 tiltedUp{0, 1, 0.5f};
    for (bool inForward : {true, false}) {
        SCOPED_TRACE(inForward ? "forward kept" : "up kept");
        const MathUtils::Frame fu =
            MathUtils::constructOrthonormalFrameForwardUp(forward, tiltedUp, inForward);
        ExpectOrthonormal(fu.forward, fu.left, fu.up, "ForwardUp");
        if (inForward) ExpectVectorNear(fu.forward, forward.Normalized(), 1e-6f, "forward exact");
        if (!inForward) ExpectVectorNear(fu.up, tiltedUp.Normalized(), 1e-6f, "up exact");
        // Orthonormality alone would accept a flipped vector, so a positive dot product is
        // required as well.
        EXPECT_GT(Vector3::Dot(fu.forward, forward), 0.0f) << "the frame still looks the way it was asked";
        EXPECT_GT(Vector3::Dot(fu.up, tiltedUp), 0.0f);

        const Vector3 left = fu.left;
        // The factor 3 makes the input longer than a unit vector, so the frame passes only if the
        // result is normalized.
        const MathUtils::Frame lu =
            MathUtils::constructOrthonormalFrameLeftUp(left * 3.0f, tiltedUp, inForward);
        ExpectOrthonormal(lu.forward, lu.left, lu.up, "LeftUp");
        EXPECT_GT(Vector3::Dot(lu.left, left), 0.0f);
        EXPECT_GT(Vector3::Dot(lu.up, tiltedUp), 0.0f);
    }
    // On an already orthonormal basis both modes give the same frame.
    const Vector3 f{0, 0, 1}, u{0, 1, 0};
    // With perpendicular unit inputs nothing has to give way, so the flag must make no difference.
    const auto a = MathUtils::constructOrthonormalFrameForwardUp(f, u, true);
    const auto b = MathUtils::constructOrthonormalFrameForwardUp(f, u, false);
    ExpectVectorNear(a.forward, b.forward, 1e-6f, "forward");
    ExpectVectorNear(a.up, b.up, 1e-6f, "up");
    const auto c = MathUtils::constructOrthonormalFrameLeftUp(a.left, u, true);
    const auto d = MathUtils::constructOrthonormalFrameLeftUp(a.left, u, false);
    ExpectVectorNear(c.left, d.left, 1e-6f, "left");
    ExpectVectorNear(c.forward, d.forward, 1e-6f, "LeftUp forward");
    ExpectVectorNear(c.up, d.up, 1e-6f, "LeftUp up");
}

TEST(MathUtilsVectorTest, DirectionRectangleIntersection) {
    const Rect rect{8, 9, 4, 2};  // centred at (10, 10)
    struct Case {
        Vector3 direction;
        Vector3 expected;
    };
    // The direction is scaled until it meets the nearer side, with half sizes 2 and 1. For (-4, 1)
    // the limits are 2 / 4 = 0.5 and 1 / 1 = 1, so 0.5 wins and gives (10 - 2, 10 + 0.5). A
    // component of 0 sets no limit.
    const Case cases[] = {
        {{1, 1, 0}, {11, 11, 0}},    {{1, 0, 0}, {12, 10, 0}}, {{0, -1, 0}, {10, 9, 0}},
        {{-4, 1, 0}, {8, 10.5f, 0}}, {{1, 1, 1}, {11, 11, 1}},  // z is scaled along
    };
    for (const Case& c : cases) {
        ExpectVectorNear(MathUtils::DirectionRectangleIntersection(c.direction, rect), c.expected, 1e-5f,
                         "intersection");
    }
}

TEST(MathUtilsVectorTest, DistancesAndProducts) {
    const Vector3 o{0, 0, 0}, x2{2, 0, 0};
    EXPECT_FLOAT_EQ(MathUtils::DistanceToLineSegment(o, x2, Vector3{1, 1, 0}), 1.0f);
    // The foot of the perpendicular would fall at x = 3, past the end, so the distance is measured
    // to the end point (2, 0). A segment of zero length counts as a single point.
    EXPECT_FLOAT_EQ(MathUtils::DistanceToLineSegment(o, x2, Vector3{3, 1, 0}), std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(MathUtils::DistanceToLineSegment(Vector3{1, 1, 1}, Vector3{1, 1, 1}, Vector3{1, 1, 3}),
                    2.0f);
    EXPECT_FLOAT_EQ(MathUtils::Distance(Vector3{1, 2, 2}, o), 3.0f);
    // Despite the name the result is a scalar, the sum of the products by component: 4 + 10 + 18 =
    // 32.
    EXPECT_FLOAT_EQ(MathUtils::OuterProduct(Vector3{1, 2, 3}, Vector3{4, 5, 6}), 32.0f);
    // The scale runs from 0 for equal directions to 1 for opposite ones.
    EXPECT_FLOAT_EQ(MathUtils::VectorDisparity(Vector3{1, 0, 0}, Vector3{1, 0, 0}), 0.0f);
    EXPECT_FLOAT_EQ(MathUtils::VectorDisparity(Vector3{1, 0, 0}, Vector3{-1, 0, 0}), 1.0f);
    // The second argument divides the vector.
    ExpectVectorNear(MathUtils::ApplyForce(Vector3{2, 4, 6}, 2), Vector3{1, 2, 3}, 0.0f, "ApplyForce");
    ExpectVectorNear(MathUtils::Average({Vector3{0, 0, 0}, Vector3{2, 4, 6}}), Vector3{1, 2, 3}, 0.0f,
                     "Average");
    ExpectVectorNear(MathUtils::Clamp(Vector3{-1, 5, 0.5f}, Vector3{0, 0, 0}, Vector3{1, 1, 1}),
                     Vector3{0, 1, 0.5f}, 0.0f, "Clamp");
    ExpectVectorNear(MathUtils::MapAndClamp(0, 10, Vector3{0, 0, 0}, Vector3{10, 20, 30}, 5),
                     Vector3{5, 10, 15}, 1e-5f, "MapAndClamp half way");
    ExpectVectorNear(MathUtils::MapAndClamp(0, 10, Vector3{0, 0, 0}, Vector3{10, 20, 30}, 20),
                     Vector3{10, 20, 30}, 1e-5f, "MapAndClamp clamped");

    const Vector3 a{1, 0, 0}, b{0, 0, 1}, up{0, 1, 0};
    // The first check leaves open which way counts as positive, and the next requires only that
    // swapping the vectors flips the sign.
    EXPECT_NEAR(std::fabs(MathUtils::SignedAngle(a, b, up)), 90.0f, 1e-3f);
    EXPECT_NEAR(MathUtils::SignedAngle(a, b, up), -MathUtils::SignedAngle(b, a, up), 1e-3f);
    EXPECT_EQ(MathUtils::SignedAngle(a, a, up), 0.0f);

    const Quaternion qa = Quaternion::AngleAxis(30.0f, up), qb = Quaternion::AngleAxis(75.0f, up);
    // The difference is applied on the right of qa to reach qb. The tolerance is in degrees and
    // fairly wide because an angle taken from a dot product near 1 magnifies rounding: one float
    // step below 1 is already about 0.04 degrees.
    EXPECT_NEAR(Quaternion::Angle(qa * MathUtils::DiffQuaternion(qa, qb), qb), 0.0f, 0.05f);
}

TEST(MathUtilsVectorTest, MatrixBlendsAndShears) {
    const Matrix4x4 shear = MathUtils::Shear(kPi / 2.0f, 2);
    // The angle splits the amount 2 over the third column, 2 * cos = 0 and 2 * sin = 2. A float pi
    // / 2 is not exact, so the cosine is only nearly 0.
    EXPECT_NEAR(shear(0, 2), 0.0f, 1e-6f);
    EXPECT_NEAR(shear(1, 2), 2.0f, 1e-6f);
    EXPECT_EQ(shear(0, 0), 1.0f);
    EXPECT_EQ(shear(3, 3), 1.0f);
    const Matrix4x4 shearZ = MathUtils::ShearZ(kPi / 4.0f, 0);
    // ShearZ fills the third row, where Shear fills the third column.
    EXPECT_NEAR(shearZ(2, 0), 1.0f, 1e-6f);
    EXPECT_EQ(shearZ(2, 1), 0.0f);

    const Matrix4x4 identity = Matrix4x4::Identity();
    // LerpMatrix clamps its parameter, the plain blend does not.
    EXPECT_FLOAT_EQ(MathUtils::LerpMatrix(identity, shear, 2)(1, 2), 2.0f);
    // The element goes from 0 to 2, so parameter 2 extrapolates to 4, while LerpMatrix stops at 2
    // and, for -1, at 0.
    EXPECT_FLOAT_EQ(MathUtils::Lerp(identity, shear, 2)(1, 2), 4.0f);
    EXPECT_FLOAT_EQ(MathUtils::Lerp(identity, shear, 0.5f)(1, 2), 1.0f);
    EXPECT_FLOAT_EQ(MathUtils::LerpMatrix(identity, shear, -1)(1, 2), 0.0f);
}
