// The hit-test placement (a touch moves the plant to the touched plane point; every touch
// frame toggles detection; without AR the plant stands at (0, -0.5, 1.5)) and the marker
// placement (only updated reports move anything; the plant follows a moving marker).

#include <gtest/gtest.h>

#include <string>

#include "PanelClips.h"
#include "PlacementFixture.h"
#include "placement/ARImageTrackerController.h"
#include "placement/HitTestAddsObject.h"
#include "placement/PlaceOnPlane.h"
#include "placement/Terrain.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/Shell.h"

namespace placement_test {
namespace {

using platform::Vector2;
using platform::Vector3;

class HitTestAddsObjectTest : public PlacementFixture {
protected:
    HitTestAddsObjectTest() {
        tutorial = platform::CreateObject("Tutorial");
        tutorial->SetActive(false);  // first, or adding its controller would count as shown
        tutorial->AddComponent<TutorialController>();
        timeline = platform::CreateObject("Timeline");
        timeline->SetActive(false);
        growButton = platform::CreateObject("GrowButton");
        growButton->SetActive(false);
        sticky = platform::CreateObject("Sticky");
        // The ground is expected half its size away from the plant, so that its middle lies under
        // it: 0.4 by 0.6 gives the shifts of 0.2 in x and 0.3 in z that the touch test checks. The
        // two sides differ, so swapping the axes would show.
        ground->AddComponent<Terrain>()->size = {0.4f, 0.0f, 0.6f};

        hitTest = originObject->AddComponent<HitTestAddsObject>();
        hitTest->aRSessionOrigin = origin;
        hitTest->aRSessionOrigin_object = originObject;
        hitTest->virtualSceneObject = plantObject;
        hitTest->rain = rain;
        hitTest->cloud = clouds;
        hitTest->ground = ground;
        hitTest->particleForceField = forceField;
        hitTest->Timeline = timeline;
        hitTest->GrowButton = growButton;
        hitTest->tutorialStart = tutorial;
        hitTest->stickyItem = sticky;
        hitTest->uniformScale = 0.5f;
        // The plant has its trunks before the hit test's first frame reads their height.
        engine.Step();
        TrackFloor();
        Activate();
    }
    // The event is static and outlives the fixture, while a subscriber may hold a reference to a
    // test's local counter. Clearing it here keeps a later test's placement from calling into a
    // finished test.
    ~HitTestAddsObjectTest() override { HitTestAddsObject::onPlacedObject.Clear(); }

