// The AR interfaces' contract (platform/ar/AR.h), against a scripted provider: the frame runs
// before the game's call-ins, trackables become child objects of the session origin with the
// three change lists, raycasts honour the trackable kinds and sort nearest first, and the
// plane-detection switch shows, hides and toggles.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedProvider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/ar/AR.h"

namespace platform_test {
namespace {

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Poses pass through rotations by 90 degrees in float arithmetic, which leaves tiny errors, so
// they are compared within this distance and not for equality.
constexpr float kTolerance = 1e-4f;

// The three checks are separate and non-fatal, so a failure shows which axis is off and the test
// carries on.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Records what the game would see of the AR world in its own call-ins.
class ARWatcher : public ComponentOf<ARWatcher> {
public:
    // The log is borrowed and must outlive the watcher, which is why the fixture declares it
    // before the engine.
    explicit ARWatcher(std::vector<std::string>* log) : log_(log) {}
    void OnBeforeFirstFrame() override { Record("OnBeforeFirstFrame"); }
    void OnFrame() override { Record("OnFrame"); }
    // Must be assigned before the first step, since both call-ins read through it.
    Ref<ARPlaneManager> planes{"planes"};

private:
    // The count is read at the moment of the call-in, so the entry shows whether the AR frame had
    // already been applied by then.
    void Record(const char* callIn) {
        log_->push_back(std::string(callIn) + " sees " + std::to_string(planes->Trackables().size()) +
                        " planes");
    }
    std::vector<std::string>* log_;
};

// The scene of AR.h's top: a session, the origin with its services, the camera below it.
class ARTest : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so the engine is there to create objects in.
    // Tests start with the scene built but with no frame run, and can still set up the provider
    // before the first step.
    ARTest() {
        session = CreateObject("AR Session")->AddComponent<ARSession>();
        originObject = CreateObject("AR Session Origin");
        origin = originObject->AddComponent<ARSessionOrigin>();
        planes = originObject->AddComponent<ARPlaneManager>();
        raycast = originObject->AddComponent<ARRaycastManager>();
        images = originObject->AddComponent<ARTrackedImageManager>();
        planeSwitch = originObject->AddComponent<PlaneDetectionSwitch>();
        // The camera is a child of the origin, so its local pose is the device's pose in session
        // space, and moving the origin moves the camera's world pose with it.
        SceneObject* cameraObject = CreateObject("AR Camera", &originObject->GetTransform());
        camera = cameraObject->AddComponent<Camera>();
        cameraManager = cameraObject->AddComponent<ARCameraManager>();
        origin->camera = camera;
    }

    // The device's camera at `position` (session space) looking straight down.
    void LookDownFrom(Vector3 position) {
        provider.cameraPose = {position, Quaternion::Euler(90.0f, 0.0f, 0.0f)};
        // The pose takes effect in a frame, so a raycast made after this call starts from the new
        // position. That step also takes in whatever planes and images the provider reports at the
        // time.
        engine.Step();
    }

    // The ray through the centre runs along the camera's view direction. After LookDownFrom it
    // therefore meets a plane straight below the given position.
    Vector2 ScreenCentre() const {
        return {static_cast<float>(camera->pixelWidth) * 0.5f,
                static_cast<float>(camera->pixelHeight) * 0.5f};
    }

