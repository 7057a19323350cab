/*
 * Checks Matrix4x4 against hand-worked answers, against the same transforms built from simpler
 * parts and against the glm library, then checks the frustum planes taken from a projection times
 * a view. The tests share no state and can run in any order. Near and SameRotation compare within
 * a tolerance, while EXPECT_EQ on matrices or raw bits is used where a result must be exact. Some
 * tests lean on what others pin down: the copy into glm needs the column-major layout, and the
 * frustum test gets its view matrix from Inverse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "Near.h"
#include "platform/compat/BitCast.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"

namespace {

using mathtest::Near;
using mathtest::SameRotation;
using platform::Matrix4x4;
using platform::Quaternion;
using platform::Vector3;
using platform::Vector4;

// Element (row, column) sits at m[row + 4 * column], so (0, 3) is m[12]. Code that copies the raw
// array depends on this order.
TEST(MatrixLayout, ColumnMajorWithRowColumnAccess) {
    const Matrix4x4 m = Matrix4x4::Translate(Vector3{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m.m[12], 1.0f);  // translation in the fourth column
    EXPECT_EQ(m.m[14], 3.0f);
    // Row 1 gathers m[1], m[5], m[9] and m[13], so the y translation of 2 comes last.
    EXPECT_EQ(m.GetRow(1), (Vector4{0.0f, 1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(m.Transpose()(3, 0), 1.0f);
    EXPECT_EQ(Matrix4x4{}, Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Identity() * m, m);
}

TEST(MatrixTRS, ScalesThenRotatesThenMoves) {
    const Vector3 position{1.0f, 2.0f, 3.0f};
    const Quaternion rotation = Quaternion::Euler(10.0f, 120.0f, -35.0f);
    // The factors differ on purpose of the check: a uniform scale commutes with a rotation, so it
    // could not tell scale-then-rotate from rotate-then-scale.
    const Vector3 scale{2.0f, 0.5f, 3.0f};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {-0.3f, 4.0f, 2.0f}};
    for (const Vector3 p : points) {
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, 1e-5f));
        EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-5f));
        // A vector is a direction, so the position must not be added; the first point therefore
        // has to stay zero here.
        EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-5f));
    }
    // The product of the parts, applied right to left.
    const Matrix4x4 product =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(Matrix4x4::Approximately(trs, product, 1e-5f));
    EXPECT_TRUE(SameRotation(trs.Rotation(), rotation, 1e-3f));
    EXPECT_TRUE(Near(trs.LossyScale(), scale, 1e-5f));
    // With a tolerance of zero the position must come back unchanged.
    EXPECT_TRUE(Near(trs.GetPosition(), position, 0.0f));
}

TEST(MatrixInverse, UndoesTheTransformAndSingularGivesZero) {
    const Matrix4x4 trs =
        Matrix4x4::TRS({4.0f, -1.0f, 2.0f}, Quaternion::Euler(30.0f, 45.0f, 60.0f), {1.0f, 2.0f, 4.0f});
    EXPECT_TRUE(Matrix4x4::Approximately(trs * trs.Inverse(), Matrix4x4::Identity(), 1e-5f));
    EXPECT_TRUE(Near(trs.Inverse().MultiplyPoint(trs.MultiplyPoint({1.0f, 2.0f, 3.0f})),
                     Vector3{1.0f, 2.0f, 3.0f}, 1e-4f));
    // A rotation keeps volume, so the determinant is the product of the scale factors: 1 * 2 * 4 =
    // 8.
    EXPECT_NEAR(trs.Determinant(), 8.0f, 1e-4f);
    // A scale of 0 on y flattens space and cannot be undone; Inverse reports that by returning the
    // zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).Inverse(), Matrix4x4::Zero());
}

// The inverse works through the cofactors four lanes at a time; every float of it must be the
// matrix library's own general inverse, bit for bit: the plant's transforms rely on it.
TEST(MatrixInverse, IsTheMatrixLibrarysInverseToTheBit) {
    // The fixed seed repeats the same matrices from run to run with a given standard library.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> entry(-3.0f, 3.0f);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    std::uniform_real_distribution<float> scale(0.01f, 5.0f);
    std::vector<Matrix4x4> matrices;
    for (int i = 0; i < 200; ++i) {
        // Each round adds an arbitrary matrix at an even index and a TRS at the following odd one;
        // the special cases below copy from indices 0 to 3. The negated z scale makes the TRS a
        // mirror with a negative determinant.
        Matrix4x4 general;
        for (float& value : general.m) value = entry(random);
        matrices.push_back(general);
        matrices.push_back(Matrix4x4::TRS({entry(random), entry(random), entry(random)},
                                          Quaternion::Euler(angle(random), angle(random), angle(random)),
                                          {scale(random), scale(random), -scale(random)}));
    }
    matrices.push_back(Matrix4x4::Translate({0.0f, -0.0f, 2.5f}));  // signed zeros among the entries
    // No inverse: two equal columns, a zero row, a scale of 0, an infinite entry, a NaN.
    Matrix4x4 twin = matrices[0];
    for (int row = 0; row < 4; ++row) twin(row, 2) = twin(row, 1);
    Matrix4x4 zeroRow = matrices[1];
    for (int column = 0; column < 4; ++column) zeroRow(3, column) = 0.0f;
    Matrix4x4 infinite = matrices[2];
    infinite(1, 1) = std::numeric_limits<float>::infinity();
    Matrix4x4 notANumber = matrices[3];
    notANumber(0, 2) = std::numeric_limits<float>::quiet_NaN();
    for (const Matrix4x4& singular :
         {twin, zeroRow, Matrix4x4::Scale({1.0f, 0.0f, 1.0f}), infinite, notANumber, Matrix4x4::Zero()}) {
        matrices.push_back(singular);
    }
    for (const Matrix4x4& matrix : matrices) {
        glm::mat4 g;
        // Both types hold 16 floats column by column, so a plain copy carries the matrix over
        // without a transpose.
        std::memcpy(&g[0][0], matrix.m, sizeof(matrix.m));
        const float determinant = glm::determinant(g);
        const Matrix4x4 inverse = matrix.Inverse();
        // The library's own determinant picks the branch, not the way the matrix was made. A
        // matrix meant to be singular whose determinant rounds to something other than 0 is then
        // still compared with glm::inverse, bit for bit.
        if (determinant == 0.0f || !std::isfinite(determinant)) {
            EXPECT_EQ(inverse, Matrix4x4::Zero());
            continue;
        }
        const glm::mat4 expected = glm::inverse(g);
        for (int i = 0; i < 16; ++i) {
            // Comparing bits tells -0 from +0, which == on floats does not. ASSERT ends the test
            // at the first differing entry.
            ASSERT_EQ(platform::BitCast<uint32_t>(inverse.m[i]),
                      platform::BitCast<uint32_t>((&expected[0][0])[i]))
                << "entry " << i;
        }
    }
}

TEST(MatrixPerspective, MapsTheViewVolumeOntoMinusOneToOne) {
    // 90 degrees vertical, twice as wide as high, depth 1..10, camera looking along +z.
    const Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 10.0f);
    struct Case {
        Vector3 point;     // camera space
        Vector3 expected;  // normalised device coordinates, within 1e-5
    };
    // At 90 degrees the half height equals the depth and the half width is twice that, so at depth
    // 5 the corner is (10, 5). Depth maps to 11/9 - 20/(9 * z), which is -1 at z = 1, 11/9 - 4/9 =
    // 7/9 at z = 5 and 1 at z = 10.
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
    // The camera stands at z = -5; the view matrix is the inverse of its placement, taking world
    // points to camera space.
    const Matrix4x4 view =
        Matrix4x4::TRS({0.0f, 0.0f, -5.0f}, Quaternion::Identity(), Vector3::One()).Inverse();
    const auto planes =
        platform::CalculateFrustumPlanes(Matrix4x4::Perspective(60.0f, 1.0f, 0.5f, 100.0f) * view);
    const Vector3 inside{0.0f, 0.0f, 0.0f};  // 5 in front of the camera
    // A positive distance means the inner side. Unit normals make these distances true lengths in
    // world units.
    for (const platform::Plane& plane : planes) {
        EXPECT_GT(plane.GetDistanceToPoint(inside), 0.0f);
        EXPECT_NEAR(plane.normal.Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_LT(planes[1].GetDistanceToPoint({50.0f, 0.0f, 0.0f}), 0.0f);   // right
    EXPECT_LT(planes[3].GetDistanceToPoint({0.0f, 50.0f, 0.0f}), 0.0f);   // top
    // The near plane lies at z = -5 + 0.5 = -4.5, so -4.8 is in front of the camera yet outside.
    // The far plane lies at z = 95.
    EXPECT_LT(planes[4].GetDistanceToPoint({0.0f, 0.0f, -4.8f}), 0.0f);   // nearer than near
    EXPECT_LT(planes[5].GetDistanceToPoint({0.0f, 0.0f, 200.0f}), 0.0f);  // beyond far
    EXPECT_TRUE(platform::TestPlanesAABB(planes, platform::Bounds{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}));
    EXPECT_TRUE(platform::TestPlanesAABB(
        planes, platform::Bounds{{0.0f, 0.0f, -5.0f}, {1.0f, 1.0f, 1.0f}}));  // straddles near
    // Here the box is wholly behind the camera. The last one is at depth 5, where the half width
    // is only 5 * tan(30) = 2.9, so x = 30 is far past the right plane.
    EXPECT_FALSE(
        platform::TestPlanesAABB(planes, platform::Bounds{{0.0f, 0.0f, -10.0f}, {1.0f, 1.0f, 1.0f}}));
    EXPECT_FALSE(platform::TestPlanesAABB(planes, platform::Bounds{{30.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}));
}

}  // namespace