    HitTestAddsObject* hitTest = nullptr;
    platform::SceneObject *tutorial = nullptr, *timeline = nullptr, *growButton = nullptr, *sticky = nullptr;
};

TEST_F(HitTestAddsObjectTest, ATouchInTheUpperSeventyPercentPutsThePlantOnTheTouchedPoint) {
    engine.Step();
    int placed = 0;
    HitTestAddsObject::onPlacedObject.Subscribe([&] { ++placed; });
    // Screen y counts up from the bottom edge: 1500 falls in the part that places the plant, and
    // the 500 used further down falls in the part that doesn't.
    const Vector2 at{700.0f, 1500.0f};
    Tap(at);
    const Vector3 hit = FloorUnder(at);
    ExpectNear(plantObject->GetTransform().Position(), hit);
    ExpectNear(ground->GetTransform().Position(), {hit.x - 0.2f, hit.y, hit.z - 0.3f});
    ExpectNear(forceField->GetTransform().Position(), hit);
    const float g = plant->Trunks().at(0)->Growth();
    // In the frame of the touch the rain hangs 0.2 above the trunk height. The frames after it
    // bring the gap down to 0.01, as the last check of this test shows.
    ExpectNear(rain->GetTransform().Position(), {hit.x, g + 0.2f, hit.z});
    EXPECT_EQ(placed, 1);
    EXPECT_TRUE(timeline->ActiveSelf());
    EXPECT_TRUE(growButton->ActiveSelf());
    EXPECT_TRUE(tutorial->ActiveSelf());
    EXPECT_FLOAT_EQ(plantObject->GetTransform().LocalScale().x, 0.5f);

    engine.RunFrames(2);  // the finger comes up (a frame with an ended touch), then none
    ExpectNear(sticky->GetTransform().Position(), {hit.x - 0.1f, hit.y + g + 0.1f, hit.z});
    ExpectNear(rain->GetTransform().Position(), {hit.x, g + 0.01f, hit.z});
}

// On a table top 0.75 m up, with the session origin moved: the plant takes the hit's session
// pose (not the world one), and the weather hangs at the trunk's height alone, the plant's own
// height left out.
TEST_F(HitTestAddsObjectTest, ThePlantTakesTheSessionPoseAndTheRainLeavesOutThePlantsHeight) {
    // Shifts the origin by about 2.24 m (the root of 1 + 0.04 + 4), which pulls the session pose
    // and the world pose of the same hit apart.
    originObject->GetTransform().SetPosition({1.0f, 0.2f, -2.0f});
    provider.planes = {platform_test::SquarePlane(1, {0.0f, 0.75f, 0.0f}, 2.0f)};
    engine.RunFrames(2);
    const Vector2 at{700.0f, 1500.0f};
    std::vector<platform::ARRaycastHit> hits;
    ASSERT_TRUE(raycast->Raycast(at, hits, platform::TrackableType::PlaneWithinPolygon));
    const Vector3 session = hits.front().sessionRelativePose.position;
    // With the origin unmoved both poses would be equal and the position check below would pass
    // whichever one the plant took, so the test stops here unless they differ clearly.
    ASSERT_GT((hits.front().pose.position - session).Magnitude(), 0.5f);
    Tap(at);
    ExpectNear(plantObject->GetTransform().Position(), session);
    engine.RunFrames(2);
    const Vector3 v = plantObject->GetTransform().Position();
    const float g = plant->Trunks().at(0)->Growth();
    // The plant has to stand well above zero, or a rain height that wrongly included it would look
    // the same. With a trunk height of 0.1, for example, the rain belongs at 0.11 and the sticky
    // item, which does count the plant's height, at 0.95.
    ASSERT_NEAR(v.y, 0.75f, 1e-4f);
    ExpectNear(rain->GetTransform().Position(), {v.x, g + 0.01f, v.z});
    ExpectNear(clouds->GetTransform().Position(), {v.x, g + 0.01f, v.z});
    ExpectNear(sticky->GetTransform().Position(), {v.x - 0.1f, v.y + g + 0.1f, v.z});
}

TEST_F(HitTestAddsObjectTest, ATouchInTheLowestThirtyPercentTogglesDetectionButNeverMoves) {
    engine.Step();
    const Vector3 before = plantObject->GetTransform().Position();
    EXPECT_TRUE(planes->Enabled());
    // The tap has to amount to an odd number of touch frames, because each one flips detection; a
    // second touch frame would switch it back on and hide the toggle.
    Tap({540.0f, 500.0f});
    EXPECT_FALSE(planes->Enabled());
    ExpectNear(plantObject->GetTransform().Position(), before);
}

TEST_F(HitTestAddsObjectTest, AHeldFingerTogglesPlaneDetectionEveryFrame) {
    engine.Step();
    finger.Press({540.0f, 1500.0f});
    // Mirrors the switch: it starts on, is off after the first held frame and, after six flips, is
    // on again. The label check after the loop relies on that even count.
    bool expected = true;
    for (int frame = 0; frame < 6; ++frame) {
        engine.Step();
        expected = !expected;
        EXPECT_EQ(planes->Enabled(), expected) << "frame " << frame;
    }
    EXPECT_EQ(planeSwitch->LabelText(), std::string(platform::PlaneDetectionSwitch::kTextDetectionOn));
    finger.Release();
}

TEST_F(HitTestAddsObjectTest, MovingDisabledIgnoresTouches) {
    engine.Step();
    hitTest->movingEnabled = false;
    const Vector3 before = plantObject->GetTransform().Position();
    Tap({700.0f, 1500.0f});
    // Detection still being on shows that the disabled component skips the toggle as well as the
    // move, although this touch lies in the placing part of the screen.
    EXPECT_TRUE(planes->Enabled());
    ExpectNear(plantObject->GetTransform().Position(), before);
}

TEST_F(HitTestAddsObjectTest, WithoutARThePlantStandsAheadAndHalfAMetreDown) {
    // This scene's first frame has run with tracking; a second scene on a device without AR.
    provider.state = platform::ARSessionState::Unsupported;
    platform::SceneObject* other = platform::CreateObject("Origin without AR");
    // Kept inactive until all references below are set, so that the component can't start with
    // half of them missing and take the error path instead.
    other->SetActive(false);
    other->AddComponent<platform::ARRaycastManager>();
    auto* copy = other->AddComponent<HitTestAddsObject>();
    platform::SceneObject* plant2 = platform::CreateObject("Plant 2");
    platform::SceneObject* sticky2 = platform::CreateObject("Sticky 2");
    platform::SceneObject* ground2 = platform::CreateObject("Ground 2");
    // The size stays at Terrain's default. The expected ground position, 0.15 short of the plant
    // in x and z, corresponds to a default of 0.3 by 0.3.
    ground2->AddComponent<Terrain>();
    platform::SceneObject* force2 = platform::CreateObject("Force 2");
    copy->aRSessionOrigin = origin;
    copy->aRSessionOrigin_object = originObject;
    copy->virtualSceneObject = plant2;
    copy->rain = rain;
    copy->cloud = clouds;
    copy->ground = ground2;
    copy->particleForceField = force2;
    copy->Timeline = timeline;
    copy->GrowButton = growButton;
    copy->tutorialStart = tutorial;
    copy->stickyItem = sticky2;
    copy->uniformScale = 0.5f;
    other->SetActive(true);
    engine.Step();
    ExpectNear(plant2->GetTransform().Position(), {0.0f, -0.5f, 1.5f});
    ExpectNear(ground2->GetTransform().Position(), {-0.15f, -0.5f, 1.35f});
    ExpectNear(force2->GetTransform().Position(), {0.0f, -0.5f, 1.5f});
    EXPECT_TRUE(console.Contains("ARKit or ARCore Status:Unsupported"));
}

TEST_F(HitTestAddsObjectTest, MissingReferencesAreLoggedAtStartUp) {
    platform::SceneObject* other = platform::CreateObject("Broken");
    // No reference is assigned and the object is active from the start, so the next frame has to
    // report the gap and get through without using the null pointers.
    other->AddComponent<HitTestAddsObject>();
    engine.Step();
    EXPECT_TRUE(console.Contains("the plant object or the AR session origin object is missing"));
}

// ---- The marker.

class MarkerTest : public PlacementFixture {
protected:
    // Puts both placement components on the origin object with the same plant and weather, then
    // disables PlaceOnPlane so that the tracker does the placing. The closing step runs the first
    // frame, so the start-up message is already in the console when a test body begins.
    MarkerTest() {
        scanMarker = &season_test::MakePanel<TutorialController>("ScanMarker")->Object();
        tutorial =
            &season_test::MakePanel<TutorialStartController>("TutorialStart", nullptr, false)->Object();
        timeline = &season_test::MakePanel<TimelineCanvasController>("Timeline", nullptr, false)->Object();
        growButton = platform::CreateObject("GrowButton");
        // Both transparent and inactive, because the tracker has to undo each separately: an
        // active button with alpha 0 would still be invisible.
        growButton->AddComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
        growButton->SetActive(false);

        place = originObject->AddComponent<PlaceOnPlane>();
        place->SetPlacedTemplate(plantObject);
        place->arPlanePointer = indicator;
        place->Rain = rain;
        place->Clouds = clouds;
        place->ParticleForceField = forceField;
        // Starts as true so that the first marker update can be seen to turn it off.
        place->movingEnabled = true;
        tracker = originObject->AddComponent<ARImageTrackerController>();
        tracker->tree = plantObject;
        tracker->ScanMarker = scanMarker;
        tracker->Rain = rain;
        tracker->Clouds = clouds;
        tracker->Ground = ground;
        tracker->ParticleForceField = forceField;
        tracker->tutorialStart = tutorial;
        tracker->timeline = timeline;
        tracker->growButton = growButton;
        place->SetEnabled(false);  // marker scanning, as the scan-marker panel leaves it
        Activate();
        engine.Step();
    }