    std::vector<std::string> log;  // before the engine: components write to it until teardown
    ScriptedProvider provider;     // outlives the engine, whose teardown still calls it
    Engine engine;
    // These pointers are borrowed from objects that live in the engine's scene, and the
    // constructor fills them in.
    ARSession* session = nullptr;
    SceneObject* originObject = nullptr;
    ARSessionOrigin* origin = nullptr;
    ARPlaneManager* planes = nullptr;
    ARRaycastManager* raycast = nullptr;
    ARTrackedImageManager* images = nullptr;
    PlaneDetectionSwitch* planeSwitch = nullptr;
    Camera* camera = nullptr;
    ARCameraManager* cameraManager = nullptr;
};

TEST_F(ARTest, TheFrameRunsBeforeTheGameSeesIt) {
    ARWatcher* watcher = CreateObject("Game")->AddComponent<ARWatcher>(&log);
    // Set before the first step, because the watcher counts planes as early as OnBeforeFirstFrame.
    watcher->planes = planes;
    int framesReceived = 0;
    cameraManager->frameReceived.Subscribe([&](const ARCameraFrameEventArgs&) { ++framesReceived; });
    provider.planes = {SquarePlane(1, {0.0f, 0.0f, 0.0f}, 1.0f)};

    engine.Step();
    EXPECT_THAT(log, ElementsAre("OnBeforeFirstFrame sees 1 planes", "OnFrame sees 1 planes"));
    EXPECT_EQ(provider.updates, 1);
    EXPECT_EQ(framesReceived, 1);
    // No frame rate is set in this test, so the provider is given the default frame of 1/60 s. The
    // aspect in the next check is width over height, 1080 by 2340, a portrait screen.
    EXPECT_FLOAT_EQ(provider.lastSeconds, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(provider.lastAspect, 1080.0f / 2340.0f);
    EXPECT_TRUE(provider.sessionRunning);
    EXPECT_TRUE(provider.planeDetection);
    EXPECT_TRUE(provider.imageTracking);

    // Deactivating the session's object stops the provider at once, before another frame runs. The
    // step after it then leaves the update count at 1.
    session->Object().SetActive(false);
    EXPECT_FALSE(provider.sessionRunning);
    engine.Step();
    EXPECT_EQ(provider.updates, 1) << "a paused session does not advance the device";
}

TEST_F(ARTest, SessionStateAndCameraFollowTheDevice) {
    // The origin is both moved and turned so that session space and world space differ. A pose
    // written in the wrong space would then fail one of the two position checks.
    originObject->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    originObject->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    int framesReceived = 0;
    cameraManager->frameReceived.Subscribe([&](const ARCameraFrameEventArgs&) { ++framesReceived; });
    provider.cameraPose = {{0.0f, 1.5f, -1.0f}, Quaternion::Euler(20.0f, 0.0f, 0.0f)};
    provider.fieldOfView = 52.0f;

    provider.state = ARSessionState::CheckingAvailability;
    engine.Step();
    EXPECT_EQ(ARSession::State(), ARSessionState::CheckingAvailability);
    EXPECT_EQ(framesReceived, 0) << "no camera frames before the session initialises";

    provider.state = ARSessionState::SessionInitializing;
    engine.Step();
    EXPECT_EQ(framesReceived, 1);
    ExpectNear(camera->GetTransform().LocalPosition(), {0.0f, 0.0f, 0.0f});  // not moved before tracking

    provider.state = ARSessionState::SessionTracking;
    engine.Step();
    EXPECT_EQ(framesReceived, 2);
    ExpectNear(camera->GetTransform().LocalPosition(), {0.0f, 1.5f, -1.0f});
    // The yaw of 90 degrees turns the session position (0, 1.5, -1) into (-1, 1.5, 0), and adding
    // the origin's (1, 0, 2) gives (0, 1.5, 2).
    ExpectNear(camera->GetTransform().Position(),
               {0.0f, 1.5f, 2.0f});  // origin yaw 90: session -z -> world -x
    EXPECT_FLOAT_EQ(camera->fieldOfView, 52.0f);

    // With no provider the state reads None and a raycast reports no hit instead of failing. The
    // provider is put back at the end, so the fixture is torn down with it in place.
    SetARProvider(nullptr);
    EXPECT_EQ(ARSession::State(), ARSessionState::None);
    std::vector<ARRaycastHit> hits;
    EXPECT_FALSE(raycast->Raycast(ScreenCentre(), hits));
    SetARProvider(&provider);
}

TEST_F(ARTest, PlanesAreChildrenOfTheOriginWithTheirChangeLists) {
    originObject->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    std::vector<std::string> changes;
    planes->planesChanged.Subscribe([&](const ARPlanesChangedEventArgs& e) {
        for (ARPlane* p : e.added) changes.push_back("added " + std::to_string(p->trackableId));
        for (ARPlane* p : e.updated) changes.push_back("updated " + std::to_string(p->trackableId));
        // A removed plane's component and object can still be used inside the handler, so the game
        // can read its id or detach things from it. They are gone once the frame is over.
        for (ARPlane* p : e.removed) {
            changes.push_back("removed " + std::to_string(p->trackableId) +
                              (p->Object().ActiveSelf() ? " (still there)" : ""));
        }
    });

    provider.planes = {SquarePlane(7, {0.0f, 0.75f, 0.5f}, 0.2f)};
    engine.Step();
    ASSERT_EQ(planes->Trackables().size(), 1u);
    ARPlane* plane = planes->Trackables()[0];
    // The Ref reads as empty once the object is destroyed, which makes the last check possible.
    // The raw plane pointer must not be used after that frame.
    Ref<SceneObject> planeObject{&plane->Object()};
    EXPECT_EQ(plane->GetTransform().Parent(), &originObject->GetTransform());
    // The origin is moved but not turned here, so the world position is the plain sum: (1, 0, 2) +
    // (0, 0.75, 0.5) = (1, 0.75, 2.5).
    ExpectNear(plane->GetTransform().Position(), {1.0f, 0.75f, 2.5f});
    EXPECT_EQ(plane->Extents(), (Vector2{0.2f, 0.2f}));

    engine.Step();  // reported again unchanged: nothing to tell
    // Changes the same report in place, so the id stays 7 and the existing plane is updated. The
    // step before, with an unchanged report, adds no entry.
    provider.planes[0].boundary = {{-0.4f, -0.2f}, {0.4f, -0.2f}, {0.4f, 0.3f}, {-0.4f, 0.3f}};
    engine.Step();
    // Extents are half sizes. The boundary runs from -0.4 to 0.4 in x, which gives 0.4, and from
    // -0.2 to 0.3 in the other direction, which gives 0.5 / 2 = 0.25.
    EXPECT_EQ(plane->Extents(), (Vector2{0.4f, 0.25f}));

    provider.planes.clear();
    engine.Step();
    EXPECT_THAT(changes, ElementsAre("added 7", "updated 7", "removed 7 (still there)"));
    EXPECT_THAT(planes->Trackables(), IsEmpty());
    EXPECT_FALSE(planeObject) << "a removed plane's object is destroyed at the end of its frame";
}

TEST_F(ARTest, ADisabledPlaneManagerStopsDetectionAndKeepsItsPlanes) {
    provider.planes = {SquarePlane(1, {}, 1.0f)};
    engine.Step();
    planes->SetEnabled(false);
    EXPECT_FALSE(provider.planeDetection);
    // The provider reports a second plane although detection is off, so the count of 1 below shows
    // that a disabled manager does not take in new reports.
    provider.planes.push_back(SquarePlane(2, {0.0f, 0.75f, 0.0f}, 0.3f));
    engine.Step();
    ASSERT_EQ(planes->Trackables().size(), 1u);
    std::vector<ARRaycastHit> hits;
    LookDownFrom({0.0f, 2.0f, 0.0f});
    EXPECT_TRUE(raycast->Raycast(ScreenCentre(), hits)) << "planes found before stay raycastable";

    planes->SetEnabled(true);
    EXPECT_TRUE(provider.planeDetection);
    // The second plane is still in the provider's list, so the first frame after enabling picks it
    // up next to the one that was kept.
    engine.Step();
    EXPECT_EQ(planes->Trackables().size(), 2u);
}

// ---- Raycast kinds: a triangle, so that its bounds cover more than its polygon.

struct KindCase {
    // A label for the case, printed when one of its checks fails.
    const char* where;
    Vector2 point;  // plane space (x, z) under the camera
    TrackableType asked;
    TrackableType expected;  // None: no hit
};

class ARRaycastKinds : public ARTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ARRaycastKinds, TheMostSpecificAskedKindThatContainsThePoint) {
    const KindCase& c = GetParam();
    // The slanted edge runs from (1, -1) to (-1, 1), along x + z = 0, while the bounds are the
    // square from -1 to 1. The point (-0.5, -0.5) is inside both, (0.6, 0.6) has the sum 1.2 and
    // is in the bounds only, and (3, 0) is outside both.
    provider.planes = {
        ARPlaneReport{.id = 3, .pose = {}, .boundary = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}}}};
    // The case's point is in plane coordinates, so its y becomes the camera's z. The plane lies at
    // height 0 and the camera at 2, which gives the distance of 2 checked below.
    LookDownFrom({c.point.x, 2.0f, c.point.y});
    std::vector<ARRaycastHit> hits;
    const bool hit = raycast->Raycast(ScreenCentre(), hits, c.asked);
    if (c.expected == TrackableType::None) {
        EXPECT_FALSE(hit) << c.where;
        EXPECT_THAT(hits, IsEmpty());
        return;
    }
    ASSERT_TRUE(hit) << c.where;
    // One plane gives one hit even where several asked kinds contain the point, and that hit
    // carries the most specific of them.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].hitType, c.expected) << c.where;
    EXPECT_EQ(hits[0].trackableId, 3u);
    ExpectNear(hits[0].sessionRelativePose.position, {c.point.x, 0.0f, c.point.y});
    EXPECT_NEAR(hits[0].distance, 2.0f, kTolerance);
}

