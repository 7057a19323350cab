// Plane placement: the preview follows the hit under (W div 2, H div 3), only a single fresh
// touch in the lower 80 % of the screen places, the placing frame still moves the plant, and
// once placed the event fires every frame, detection goes off once and the weather hangs
// above the plant.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlacementFixture.h"
#include "placement/PlaceOnPlane.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace placement_test {
namespace {

using platform::Vector2;
using platform::Vector3;

class PlaceOnPlaneTest : public PlacementFixture {
protected:
    PlaceOnPlaneTest() {
        place = originObject->AddComponent<PlaceOnPlane>();
        place->SetPlacedTemplate(plantObject);
        place->arPlanePointer = indicator;
        place->Rain = rain;
        place->Clouds = clouds;
        place->Ground = ground;
        place->ParticleForceField = forceField;
        place->UniformScale = 0.5f;
        Activate();
    }
    ~PlaceOnPlaneTest() override { PlaceOnPlane::onPlacedObject.Clear(); }

    // Creation runs with the first frame's call-ins; the floor comes with the frame after.
    void StartWithFloor() {
        engine.Step();
        TrackFloor();
        engine.Step();
    }

    PlaceOnPlane* place = nullptr;
};

TEST_F(PlaceOnPlaneTest, CreationScalesAndHidesThePlantAndItsCompanions) {
    engine.Step();
    EXPECT_EQ(place->spawnedObject(), plantObject);
    ExpectNear(plantObject->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    for (platform::SceneObject* object : {plantObject, indicator, rain, clouds, ground}) {
        EXPECT_FALSE(object->ActiveSelf()) << object->Name();
    }
    engine.RunFrames(3);
    EXPECT_FALSE(plantObject->ActiveSelf()) << "nothing shows before a plane is hit";
}

TEST_F(PlaceOnPlaneTest, ThePreviewFollowsTheHitUnderAThirdOfTheScreenHeight) {
    StartWithFloor();
    // (540, 780): the vertical centre line, a third of the way up from the bottom edge.
    const Vector3 hit = FloorUnder({540.0f, 780.0f});
    ExpectNear(plantObject->GetTransform().Position(), hit);
    ExpectNear(indicator->GetTransform().Position(), hit);
    ExpectNear(forceField->GetTransform().Position(), hit);
    EXPECT_LT(hit.z, -0.1f) << "not the middle of the screen, which lies straight below the camera";
    EXPECT_TRUE(plantObject->ActiveSelf());
    EXPECT_TRUE(indicator->ActiveSelf());
    EXPECT_TRUE(rain->ActiveSelf());
    EXPECT_FALSE(clouds->ActiveSelf()) << "the clouds wait for the placement";
    EXPECT_FALSE(place->IsPlaced());

    // The phone moves: the preview goes with it. Then the floor is lost: it stays.
    LookDownFrom({0.5f, 1.5f, 0.0f});
    engine.Step();
    ExpectNear(plantObject->GetTransform().Position(), FloorUnder({540.0f, 780.0f}));
    const Vector3 last = plantObject->GetTransform().Position();
    provider.planes.clear();
    LookDownFrom({5.0f, 1.5f, 0.0f});  // over nothing that is tracked
    engine.Step();
    ExpectNear(plantObject->GetTransform().Position(), last);
}

// The session origin moved and turned (the AR session started elsewhere): the plant stands at
// the hit's world pose, where the camera sees the floor, not at its session pose.
TEST_F(PlaceOnPlaneTest, ThePreviewStandsAtTheHitsWorldPose) {
    originObject->GetTransform().SetPosition({1.0f, 0.5f, -2.0f});
    originObject->GetTransform().SetRotation(platform::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    StartWithFloor();
    std::vector<platform::ARRaycastHit> hits;
    ASSERT_TRUE(raycast->Raycast({540.0f, 780.0f}, hits, platform::TrackableType::PlaneWithinPolygon));
    ExpectNear(plantObject->GetTransform().Position(), hits.front().pose.position);
    EXPECT_GT((hits.front().pose.position - hits.front().sessionRelativePose.position).Magnitude(), 0.5f);
    EXPECT_NEAR(plantObject->GetTransform().Position().y, 0.5f, 1e-4f) << "on the moved floor";
}

// A plane whose polygon is a diamond: the ray point lies inside its bounding square but
// outside the polygon, so there is no preview.
TEST_F(PlaceOnPlaneTest, OnlyThePlanesPolygonCountsNotItsBounds) {
    engine.Step();
    const Vector3 under = FloorUnder({540.0f, 780.0f});  // straight ahead of the camera's feet
    platform::ARPlaneReport diamond;
    diamond.id = 7;
    diamond.pose = {{under.x + 0.45f, 0.0f, under.z + 0.45f}, platform::Quaternion::Identity()};
    diamond.boundary = {{0.5f, 0.0f}, {0.0f, 0.5f}, {-0.5f, 0.0f}, {0.0f, -0.5f}};
    provider.planes = {diamond};
    engine.RunFrames(3);
    EXPECT_FALSE(plantObject->ActiveSelf()) << "the preview took the plane's bounds for the plane";
}

TEST_F(PlaceOnPlaneTest, AnOddScreenHeightRoundsTheRayPointDown) {
    platform::Screen::SetSize(1080, 2339);
    camera->pixelHeight = 2339;
    StartWithFloor();
    // 2339 div 3 = 779: the ray goes through pixel row 779, not 779.67.
    ExpectNear(plantObject->GetTransform().Position(), FloorUnder({540.0f, 779.0f}));
    EXPECT_GT(std::abs(plantObject->GetTransform().Position().z - FloorUnder({540.0f, 2339.0f / 3.0f}).z),
              1e-4f);
}

TEST_F(PlaceOnPlaneTest, DistancePushesThePreviewAlongTheCameraForwardAxis) {
    place->distance = 0.25f;  // read every frame
    StartWithFloor();
    const Vector3 forward = camera->GetTransform().Forward();
    ExpectNear(plantObject->GetTransform().Position(), FloorUnder({540.0f, 780.0f}) + forward * 0.25f);
    EXPECT_NEAR(plantObject->GetTransform().Position().y, -0.25f, 1e-4f)
        << "looking down, it sinks under the floor";
}

struct TapCase {
    const char* name;
    std::vector<Vector2> fingers;  // pressed together in one frame
    bool places;
};

class PlacingTapTest : public PlaceOnPlaneTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PlacingTapTest, OnlyOneFreshTouchInTheLowerEightyPercentPlaces) {
    StartWithFloor();
    std::vector<platform::HeadlessInput> hands;
    for (size_t i = 0; i < GetParam().fingers.size(); ++i) hands.emplace_back(static_cast<int>(i) + 1);
    for (size_t i = 0; i < hands.size(); ++i) hands[i].Press(GetParam().fingers[i]);
    engine.Step();
    EXPECT_EQ(place->IsPlaced(), GetParam().places);
    engine.Step();  // the fingers stay down: a held touch is no longer a fresh one
    EXPECT_EQ(place->IsPlaced(), GetParam().places);
    for (auto& hand : hands) hand.Release();
}

INSTANTIATE_TEST_SUITE_P(
    Taps, PlacingTapTest,
    ::testing::Values(TapCase{"LowerPart", {{540.0f, 900.0f}}, true},
                      TapCase{"JustBelowTheLine", {{540.0f, 1871.0f}}, true},
                      TapCase{"ExactlyAtHMinusTwentyPercent", {{540.0f, 1872.0f}}, false},
                      TapCase{"TopTwentyPercent", {{540.0f, 2200.0f}}, false},
                      TapCase{"TwoFingers", {{300.0f, 900.0f}, {700.0f, 900.0f}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A button in the placing part of the screen (the scan-marker button sits at y = 420) and a bare
// picture beside it: the button's tap is the button's, the picture's places.
TEST_F(PlaceOnPlaneTest, ATapOnAButtonNeverAlsoPlaces) {
    platform::SceneObject* root = platform::CreateObject("Canvas");
    root->AddComponent<platform::RectTransform>();
    root->AddComponent<platform::Canvas>();
    auto element = [&](const char* name, Vector2 at) {
        platform::SceneObject* object = platform::CreateObject(name, &root->GetTransform());
        object->AddComponent<platform::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, at, {520, 130});
        object->AddComponent<platform::UiImage>();
        return object;
    };
    platform::SceneObject* button = element("ScanMarkerButton", {540, 420});
    button->AddComponent<platform::Button>();
    platform::SceneObject* caption = platform::CreateObject("Caption", &button->GetTransform());
    caption->AddComponent<platform::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    caption->AddComponent<platform::UiImage>();  // the caption's graphic covers the button
    element("Picture", {540, 900});
    StartWithFloor();

    Tap({540.0f, 420.0f});
    engine.Step();
    EXPECT_FALSE(place->IsPlaced()) << "the button's tap also fixed the plant";
    Tap({700.0f, 440.0f});  // on the caption, inside the button
    engine.Step();
    EXPECT_FALSE(place->IsPlaced());
    Tap({540.0f, 900.0f});
    EXPECT_TRUE(place->IsPlaced()) << "a picture is no control: its tap places";
}

TEST_F(PlaceOnPlaneTest, ATapWithoutAHitDoesNotPlaceTheNextOneWithAHitDoes) {
    engine.Step();
    Tap({540.0f, 900.0f});
    EXPECT_FALSE(place->IsPlaced());
    TrackFloor();
    engine.Step();
    Tap({540.0f, 900.0f});
    EXPECT_TRUE(place->IsPlaced());
}

// A finger put down before the table is tracked and held while the preview appears: a held
// touch is no fresh one and never places.
TEST_F(PlaceOnPlaneTest, AHeldTouchDoesNotPlace) {
    engine.Step();
    finger.Press({540.0f, 900.0f});
    engine.Step();  // no plane yet: the fresh touch finds nothing to place on
    TrackFloor();
    engine.RunFrames(5);
    EXPECT_TRUE(plantObject->ActiveSelf()) << "the preview is on the floor";
    EXPECT_FALSE(place->IsPlaced()) << "the held finger placed the plant";
    finger.Release();
    engine.Step();
    Tap({540.0f, 900.0f});
    EXPECT_TRUE(place->IsPlaced());
}

TEST_F(PlaceOnPlaneTest, ThePlacingFrameStillMovesThePlantThenItStays) {
    StartWithFloor();
    LookDownFrom({0.3f, 1.5f, 0.2f});
    Tap({540.0f, 900.0f});
    const Vector3 placedAt = FloorUnder({540.0f, 780.0f});
    ExpectNear(plantObject->GetTransform().Position(), placedAt);
    LookDownFrom({-0.4f, 1.5f, 0.0f});
    engine.RunFrames(3);
    ExpectNear(plantObject->GetTransform().Position(), placedAt);
}

TEST_F(PlaceOnPlaneTest, PlacedRaisesTheEventEveryFrameAndSwitchesDetectionOffOnce) {
    int raised = 0;
    PlaceOnPlane::onPlacedObject.Subscribe([&] { ++raised; });
    StartWithFloor();
    EXPECT_EQ(raised, 0);
    Tap({540.0f, 900.0f});
    EXPECT_EQ(raised, 0) << "the placing frame is still a preview frame";
    engine.Step();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(planes->Enabled());
    EXPECT_FALSE(planeSwitch->Enabled());
    for (platform::ARPlane* plane : planes->Trackables()) EXPECT_FALSE(plane->Object().ActiveSelf());

    planes->SetEnabled(true);  // someone switches detection on again: it stays on
    engine.RunFrames(4);
    EXPECT_EQ(raised, 5) << "once per placed frame, not once";
    EXPECT_TRUE(planes->Enabled());

    place->setPlaced(false);
    engine.RunFrames(2);
    EXPECT_EQ(raised, 5);
}

TEST_F(PlaceOnPlaneTest, RainAndCloudsHangAboveTheTopOfTheFirstTrunk) {
    StartWithFloor();
    Tap({540.0f, 900.0f});
    const float g = GrowPlantTo(20);
    ASSERT_GT(g, 0.0f);
    engine.Step();
    const Vector3 p = plantObject->GetTransform().Position();
    const float height = plant->Trunks().at(0)->Growth();
    ExpectNear(rain->GetTransform().Position(), {p.x, p.y + height + 0.7f, p.z});
    ExpectNear(clouds->GetTransform().Position(), {p.x, p.y + height + 0.7f, p.z});
}

TEST_F(PlaceOnPlaneTest, ADisabledPlacementDoesNothing) {
    StartWithFloor();
    place->SetEnabled(false);
    Tap({540.0f, 900.0f});
    EXPECT_FALSE(place->IsPlaced());
}

}  // namespace
}  // namespace placement_test