    // The marker lying at `position` (session space), reported from the next frame.
    void MarkerAt(Vector3 position) {
        // Replaces the whole list and keeps the id at 7, so a second call moves the known marker
        // instead of adding another. Nothing reacts until the engine steps.
        provider.images = {{.id = 7,
                            .referenceName = "marker",
                            .pose = {position, platform::Quaternion::Identity()},
                            .size = {0.2f, 0.2f}}};
    }

    PlaceOnPlane* place = nullptr;
    ARImageTrackerController* tracker = nullptr;
    platform::SceneObject *scanMarker = nullptr, *tutorial = nullptr, *timeline = nullptr,
                          *growButton = nullptr;
};

TEST_F(MarkerTest, TheFirstReportMovesNothingTheFirstUpdatePlacesEverything) {
    EXPECT_TRUE(console.Contains("Image tracking is enabled now!"));
    MarkerAt({0.3f, 0.75f, 0.4f});
    engine.Step();  // recognised: listed as added only
    EXPECT_FALSE(plantObject->ActiveSelf());
    EXPECT_FALSE(console.Contains("Tree placed "));

    engine.Step();  // reported again: updated
    EXPECT_TRUE(plantObject->ActiveSelf());
    ExpectNear(plantObject->GetTransform().Position(), {0.3f, 0.75f, 0.4f});
    // The ground goes to the marker's own point here, without the half-size shift of the hit-test
    // placement.
    ExpectNear(ground->GetTransform().Position(), {0.3f, 0.75f, 0.4f});
    ExpectNear(forceField->GetTransform().Position(), {0.3f, 0.75f, 0.4f});
    EXPECT_TRUE(ground->ActiveSelf());
    EXPECT_FALSE(clouds->ActiveSelf()) << "the marker never shows the clouds";
    EXPECT_FALSE(place->movingEnabled);
    EXPECT_TRUE(timeline->ActiveSelf());
    EXPECT_FLOAT_EQ(growButton->GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_TRUE(growButton->ActiveSelf());
    EXPECT_FALSE(scanMarker->GetComponent<platform::Animator>()->GetBool("show"));
    EXPECT_TRUE(tutorial->ActiveSelf());
    // The tutorial line says "False" although the tutorial has just been opened: it tells whether
    // an earlier update had opened it. The next test sees "True" from the second update on.
    for (const char* line :
         {"Imagestate changed!", "objects set active", "Tree placed ", "Weather placed", "Ground set active",
          "tutorial start shown: False", "Ground positioned", "force placed"}) {
        EXPECT_TRUE(console.Contains(line)) << line;
    }
}

TEST_F(MarkerTest, ThePlantFollowsAMovingMarkerAndTheSeasonUiIsKeptShown) {
    MarkerAt({0.0f, 0.75f, 0.4f});
    // Two frames are needed: the first lists the marker as added, the second as updated, and only
    // the second places the plant and opens the tutorial.
    engine.RunFrames(2);
    tutorial->SetActive(false);  // the season hid it
    growButton->SetActive(false);
    // Faded out (the reward screen): the marker shows the grow button whole again. (The
    // timeline is a panel: its own clips set its alpha.)
    growButton->GetComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
    MarkerAt({0.2f, 0.75f, 0.5f});
    // One frame is enough this time, since the marker is already known and its new pose arrives as
    // an update.
    engine.Step();
    ExpectNear(plantObject->GetTransform().Position(), {0.2f, 0.75f, 0.5f});
    EXPECT_TRUE(growButton->ActiveSelf());
    EXPECT_FLOAT_EQ(growButton->GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f)
        << "the marker left the grow button transparent";
    EXPECT_FALSE(tutorial->ActiveSelf()) << "the start tutorial opens once per run";
    EXPECT_TRUE(console.Contains("tutorial start shown: True"));
}

TEST_F(MarkerTest, TheRainHangsAboveThePlantAlsoWhenTheMarkerIsLost) {
    MarkerAt({0.0f, 0.75f, 0.4f});
    engine.RunFrames(2);
    GrowPlantTo(10);
    // An empty list means that the marker is no longer seen. The plant keeps its last place, and
    // the rain must still hang relative to it.
    provider.images.clear();
    engine.RunFrames(2);
    const float g = plant->Trunks().at(0)->Growth();
    // A trunk height of zero would let the next check pass even if the rain ignored growth.
    ASSERT_GT(g, 0.0f);
    // Unlike in the hit-test placement, the plant's own height counts here: with a trunk height of
    // 0.1 the rain hangs at 0.75 + 0.1 + 0.7 = 1.55.
    ExpectNear(rain->GetTransform().Position(), {0.0f, 0.75f + g + 0.7f, 0.4f});
}

}  // namespace
}  // namespace placement_test