constexpr TrackableType kPolygon = TrackableType::PlaneWithinPolygon;
constexpr TrackableType kBounds = TrackableType::PlaneWithinBounds;
constexpr TrackableType kInfinity = TrackableType::PlaneWithinInfinity;

// Planes asks for all three kinds together. The rows with a single kind show that the result is
// limited to what was asked: a point inside the polygon is reported as a bounds hit when only
// bounds were asked.
INSTANTIATE_TEST_SUITE_P(
    Table, ARRaycastKinds,
    ::testing::Values(
        KindCase{"in the polygon, asked polygon", {-0.5f, -0.5f}, kPolygon, kPolygon},
        KindCase{"in the polygon, asked all", {-0.5f, -0.5f}, TrackableType::Planes, kPolygon},
        KindCase{"in the polygon, asked bounds", {-0.5f, -0.5f}, kBounds, kBounds},
        KindCase{"in the polygon, asked infinity", {-0.5f, -0.5f}, kInfinity, kInfinity},
        KindCase{"in the bounds only, asked polygon", {0.6f, 0.6f}, kPolygon, TrackableType::None},
        KindCase{"in the bounds only, asked all", {0.6f, 0.6f}, TrackableType::Planes, kBounds},
        KindCase{"outside, asked polygon and bounds", {3.0f, 0.0f}, kPolygon | kBounds, TrackableType::None},
        KindCase{"outside, asked all", {3.0f, 0.0f}, TrackableType::Planes, kInfinity},
        KindCase{"in the polygon, asked nothing", {-0.5f, -0.5f}, TrackableType::None, TrackableType::None}));

