/*
 * Checks the engine-side helpers: frustum planes taken from a camera or a matrix, a flat strip
 * turned into a 3D texture, copies of curves, and milliseconds since 1970. The frustum is tested
 * twice, first by geometry that can be worked out by hand and then bit for bit against the
 * platform's own function. The expected plane order is left, right, below, above, near, far.
 */
#include "utils/engine/EngineUtils.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>

using platform::Plane;
using platform::Vector3;
using Quarnwell::Utils::EngineUtils;

TEST(EngineUtilsFrustumTest, PlanesOfACameraBoundItsView) {
    platform::Engine engine;
    platform::SceneObject* eye = platform::CreateObject("eye");
    eye->GetTransform().SetPosition(Vector3{0.0f, 0.0f, -5.0f});
    auto* camera = eye->AddComponent<platform::Camera>();
    // 90 degrees with a square picture opens 45 degrees to each side, so half the view's width
    // equals the distance from the eye.
    camera->fieldOfView = 90.0f;
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 11.0f;
    camera->pixelWidth = 100;
    camera->pixelHeight = 100;

    std::array<Plane, 6> planes{};
    EngineUtils::NonGarbageCalculateFrustumPlanes(*camera, planes);
    // With normals of length 1, the distances measured below are true lengths.
    for (const Plane& p : planes) EXPECT_NEAR(p.normal.Magnitude(), 1.0f, 1e-5f);

    struct Case {
        const char* where;
        Vector3 point;
        // Doubles as a check of the plane order, since it is the plane's index in the array.
        int outsidePlane;  // -1: inside all six
    };
    // The camera sits at z = -5 looking along +z: near at z = -4, far at z = 6, 45 degrees
    // to every side.
    const Case cases[] = {
        {"centre", {0.0f, 0.0f, 0.0f}, -1}, {"left", {-6.0f, 0.0f, 0.0f}, 0},
        {"right", {6.0f, 0.0f, 0.0f}, 1},   {"below", {0.0f, -6.0f, 0.0f}, 2},
        {"above", {0.0f, 6.0f, 0.0f}, 3},   {"too near", {0.0f, 0.0f, -4.5f}, 4},
        {"too far", {0.0f, 0.0f, 6.5f}, 5},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 6; ++i) {
            // The normals point into the view, so a point inside has a distance of zero or more.
            // At z = 0 the eye is 5 away and the view reaches x = 5, which puts 6 outside.
            const bool inside = planes[i].GetDistanceToPoint(c.point) >= 0.0f;
            // Each outside point fails exactly one plane; -1 matches no index, so the centre must
            // pass all six.
            EXPECT_EQ(inside, i != c.outsidePlane) << c.where << ", plane " << i;
        }
    }
    // The near plane lies 1 in front of the camera.
    EXPECT_NEAR(planes[4].GetDistanceToPoint(Vector3{0.0f, 0.0f, -4.0f}), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[5].GetDistanceToPoint(Vector3{0.0f, 0.0f, 6.0f}), 0.0f, 1e-3f);

    // The matrix form gives the same planes and overwrites what the array held.
    std::array<Plane, 6> fromMatrix{};
    // Starts from values no result would have, so a plane left unwritten shows up.
    fromMatrix.fill(Plane{Vector3{9.0f, 9.0f, 9.0f}, 9.0f});
    // Projection times view, in that order: a point is first taken into camera space and then
    // projected.
    EngineUtils::NonGarbageCalculateFrustumPlanes(camera->ProjectionMatrix() * camera->WorldToCameraMatrix(),
                                                  fromMatrix);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(fromMatrix[i].distance, planes[i].distance, 1e-5f);
        // For unit vectors a dot product of 1 means the same direction.
        EXPECT_NEAR(Vector3::Dot(fromMatrix[i].normal, planes[i].normal), 1.0f, 1e-5f);
    }
}

// Culling, picking and the debug views all take the planes from the engine: these must be the
// very same planes, in the same order and with the same scale, not merely close ones.
TEST(EngineUtilsFrustumTest, PlanesAreTheEnginesOwnToTheLastBit) {
    using platform::Matrix4x4;
    using platform::Quaternion;
    // The view matrix is the inverse of the camera's placement. Uneven angles and offsets leave
    // few zeros that could hide a difference in rounding.
    const Matrix4x4 view = Matrix4x4::TRS(Vector3{0.3f, -1.7f, 4.1f}, Quaternion::Euler(17.0f, -33.0f, 5.0f),
                                          Vector3{1.0f, 1.0f, 1.0f})
                               .Inverse();
    const Matrix4x4 matrices[] = {
        Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.1f, 100.0f) * view,
        Matrix4x4::Perspective(37.0f, 0.75f, 0.3f, 7.0f) * view,
        Matrix4x4::Ortho(-3.0f, 5.0f, -1.0f, 2.0f, 0.5f, 40.0f) * view,
        Matrix4x4::Identity(),
    };
    for (size_t m = 0; m < std::size(matrices); ++m) {
        const std::array<Plane, 6> expected = platform::CalculateFrustumPlanes(matrices[m]);
        std::array<Plane, 6> planes{};
        EngineUtils::NonGarbageCalculateFrustumPlanes(matrices[m], planes);
        for (size_t i = 0; i < planes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "matrix " << m << ", plane " << i);
            // Compared with EXPECT_EQ on purpose: a formula that is equal on paper but rounds
            // differently fails here.
            EXPECT_EQ(planes[i].normal.x, expected[i].normal.x);
            EXPECT_EQ(planes[i].normal.y, expected[i].normal.y);
            EXPECT_EQ(planes[i].normal.z, expected[i].normal.z);
            EXPECT_EQ(planes[i].distance, expected[i].distance);
        }
    }
}

