// The simulated AR world as the game sees it through the AR components: the session's states,
// planes tracked after their dwell and growing as more is seen, the marker's added -> updated
// -> removed, raycasts into the room, and tracking noise (off: exact; on: repeatable and
// within its amplitude; losses that come back).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/arsim/RoomLoader.h"
#include "backends/arsim/SimulatedARWorld.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ar/AR.h"

namespace {

using namespace platform;
using backends::arsim::PhoneKey;
using backends::arsim::Room;
using backends::arsim::SimulatedARWorld;
using ::testing::ElementsAre;

// The step the noise tests hand to Update, since they run without an Engine: 300 of them make 5 s,
// 1200 make 20 s.
constexpr float kFrame = 1.0f / 60.0f;

// Loads the file afresh on each call and returns the room by value, so a test can change its
// tracking or noise settings without touching what another test gets.
Room ShippedRoom() { return backends::arsim::LoadRoom(std::string(COFFEE_ASSETS_DIR) + "/room.json"); }

// Yaw and pitch (degrees, pitch positive down) that look from `eye` at `target`.
void Aim(SimulatedARWorld& world, Vector3 eye, Vector3 target) {
    // Yaw is zero along +z and grows towards +x; the minus sign makes looking down positive. From
    // {0, 1.4, 0.2} to {0, 0.75, 1.0}, d is {0, -0.65, 0.8}, which gives yaw 0 and pitch about
    // 39.1 degrees. The eye must differ from the target, or the division by the length has no
    // meaning.
    const Vector3 d = target - eye;
    const float yaw = std::atan2(d.x, d.z) * 57.29578f;
    const float pitch = -std::asin(d.y / d.Magnitude()) * 57.29578f;
    world.SetPhonePose(eye, yaw, pitch);
}

// Shoelace sum: the modulo joins the last corner to the first, and the absolute value makes the
// winding direction irrelevant. A 1.2 by 0.8 rectangle sums to 1.92 and gives 0.96; an empty
// polygon gives 0.
float Area(const std::vector<Vector2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

// Installs the world as the provider for as long as it lives (and outlives the engine).
struct InstalledWorld {
    // The provider is registered by address, so this object has to stay where it was built. The
    // destructor takes the pointer back before the world goes, leaving none dangling for the next
    // test.
    explicit InstalledWorld(Room room) : world(std::move(room)) { SetARProvider(&world); }
    ~InstalledWorld() { SetARProvider(nullptr); }
    SimulatedARWorld world;
};

// The scene of platform/ar/AR.h over the shipped room.
class SimulatedRoomTest : public ::testing::Test {
protected:
    // Planes, raycasts and images sit on the origin's object and the camera is its child, so the
    // camera's local pose is in session space, the space in which the phone is posed. Moving the
    // origin shifts world positions only.
    explicit SimulatedRoomTest(Room room = ShippedRoom()) : installed(std::move(room)) {
        CreateObject("AR Session")->AddComponent<ARSession>();
        SceneObject* originObject = CreateObject("AR Session Origin");
        origin = originObject->AddComponent<ARSessionOrigin>();
        planes = originObject->AddComponent<ARPlaneManager>();
        raycast = originObject->AddComponent<ARRaycastManager>();
        images = originObject->AddComponent<ARTrackedImageManager>();
        const Room& r = installed.world.GetRoom();
        images->SetReferenceLibrary({ARReferenceImage{.name = r.marker.name, .size = r.marker.size}});
        SceneObject* cameraObject = CreateObject("AR Camera", &originObject->GetTransform());
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<ARCameraManager>();
        origin->camera = camera;
    }

    SimulatedARWorld& World() { return installed.world; }

    // Runs frames until the session tracks (the shipped room: 0.7 s).
    void RunUntilTracking() {
        // The cap of 120 steps turns a session that never tracks into a failure instead of an
        // endless loop. The fatal assertion leaves only this helper; the calling test carries on
        // after it.
        for (int i = 0; i < 120 && ARSession::State() != ARSessionState::SessionTracking; ++i) engine.Step();
        ASSERT_EQ(ARSession::State(), ARSessionState::SessionTracking);
    }

    // Compares heights in session space, so a moved origin does not matter. The 5 cm margin easily
    // tells the floor at 0 from the table at 0.75. Gives the first match, or null while no such
    // plane is tracked.
    ARPlane* PlaneAtHeight(float height) {
        for (ARPlane* plane : planes->Trackables()) {
            if (std::fabs(plane->sessionRelativePose.position.y - height) < 0.05f) return plane;
        }
        return nullptr;
    }

    // A ray through this point runs along the camera's line of sight, so after Aim it passes
    // through the target.
    Vector2 ScreenCentre() const { return {camera->pixelWidth * 0.5f, camera->pixelHeight * 0.5f}; }

    // Must stay declared before the engine: members are built in this order and destroyed in
    // reverse, so the provider is there before any component is created and still there while the
    // engine shuts down.
    InstalledWorld installed;
    Engine engine;
    ARSessionOrigin* origin = nullptr;
    ARPlaneManager* planes = nullptr;
    ARRaycastManager* raycast = nullptr;
    ARTrackedImageManager* images = nullptr;
    Camera* camera = nullptr;
};

// The states seen frame by frame, each run of equal states once.
std::vector<std::string> StateRuns(Engine& engine, int frames) {
    // The state before the first step is the first entry, so back() is valid from the start and
    // the result is never empty, even for zero frames.
    std::vector<std::string> runs{ToString(ARSession::State())};
    for (int i = 0; i < frames; ++i) {
        engine.Step();
        // Compares with the last entry only, so a state that returns is listed again: A A B B A
        // becomes A, B, A. A session that flickers between states therefore fails the ordered
        // match.
        if (runs.back() != ToString(ARSession::State())) runs.push_back(ToString(ARSession::State()));
    }
    return runs;
}

TEST_F(SimulatedRoomTest, TheSessionGoesThroughItsStatesInOrder) {
    EXPECT_THAT(StateRuns(engine, 60),
                ElementsAre("CheckingAvailability", "SessionInitializing", "SessionTracking"));
    EXPECT_EQ(World().SessionState(), ARSessionState::SessionTracking);
}

TEST(SimulatedRoomStates, NoneBeforeTheSessionStartsAndUnsupportedWhereTheRoomSaysSo) {
    Room room = ShippedRoom();
    // Changed before the world is built from the room. The unsupported result must still come by
    // way of CheckingAvailability, which StartSession sets at once, without an Update.
    room.tracking.arSupported = false;
    SimulatedARWorld world(room);
    EXPECT_EQ(world.SessionState(), ARSessionState::None);
    world.Update(1.0f, 0.5f);
    EXPECT_EQ(world.SessionState(), ARSessionState::None) << "nothing happens before a session starts";
    world.StartSession();
    EXPECT_EQ(world.SessionState(), ARSessionState::CheckingAvailability);
    for (int i = 0; i < 120; ++i) world.Update(kFrame, 0.5f);
    EXPECT_EQ(world.SessionState(), ARSessionState::Unsupported);
}

TEST_F(SimulatedRoomTest, APlaneIsTrackedOnlyAfterItsDwellTimeInView) {
    // Negative pitch looks up. The session has to reach tracking with the table out of view, so
    // that the dwell time counted below starts at the Aim and not somewhere during start-up.
    World().SetPhonePose({0.0f, 1.4f, -0.5f}, 0.0f, -60.0f);  // looking up at the ceiling
    RunUntilTracking();
    engine.RunFrames(120);
    EXPECT_TRUE(planes->Trackables().empty()) << "nothing in view, nothing found";

    Aim(World(), {0.0f, 1.4f, 0.2f}, {0.0f, 0.75f, 1.0f});  // the table fills the view
    int frames = 0;
    while (PlaneAtHeight(0.75f) == nullptr && frames < 120) {
        engine.Step();
        ++frames;
    }
    const float dwell = World().GetRoom().tracking.planeDwellSeconds;
    // The product is cut to whole frames and one extra frame is allowed for rounding in the summed
    // steps. A dwell of 0.5 s, for example, would accept 30 or 31 frames.
    EXPECT_GE(frames, static_cast<int>(dwell * 60.0f)) << "tracked before it was in view long enough";
    EXPECT_LE(frames, static_cast<int>(dwell * 60.0f) + 1);
}

TEST_F(SimulatedRoomTest, APlanesPolygonGrowsAsMoreOfItIsSeen) {
    // Close over the table's left end, then a sweep to its right end.
    Aim(World(), {-0.5f, 1.05f, 1.0f}, {-0.5f, 0.75f, 1.0f + 0.01f});
    RunUntilTracking();
    engine.RunFrames(40);
    ARPlane* table = PlaneAtHeight(0.75f);
    ASSERT_NE(table, nullptr);
    const float firstArea = Area(table->boundary);
    // The phone moves one metre to the right in 2 s; the 150 frames that follow last 2.5 s, so the
    // script has ended before the polygon is measured.
    World().PlayScript({PhoneKey{0.0f, {-0.5f, 1.05f, 1.0f}, 0.0f, 89.0f},
                        PhoneKey{2.0f, {0.5f, 1.05f, 1.0f}, 0.0f, 89.0f}});
    engine.RunFrames(150);
    // Looked up again, so the test does not depend on the same ARPlane object lasting through the
    // sweep.
    table = PlaneAtHeight(0.75f);
    ASSERT_NE(table, nullptr);
    const float lastArea = Area(table->boundary);
    EXPECT_GT(firstArea, 0.0f);
    EXPECT_GT(lastArea, firstArea * 1.8f) << "the polygon grows as the phone sweeps over the table";
    EXPECT_LE(lastArea, 1.2f * 0.8f) << "and never grows past the table";
    // The table is 1.2 by 0.8 around x = 0, z = 1, hence the limits of -0.6 to 0.6 and 0.6 to 1.4.
    // World and session coordinates agree here because this test leaves the origin unmoved.
    for (const Vector3& p : table->WorldBoundary()) {
        EXPECT_GE(p.x, -0.6f);
        EXPECT_LE(p.x, 0.6f);
        EXPECT_GE(p.z, 0.6f);
        EXPECT_LE(p.z, 1.4f);
        EXPECT_FLOAT_EQ(p.y, 0.75f);
    }
}

TEST_F(SimulatedRoomTest, RaycastsHitTheTableBeforeTheFloorWithExactPosesWithoutNoise) {
    origin->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});  // session space is not world space
    RunUntilTracking();
    Aim(World(), {0.0f, 2.2f, 0.4f}, {0.0f, 0.0f, 1.0f});
    engine.RunFrames(60);
    ASSERT_NE(PlaneAtHeight(0.75f), nullptr);
    ASSERT_NE(PlaneAtHeight(0.0f), nullptr);