TEST_F(ARTest, HitsComeNearestFirstWithSessionAndWorldPoses) {
    originObject->GetTransform().SetPosition({0.5f, 0.0f, -1.0f});
    originObject->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // The floor is reported before the table, so finding the table first in the hits must come
    // from sorting by distance and not from the order of the reports.
    provider.planes = {SquarePlane(1, {0.0f, 0.0f, 0.0f}, 2.0f), SquarePlane(2, {0.2f, 0.75f, 0.0f}, 0.5f)};
    LookDownFrom({0.0f, 2.0f, 0.0f});

    std::vector<ARRaycastHit> hits;
    ASSERT_TRUE(raycast->Raycast(ScreenCentre(), hits, kPolygon));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].trackableId, 2u) << "the table above the floor is nearer";
    EXPECT_EQ(hits[1].trackableId, 1u);
    // The camera is at height 2, so the table at 0.75 is 2 - 0.75 = 1.25 away and the floor is 2
    // away.
    EXPECT_NEAR(hits[0].distance, 1.25f, kTolerance);
    EXPECT_NEAR(hits[1].distance, 2.0f, kTolerance);
    // The hit is where the ray meets the plane, not the plane's centre, so x is 0 although the
    // table is centred at 0.2. Being on the session's vertical axis, the point is not shifted by
    // the origin's yaw, and the world position just adds (0.5, 0, -1).
    ExpectNear(hits[0].sessionRelativePose.position, {0.0f, 0.75f, 0.0f});
    ExpectNear(hits[0].pose.position, {0.5f, 0.75f, -1.0f});
    ExpectNear(hits[0].pose.Up(), {0.0f, 1.0f, 0.0f});
    ExpectNear(hits[0].pose.Forward(), {1.0f, 0.0f, 0.0f});  // the origin's yaw turns the plane's +z to +x
    ExpectNear(hits[0].sessionRelativePose.Forward(), {0.0f, 0.0f, 1.0f});
}

