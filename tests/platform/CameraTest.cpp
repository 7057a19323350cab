/*
 * Checks how a camera maps between world, screen and clip space, and which camera counts as the
 * main one. The expected pixels come from one fixed view set up by the fixture, worked out by
 * hand. The later tests check that the mappings agree with each other: the inverse, the pixel ray
 * and the projection matrices are each compared with WorldToScreenPoint. Screen points have their
 * origin at the bottom left, and their z is the distance along the camera's forward axis.
 */
#include "platform/Camera.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/math/Vector.h"

namespace {

using namespace platform;

void ExpectVectorNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture, and so a new engine, for each test; the main-camera test
    // relies on starting without any camera.
    Engine engine;

    // 90 degrees vertically on a 200 x 100 screen: at distance d the view is 4d wide, 2d high.
    Camera* MakeCamera(const char* name = "Camera") {
        auto* camera = CreateObject(name)->AddComponent<Camera>();
        camera->fieldOfView = 90.0f;
        camera->pixelWidth = 200;
        camera->pixelHeight = 100;
        // The ray test and the clip-plane checks repeat 0.5 and 50 as literals, so change them
        // together.
        camera->nearClipPlane = 0.5f;
        camera->farClipPlane = 50.0f;
        return camera;
    }
};

struct ScreenCase {
    const char* what;
    Vector3 world;
    Vector3 screen;
};

TEST_F(CameraTest, WorldPointsLandOnThePixelsOfTheView) {
    Camera* camera = MakeCamera();
    // At depth 2 the view is 8 x 4 units, or 25 pixels per unit, so y = 2 lands at 50 + 50 = 100.
    // At depth 5 it is 10 pixels per unit, so x = 10 lands at 100 + 100 = 200.
    const ScreenCase cases[] = {
        {"centre", {0, 0, 2}, {100, 50, 2}},
        {"top edge", {0, 2, 2}, {100, 100, 2}},
        {"bottom-left corner", {-4, -2, 2}, {0, 0, 2}},
        {"right edge, further", {10, 0, 5}, {200, 50, 5}},
    };
    for (const ScreenCase& c : cases) {
        ExpectVectorNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-3f, c.what);
    }
}

TEST_F(CameraTest, TurnedAndMovedCameraSeesAlongItsForwardAxis) {
    Camera* camera = MakeCamera();
    Transform& t = camera->GetTransform();
    t.SetPosition({1.0f, 1.0f, 1.0f});
    t.SetEulerAngles({0.0f, 90.0f, 0.0f});  // looks along +x
    // The point is 5 units along +x from the camera, hence the screen centre at depth 5.
    ExpectVectorNear(camera->WorldToScreenPoint({6.0f, 1.0f, 1.0f}), {100, 50, 5}, 1e-3f, "ahead");
    // Its right is world -z: a point there shows on the right half of the screen.
    EXPECT_GT(camera->WorldToScreenPoint({6.0f, 1.0f, -1.0f}).x, 100.0f);
    EXPECT_LT(camera->WorldToScreenPoint({-4.0f, 1.0f, 1.0f}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    Camera* camera = MakeCamera();
    Transform& t = camera->GetTransform();
    t.SetPosition({0.3f, 1.5f, -2.0f});
    t.SetEulerAngles({30.0f, -20.0f, 5.0f});  // looking down at a table, a little tilted
    const Vector3 points[] = {{0, 0, 0}, {0.2f, 0.8f, 0.5f}, {-1, 0.1f, 3}, {2, -1, 10}};
    for (const Vector3& p : points) {
        const Vector3 screen = camera->WorldToScreenPoint(p);
        // The inverse takes the depth from screen.z, so a point at or behind the camera would make
        // the round trip meaningless.
        ASSERT_GT(screen.z, 0.0f);
        ExpectVectorNear(camera->ScreenToWorldPoint(screen), p, 1e-4f, "round trip");
    }
}

TEST_F(CameraTest, RayThroughAPixelStartsOnTheNearPlaneAndHitsWhatShowsThere) {
    Camera* camera = MakeCamera();
    camera->GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    const Vector3 target{0.5f, -3.0f, 4.0f};
    const Vector3 screen = camera->WorldToScreenPoint(target);
    const Ray ray = camera->ScreenPointToRay(screen);
    // The target's own depth is about 4.95 (7 times the cosine of 45 degrees), yet the ray has to
    // start at the near plane, whatever z the pixel carries.
    EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, 0.5f, 1e-4f);
    // The dot product is the distance to the ray's closest point only if the direction has unit
    // length, so the next check fails for an unnormalised direction too.
    const float along = Vector3::Dot(target - ray.origin, ray.direction);
    ExpectVectorNear(ray.origin + ray.direction * along, target, 1e-4f, "ray passes the target");
}

// The matrices a GL backend draws with agree with WorldToScreenPoint, and map the clip
// planes to depths -1 and 1.
TEST_F(CameraTest, ProjectionTimesWorldToCameraMatchesTheScreenMapping) {
    Camera* camera = MakeCamera();
    camera->GetTransform().SetPosition({0.0f, 2.0f, -1.0f});
    camera->GetTransform().SetEulerAngles({20.0f, 10.0f, 0.0f});
    const Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const Vector3 points[] = {{0, 0, 3}, {1, 1, 5}, {-2, 0.5f, 8}};
    for (const Vector3& p : points) {
        const Vector3 ndc = viewProjection.MultiplyPoint(p);
        const Vector3 screen = camera->WorldToScreenPoint(p);
        // Maps -1..1 onto the 200 x 100 pixels: 0 becomes 100 across and 50 up.
        EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 200.0f, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * 100.0f, screen.y, 1e-2f);
    }
    const Vector3 forward = camera->GetTransform().Forward();
    const Vector3 position = camera->GetTransform().Position();
    EXPECT_NEAR(viewProjection.MultiplyPoint(position + forward * 0.5f).z, -1.0f, 1e-4f);
    EXPECT_NEAR(viewProjection.MultiplyPoint(position + forward * 50.0f).z, 1.0f, 1e-4f);
    // The camera's own position is the origin of camera space.
    ExpectVectorNear(camera->WorldToCameraMatrix().MultiplyPoint(position), {0, 0, 0}, 1e-5f, "eye");
}

TEST_F(CameraTest, MainIsTheChosenOrTheFirstActiveMarkedCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* unmarked = MakeCamera("Minimap");
    EXPECT_EQ(Camera::Main(), nullptr) << "an unmarked camera is never main by itself";
    Camera* first = MakeCamera("ARCamera");
    Camera* second = MakeCamera("SpareCamera");
    first->isMainCamera = true;
    second->isMainCamera = true;
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);

    // An explicit choice wins over marked, enabled cameras and needs no mark itself.
    Camera::SetMain(unmarked);
    EXPECT_EQ(Camera::Main(), unmarked);
    DestroyImmediate(&unmarked->Object());
    EXPECT_EQ(Camera::Main(), first) << "a destroyed chosen camera stops being main";
    // SetMain is static, so the choice is cleared rather than left for later tests.
    Camera::SetMain(nullptr);
}

}  // namespace