    EXPECT_EQ(camera->GetTransform().LocalPosition(), World().PhonePosition()) << "no noise: the exact pose";
    const Vector3 phone = World().PhonePosition();
    std::vector<ARRaycastHit> hits;
    ASSERT_TRUE(raycast->Raycast(ScreenCentre(), hits, TrackableType::PlaneWithinPolygon));
    // The ray is not stopped by the table: it goes on to the floor plane, and the nearer hit comes
    // first.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].sessionRelativePose.position.y, 0.75f);
    EXPECT_FLOAT_EQ(hits[1].sessionRelativePose.position.y, 0.0f);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_NEAR(hits[0].pose.position.x, hits[0].sessionRelativePose.position.x + 10.0f, 1e-4f);
    // On the line from the phone to the aimed-at floor point.
    const Vector3 onLine = phone + (Vector3{0.0f, 0.0f, 1.0f} - phone) * ((phone.y - 0.75f) / phone.y);
    EXPECT_NEAR(hits[0].sessionRelativePose.position.z, onLine.z, 1e-3f);
}

TEST_F(SimulatedRoomTest, TheMarkerIsAddedThenUpdatedThenLimitedThenRemoved) {
    std::vector<std::string> events;
    images->trackedImagesChanged.Subscribe([&](const ARTrackedImagesChangedEventArgs& e) {
        // Drops a note equal to the one before it. The marker is updated over many frames, and
        // without this the expected list would depend on how many.
        auto note = [&](std::string what) {
            if (events.empty() || events.back() != what) events.push_back(std::move(what));
        };
        for (ARTrackedImage* m : e.added) note("added " + m->referenceImage.name);
        for (ARTrackedImage* m : e.updated) note(std::string("updated ") + ToString(m->trackingState));
        for (ARTrackedImage* m : e.removed) note("removed " + m->referenceImage.name);
    });
    // Looks away while the session starts, so that the frames counted below include the marker's
    // whole dwell time.
    World().SetPhonePose({0.0f, 1.4f, -0.5f}, 0.0f, -60.0f);
    RunUntilTracking();

    const Vector3 marker{0.15f, 0.75f, 0.95f};
    Aim(World(), {0.15f, 1.35f, 0.55f}, marker);
    int frames = 0;
    while (images->Trackables().empty() && frames < 60) {
        engine.Step();
        ++frames;
    }
    EXPECT_GE(frames, 12) << "recognised only after it has been in view for its dwell time";
    engine.RunFrames(30);
    ASSERT_EQ(images->Trackables().size(), 1u);
    EXPECT_EQ(images->Trackables()[0]->GetTransform().Position(), marker)
        << "no noise: exactly where it lies";

    World().TurnPhone(0.0f, -80.0f);  // away, up at the wall
    // Half a second after turning away the marker is still within its second of grace; the 60
    // frames further down bring the total to 1.5 s, past its end.
    engine.RunFrames(30);
    ASSERT_EQ(images->Trackables().size(), 1u) << "limited for a second before it is given up";
    EXPECT_EQ(images->Trackables()[0]->trackingState, TrackingState::Limited);
    engine.RunFrames(60);
    EXPECT_TRUE(images->Trackables().empty());
    EXPECT_THAT(events, ElementsAre("added coffee-marker", "updated Tracking", "updated Limited",
                                    "removed coffee-marker"));
}