TEST_F(ARTest, TrackedImagesAreAddedUpdatedAndRemoved) {
    // The library's names reach the provider at once, without waiting for a frame.
    images->SetReferenceLibrary({ARReferenceImage{.name = "coffee-marker", .size = {0.16f, 0.16f}}});
    EXPECT_THAT(provider.libraryNames, ElementsAre("coffee-marker"));
    std::vector<std::string> changes;
    Ref<SceneObject> markerObject;
    images->trackedImagesChanged.Subscribe([&](const ARTrackedImagesChangedEventArgs& e) {
        for (ARTrackedImage* m : e.added) {
            changes.push_back("added " + m->referenceImage.name);
            // Kept from inside the handler so that the end of the test can check that the object
            // was destroyed after the removal.
            markerObject = &m->Object();
        }
        for (ARTrackedImage* m : e.updated) {
            changes.push_back(std::string("updated ") + ToString(m->trackingState));
        }
        for (ARTrackedImage* m : e.removed) changes.push_back("removed " + m->referenceImage.name);
    });

    const ARImageReport marker{.id = 5,
                               .referenceName = "coffee-marker",
                               .pose = {{0.1f, 0.75f, 1.0f}, Quaternion::Identity()},
                               .size = {0.16f, 0.16f}};
    // The second image's name is not in the reference library. It must produce no entry and no
    // object, although the provider reports it.
    provider.images = {marker, ARImageReport{.id = 6, .referenceName = "someone else's poster"}};
    engine.Step();
    provider.images = {marker};
    // The marker is reported again with nothing changed and still counts as updated. This differs
    // from planes, where an unchanged report gives no entry.
    engine.Step();
    ASSERT_EQ(images->Trackables().size(), 1u);
    ExpectNear(images->Trackables()[0]->GetTransform().Position(), {0.1f, 0.75f, 1.0f});
    provider.images[0].trackingState = TrackingState::Limited;
    engine.Step();
    provider.images.clear();
    engine.Step();
    engine.Step();  // nothing reported, nothing known: no event

    EXPECT_THAT(changes, ElementsAre("added coffee-marker", "updated Tracking", "updated Limited",
                                     "removed coffee-marker"));
    EXPECT_FALSE(markerObject);
}

TEST_F(ARTest, TheSwitchShowsHidesAndTogglesDetection) {
    std::vector<std::string> labels;
    // Receives the label whenever a toggle changes it. SetPlanesVisible leaves it alone, so the
    // four calls below give just two entries.
    planeSwitch->setLabelText = [&](const std::string& text) { labels.push_back(text); };
    provider.planes = {SquarePlane(1, {}, 2.0f), SquarePlane(2, {0.0f, 0.75f, 0.0f}, 0.5f)};
    engine.Step();
    // Reads whether the planes' objects are active, in the order of the manager's list, so one
    // comparison covers both planes.
    auto visible = [&] {
        std::vector<bool> flags;
        for (ARPlane* p : planes->Trackables()) flags.push_back(p->Object().ActiveSelf());
        return flags;
    };

    planeSwitch->SetPlanesVisible(false);
    EXPECT_THAT(visible(), ElementsAre(false, false));
    EXPECT_TRUE(planes->Enabled()) << "hiding planes leaves detection alone";
    // Calls the same operation by its name, with the argument passed along, the way an event that
    // knows only the name would.
    planeSwitch->CallOperation("SetPlanesVisible", true);
    EXPECT_THAT(visible(), ElementsAre(true, true));

    // One toggle does three things: it disables the manager, which stops detection in the
    // provider, and it hides the planes found so far. The second toggle undoes all three.
    planeSwitch->TogglePlaneDetection();
    EXPECT_FALSE(planes->Enabled());
    EXPECT_FALSE(provider.planeDetection);
    EXPECT_THAT(visible(), ElementsAre(false, false));
    planeSwitch->CallOperation("TogglePlaneDetection");
    EXPECT_TRUE(planes->Enabled());
    EXPECT_TRUE(provider.planeDetection);
    EXPECT_THAT(visible(), ElementsAre(true, true));
    // The label says what the next toggle will do, not what the current state is: after detection
    // is switched off it reads "Enable".
    EXPECT_THAT(labels, ElementsAre("Enable Plane Detection and Show Existing",
                                    "Disable Plane Detection and Hide Existing"));
    EXPECT_EQ(planeSwitch->LabelText(), "Disable Plane Detection and Hide Existing");

    std::vector<ARRaycastHit> hits;
    planeSwitch->SetPlanesVisible(false);
    LookDownFrom({0.0f, 2.0f, 0.0f});
    EXPECT_TRUE(raycast->Raycast(ScreenCentre(), hits)) << "a hidden plane is still tracked";
}

// Uses no fixture, because the fixture's origin already has a plane manager. The engine is still
// needed, since CreateObject puts the object into its scene.
TEST(ARSwitchWithoutManager, SaysWhatIsMissing) {
    Engine engine;
    PlaneDetectionSwitch* lonely = CreateObject("Origin")->AddComponent<PlaneDetectionSwitch>();
    try {
        // The missing manager is reported when it is needed, not when the switch is added, and the
        // message names both the component and its object.
        lonely->TogglePlaneDetection();
        FAIL() << "toggled without a plane manager";
    } catch (const MissingObjectError& error) {
        EXPECT_STREQ(error.what(),
                     "PlaneDetectionSwitch on Origin needs an ARPlaneManager on the same scene object");
    }
}

}  // namespace
}  // namespace platform_test