TEST(EngineUtilsTextureTest, Cook3DTextureCopiesTheStripTexelForTexel) {
    // The strip holds the slices of a cube side by side: height 2 is the edge, and the width is 2
    // * 2 = 4.
    Quarnwell::Utils::Engine::Texture2D strip;
    strip.width = 4;
    strip.height = 2;
    // The red value is the texel's own index, 0 to 7, so each texel tells where it came from.
    for (uint8_t i = 0; i < 8; ++i) strip.pixels.push_back(platform::Color32{i, 0, 0, 255});

    const auto volume = EngineUtils::Cook3DTexture(strip);
    EXPECT_EQ(volume.Width(), 2);
    EXPECT_EQ(volume.Height(), 2);
    EXPECT_EQ(volume.Depth(), 2);
    EXPECT_EQ(volume.Format(), Quarnwell::Utils::Engine::TextureFormat::ARGB32);
    EXPECT_FALSE(volume.MipChain());
    EXPECT_EQ(volume.filterMode, Quarnwell::Utils::Engine::TextureFilterMode::Bilinear);
    EXPECT_EQ(volume.wrapMode, Quarnwell::Utils::Engine::TextureWrapMode::Clamp);
    EXPECT_GE(volume.Version(), 1u) << "uploaded";
    // x fastest, then y, then z, in the source's order.
    EXPECT_EQ(volume.GetPixel(1, 0, 0).r, 1);
    // The index is x + 2y + 4z, so (0, 1, 0) holds 2 and (1, 1, 1) holds 7.
    EXPECT_EQ(volume.GetPixel(0, 1, 0).r, 2);
    EXPECT_EQ(volume.GetPixel(0, 0, 1).r, 4);
    EXPECT_EQ(volume.GetPixel(1, 1, 1).r, 7);

    // 3 is not the square of the height 2, so the strip cannot be cut into a cube.
    strip.width = 3;
    EXPECT_THROW(EngineUtils::Cook3DTexture(strip), std::invalid_argument);
}

TEST(EngineUtilsCurveTest, CloneCopiesKeysAndWrapModes) {
    platform::Curve curve = platform::Curve::Linear(0.0f, 1.0f, 2.0f, 3.0f);
    // Two different modes, so a copy that mixed up the two ends would be noticed.
    curve.preWrapMode = platform::WrapMode::Loop;
    curve.postWrapMode = platform::WrapMode::PingPong;
    platform::Curve copy = EngineUtils::Clone(curve);
    EXPECT_EQ(copy.keys.size(), 2u);
    EXPECT_EQ(copy.preWrapMode, platform::WrapMode::Loop);
    EXPECT_EQ(copy.postWrapMode, platform::WrapMode::PingPong);
    // Halfway between the keys (0, 1) and (2, 3), so both curves give about 2.
    EXPECT_FLOAT_EQ(copy.Evaluate(1.0f), curve.Evaluate(1.0f));
    copy.keys[0].value = 50.0f;
    EXPECT_FLOAT_EQ(curve.keys[0].value, 1.0f) << "the copy has keys of its own";
}

TEST(EngineUtilsTimeTest, TotalMillisecondsSinceTheEpoch) {
    using namespace std::chrono;
    // A local time is counted from the local epoch, so the results do not depend on the machine's
    // time zone.
    const local_days epoch{year{1970} / January / 1};
    EXPECT_EQ(EngineUtils::TotalMilliseconds(epoch + seconds{1}), 1000);
    EXPECT_EQ(EngineUtils::TotalMilliseconds(epoch + microseconds{2999}), 2);
    // -1.5 ms becomes -1; rounding down would give -2.
    EXPECT_EQ(EngineUtils::TotalMilliseconds(epoch - microseconds{1500}), -1) << "truncated towards zero";
    // Takes system time as well: 10957 days of 86400000 ms each.
    EXPECT_EQ(EngineUtils::TotalMilliseconds(sys_days{year{2000} / January / 1}), 946684800000);
}