// ---- Noise, driving the world directly.

struct Sample {
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    std::vector<float> planeHeights;
    // Compares without tolerance, so equal runs must agree in each pose exactly. The height lists
    // must also have the same length, so a plane found one frame later makes two runs differ.
    bool operator==(const Sample&) const = default;
};

// Starts the session and sweeps the phone over the room for `frames` frames.
std::vector<Sample> Sweep(SimulatedARWorld& world, int frames) {
    // No AR components exist here to start the session or ask for planes, so both are done by
    // hand. The script lasts 5 s, which matches the 300 frames the seed test asks for.
    world.StartSession();
    world.SetPlaneDetection(true);
    world.PlayScript(
        {PhoneKey{0.0f, {0.0f, 1.4f, -0.3f}, 0.0f, 40.0f}, PhoneKey{5.0f, {0.5f, 1.3f, 0.3f}, 30.0f, 55.0f}});
    std::vector<Sample> samples;
    for (int i = 0; i < frames; ++i) {
        world.Update(kFrame, 0.5f);
        Sample s{world.CameraPose().position, world.CameraPose().rotation, {}};
        for (const ARPlaneReport& plane : world.Planes()) s.planeHeights.push_back(plane.pose.position.y);
        samples.push_back(s);
    }
    return samples;
}

