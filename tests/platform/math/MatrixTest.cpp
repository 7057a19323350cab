#include <gtest/gtest.h>

#include <cmath>

#include "Near.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"

namespace {

using mathtest::Near;
using mathtest::SameRotation;
using platform::Matrix4x4;
using platform::Quaternion;
using platform::Vector3;
using platform::Vector4;

TEST(MatrixLayout, ColumnMajorWithRowColumnAccess) {
    const Matrix4x4 m = Matrix4x4::Translate(Vector3{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m.m[12], 1.0f);  // translation in the fourth column
    EXPECT_EQ(m.m[14], 3.0f);
    EXPECT_EQ(m.GetRow(1), (Vector4{0.0f, 1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(m.Transpose()(3, 0), 1.0f);
    EXPECT_EQ(Matrix4x4{}, Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Identity() * m, m);
}

TEST(MatrixTRS, ScalesThenRotatesThenMoves) {
    const Vector3 position{1.0f, 2.0f, 3.0f};
    const Quaternion rotation = Quaternion::Euler(10.0f, 120.0f, -35.0f);
    const Vector3 scale{2.0f, 0.5f, 3.0f};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {-0.3f, 4.0f, 2.0f}};
    for (const Vector3 p : points) {
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, 1e-5f));
        EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-5f));
        EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-5f));
    }
    // The product of the parts, applied right to left.
    const Matrix4x4 product =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(Matrix4x4::Approximately(trs, product, 1e-5f));
    EXPECT_TRUE(SameRotation(trs.Rotation(), rotation, 1e-3f));
    EXPECT_TRUE(Near(trs.LossyScale(), scale, 1e-5f));
    EXPECT_TRUE(Near(trs.GetPosition(), position, 0.0f));
}

TEST(MatrixInverse, UndoesTheTransformAndSingularGivesZero) {
    const Matrix4x4 trs =
        Matrix4x4::TRS({4.0f, -1.0f, 2.0f}, Quaternion::Euler(30.0f, 45.0f, 60.0f), {1.0f, 2.0f, 4.0f});
    EXPECT_TRUE(Matrix4x4::Approximately(trs * trs.Inverse(), Matrix4x4::Identity(), 1e-5f));
    EXPECT_TRUE(Near(trs.Inverse().MultiplyPoint(trs.MultiplyPoint({1.0f, 2.0f, 3.0f})),
                     Vector3{1.0f, 2.0f, 3.0f}, 1e-4f));
    EXPECT_NEAR(trs.Determinant(), 8.0f, 1e-4f);
    EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).Inverse(), Matrix4x4::Zero());
}

TEST(MatrixPerspective, MapsTheViewVolumeOntoMinusOneToOne) {
    // 90 degrees vertical, twice as wide as high, depth 1..10, camera looking along +z.
    const Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 10.0f);
    struct Case {
        Vector3 point;     // camera space
        Vector3 expected;  // normalised device coordinates, within 1e-5
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},         // centre of the near plane
        {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}},         // centre of the far plane
        {{10.0f, 5.0f, 5.0f}, {1.0f, 1.0f, 7.0f / 9.0f}},  // top right edge at depth 5
        {{-2.0f, -1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(projection.MultiplyPoint(c.point), c.expected, 1e-4f)) << mathtest::Show(c.point);
    // Clip w is the distance in front of the camera.
    EXPECT_FLOAT_EQ((projection * Vector4{3.0f, 1.0f, 7.0f, 1.0f}).w, 7.0f);
}

TEST(MatrixPerspective, FrustumPlanesFaceInward) {
    const Matrix4x4 view =
        Matrix4x4::TRS({0.0f, 0.0f, -5.0f}, Quaternion::Identity(), Vector3::One()).Inverse();
    const auto planes =
        platform::CalculateFrustumPlanes(Matrix4x4::Perspective(60.0f, 1.0f, 0.5f, 100.0f) * view);
    const Vector3 inside{0.0f, 0.0f, 0.0f};  // 5 in front of the camera
    for (const platform::Plane& plane : planes) {
        EXPECT_GT(plane.GetDistanceToPoint(inside), 0.0f);
        EXPECT_NEAR(plane.normal.Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_LT(planes[1].GetDistanceToPoint({50.0f, 0.0f, 0.0f}), 0.0f);   // right
    EXPECT_LT(planes[3].GetDistanceToPoint({0.0f, 50.0f, 0.0f}), 0.0f);   // top
    EXPECT_LT(planes[4].GetDistanceToPoint({0.0f, 0.0f, -4.8f}), 0.0f);   // nearer than near
    EXPECT_LT(planes[5].GetDistanceToPoint({0.0f, 0.0f, 200.0f}), 0.0f);  // beyond far
    EXPECT_TRUE(platform::TestPlanesAABB(planes, platform::Bounds{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}));
    EXPECT_TRUE(platform::TestPlanesAABB(
        planes, platform::Bounds{{0.0f, 0.0f, -5.0f}, {1.0f, 1.0f, 1.0f}}));  // straddles near
    EXPECT_FALSE(
        platform::TestPlanesAABB(planes, platform::Bounds{{0.0f, 0.0f, -10.0f}, {1.0f, 1.0f, 1.0f}}));
    EXPECT_FALSE(platform::TestPlanesAABB(planes, platform::Bounds{{30.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}));
}

}  // namespace
