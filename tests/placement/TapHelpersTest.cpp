// The tap and follow helpers: a held touch makes one clone per frame at that frame's camera
// pose, the moved object stands 0.4 m along the camera's view, and the sticky element follows
// its object on screen while the fallback stands in when the object is out of view.

#include <gtest/gtest.h>

#include "PlacementFixture.h"
#include "placement/StickToObject.h"
#include "placement/TapAddsObject.h"
#include "placement/TapMovesObject.h"

namespace placement_test {
namespace {

using platform::Vector3;

// Drives the helper components frame by frame: a test wires one to the session origin or to scene
// objects, scripts the camera pose and the finger, steps the engine and reads the resulting
// transforms. The origin is activated and one frame is run before a test body starts. Poses and
// touches set between steps take effect in the next step, so they must come before it.
class TapHelpersTest : public PlacementFixture {
protected:
    TapHelpersTest() {
        Activate();
        engine.Step();
    }
};

TEST_F(TapHelpersTest, AHeldTouchMakesOneCloneAFrameAtThatFramesCameraPose) {
    platform::SceneObject* templateObject = platform::CreateTemplate("Cube");
    platform::SceneObject* holder = platform::CreateObject("Holder");
    auto* adds = holder->AddComponent<TapAddsObject>();
    adds->aRSessionOrigin = origin;
    adds->virtualObjectTemplate = templateObject;
    engine.Step();
    EXPECT_EQ(holder->GetTransform().ChildCount(), 0u);

    finger.Press({540.0f, 1000.0f});
    for (int frame = 0; frame < 10; ++frame) {
        // The pose is set before the step that has to use it. With the camera at height 1.5 the
        // clone lands at 1.5 - 0.4 = 1.1, and x follows the frame, 0.3 for frame 3.
        LookDownFrom({0.1f * static_cast<float>(frame), 1.5f, 0.0f});
        engine.Step();
        ASSERT_EQ(holder->GetTransform().ChildCount(), static_cast<size_t>(frame + 1));
        const platform::Transform& clone = *holder->GetTransform().GetChild(static_cast<size_t>(frame));
        // Looking straight down: 0.4 below the camera.
        ExpectNear(clone.Position(), {0.1f * static_cast<float>(frame), 1.1f, 0.0f});
        EXPECT_NEAR(platform::Quaternion::Angle(clone.Rotation(), camera->GetTransform().Rotation()), 0.0f,
                    0.01f);
    }
    finger.Release();
    engine.RunFrames(3);
    // Ten clones come from the loop and one from the release frame; the other two frames add none.
    EXPECT_EQ(holder->GetTransform().ChildCount(), 11u) << "the frame of the release still sees the touch";
}

TEST_F(TapHelpersTest, TheMovedObjectStandsInFrontOfTheCameraOnlyWhileTouched) {
    platform::SceneObject* object = platform::CreateObject("Cube");
    auto* moves = platform::CreateObject("Mover")->AddComponent<TapMovesObject>();
    moves->aRSessionOrigin = origin;
    moves->virtualObjectTemplate = object;
    LookDownFrom({0.5f, 1.5f, 0.5f});
    engine.Step();
    // A frame has run with the camera already moved, so only the missing touch can have kept the
    // object at the origin.
    ExpectNear(object->GetTransform().Position(), {0.0f, 0.0f, 0.0f});
    Tap({540.0f, 1000.0f});
    ExpectNear(object->GetTransform().Position(), {0.5f, 1.1f, 0.5f});
}

TEST_F(TapHelpersTest, MissingReferencesAreLoggedAtStartUp) {
    platform::CreateObject("Broken")->AddComponent<TapAddsObject>();
    engine.Step();
    EXPECT_TRUE(
        console.Contains("TapAddsObject: the virtual object or the AR session origin object is missing"));
}

TEST_F(TapHelpersTest, TheFallbackStandsInWhileTheObjectIsOutOfView) {
    platform::SceneObject* followed = platform::CreateObject("Followed");
    // Inactive while the mesh and both references are set, so the component comes alive fully
    // wired.
    followed->SetActive(false);
    followed->AddComponent<platform::MeshRenderer>()->SetSharedMesh(
        Quarnwell::Orvanta::Testing::TinyMesh(false));
    auto* stick = followed->AddComponent<StickToObject>();
    stick->stickyObject = platform::CreateObject("Label");
    stick->fallbackObject = platform::CreateObject("Arrow");
    followed->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});  // on the floor below the camera
    followed->SetActive(true);
    engine.Step();
    EXPECT_FALSE(stick->fallbackObject->ActiveSelf());
    // The label's position is in screen terms: x and y are pixels, here the centre of 1080 x 2340,
    // and z is the distance in front of the camera.
    const Vector3 onScreen = stick->stickyObject->GetTransform().Position();
    EXPECT_NEAR(onScreen.x, 540.0f, 1.0f);
    EXPECT_NEAR(onScreen.y, 1170.0f, 1.0f);
    EXPECT_NEAR(onScreen.z, 1.5f, 1e-3f);

    followed->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});  // above the camera, out of view
    engine.Step();
    EXPECT_TRUE(stick->fallbackObject->ActiveSelf());
    // Depth is 1.5 - 3.0 = -1.5, negative behind the camera.
    EXPECT_NEAR(stick->stickyObject->GetTransform().Position().z, -1.5f, 1e-3f) << "still moved every frame";
}

}  // namespace
}  // namespace placement_test