Room NoisyRoom(uint32_t seed) {
    Room room = ShippedRoom();
    // Replaces the whole noise block: settings not named here, such as plane losses, fall back to
    // their defaults whatever the room file says.
    room.noise = {.seed = seed,
                  .jitterMetres = 0.01f,
                  .jitterDegrees = 1.0f,
                  .driftMetresPerSecond = 0.02f,
                  .driftMaxMetres = 0.05f};
    return room;
}

TEST(SimulatedRoomNoise, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
    // Three separate worlds, each swept once from its start, so the seed is the only thing that
    // differs between the runs.
    SimulatedARWorld a(NoisyRoom(7)), b(NoisyRoom(7)), c(NoisyRoom(8));
    const std::vector<Sample> runA = Sweep(a, 300);
    EXPECT_EQ(runA, Sweep(b, 300));
    EXPECT_NE(runA, Sweep(c, 300));
}

TEST(SimulatedRoomNoise, ReportedPosesStayWithinTheJitterAndDrift) {
    const Room room = NoisyRoom(3);
    SimulatedARWorld world(room);
    world.StartSession();
    world.SetPlaneDetection(true);
    Aim(world, {0.0f, 1.6f, 0.2f}, {0.0f, 0.75f, 1.0f});
    // The limit for each axis, not for the length of the offset: 0.01 jitter plus 0.05 drift plus
    // a little for rounding, 0.06001 in all.
    const float bound = room.noise.jitterMetres + room.noise.driftMaxMetres + 1e-5f;
    float largest = 0.0f;
    // Twenty seconds at 0.02 m/s could carry the drift 0.4 m, far beyond its limit of 0.05, so the
    // run is long enough to put the limit to the test.
    for (int i = 0; i < 1200; ++i) {
        world.Update(kFrame, 0.5f);
        if (world.SessionState() != ARSessionState::SessionTracking) continue;
        const Vector3 off = world.CameraPose().position - world.PhonePosition();
        for (float v : {off.x, off.y, off.z}) {
            EXPECT_LE(std::fabs(v), bound);
            largest = std::max(largest, std::fabs(v));
        }
        const Vector3 drift = world.SessionOffset();
        for (float v : {drift.x, drift.y, drift.z})
            EXPECT_LE(std::fabs(v), room.noise.driftMaxMetres + 1e-6f);
        const float yawError = Quaternion::Angle(
            world.CameraPose().rotation, Quaternion::Euler(world.PhonePitch(), world.PhoneYaw(), 0.0f));
        EXPECT_LE(yawError, room.noise.jitterDegrees + 0.01f);
        // Null until the table has been found; those frames are passed over.
        if (const ARPlaneReport* table = world.SurfacePlane("table")) {
            EXPECT_NEAR(table->pose.position.y, 0.75f, bound);
        }
    }
    // Without this the test would also pass for a world that applies no noise at all, since zero
    // lies within each bound.
    EXPECT_GT(largest, room.noise.jitterMetres * 0.5f) << "noise switched on must show";
}

TEST(SimulatedRoomNoise, ALostPlaneDropsOutForItsLossTimeAndComesBack) {
    Room room = ShippedRoom();
    // Thirty a minute over the 30 s run is about 15 losses, so asking for three leaves room for
    // chance. A loss of 0.5 s is 30 frames, and the check on each gap allows one either way.
    room.noise.planeLossesPerMinute = 30.0f;
    room.noise.lossSeconds = 0.5f;
    SimulatedARWorld world(room);
    world.StartSession();
    world.SetPlaneDetection(true);
    Aim(world, {0.0f, 1.6f, 0.2f}, {0.0f, 0.75f, 1.0f});
    std::vector<int> gaps;  // frames of each drop-out of the table, once it has been found
    bool found = false;
    int gap = 0;
    for (int i = 0; i < 60 * 30; ++i) {
        world.Update(kFrame, 0.5f);
        const bool present = world.SurfacePlane("table") != nullptr;
        // Stays true once set, so the wait before the table is first tracked does not count as a
        // gap.
        found = found || present;
        if (found && !present) ++gap;
        // A gap is recorded only when the table returns. One still open at the end of the run is
        // left out, as its length would be cut short.
        if (present && gap > 0) {
            gaps.push_back(gap);
            gap = 0;
        }
    }
    ASSERT_GE(gaps.size(), 3u) << "about one loss every two seconds over half a minute";
    for (int g : gaps) {
        EXPECT_GE(g, 29);
        EXPECT_LE(g, 31);
    }
}

}  // namespace
