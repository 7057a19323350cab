/*
 * Plays an AR device in a simulated room: each Update moves the phone along a script if there is
 * one, advances the session and, once that is tracking, works out what the camera can see and
 * rewrites the plane and image reports. Visibility comes from the phone's true pose in room space;
 * drift and jitter are added only to what is reported. The SurfaceState entries share their index
 * with the room's surfaces. Noise is drawn from one stream in a fixed order, so the same seed,
 * calls and frame times draw the same noise.
 */
#include "backends/arsim/SimulatedARWorld.h"

#include <algorithm>
#include <cmath>

#include "backends/arsim/RoomLoader.h"
#include "backends/arsim/detail/Polygon.h"
#include "backends/arsim/detail/RoomBackground.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Transcendental.h"

namespace backends::arsim {

using platform::ARImageReport;
using platform::ARPlaneReport;
using platform::ARSessionState;
using platform::Pose;
using platform::Quaternion;
using platform::TrackingState;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// The noise's own random stream (splitmix64): portable, and never the game's global generator.
class NoiseStream {
public:
    explicit NoiseStream(uint64_t seed) : state_(seed) {}
    // Uniform in [0, 1).
    float Value() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 24 bits, as many as a float holds exactly, so the result cannot round up
        // to 1. A value of 8388608 there gives 0.5.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    // Uniform in [-amplitude, amplitude].
    float Symmetric(float amplitude) {
        // An amplitude of 0 takes nothing from the stream, so switching one kind of noise on or
        // off shifts the later draws of the others. A draw of 0.75 with an amplitude of 0.02 gives
        // 0.01.
        return amplitude == 0.0f ? 0.0f : (Value() * 2.0f - 1.0f) * amplitude;
    }

private:
    uint64_t state_;
};

// What the device has learnt of one surface. Seen samples are never forgotten and tracked never
// goes back to false; a loss only holds the report back. The id stays 0 until the surface is
// tracked.
struct SurfaceState {
    std::vector<Vector2> samples;  // (x, z) points of the surface that can be seen
    std::vector<bool> seen;        // samples[i] has been in view
    size_t seenCount = 0;
    size_t hullSeenCount = 0;  // seenCount when the hull was last made
    float viewSeconds = 0.0f;  // time with some of it in view
    bool tracked = false;
    platform::TrackableId id = 0;
    std::vector<Vector2> hull;  // room (x, z) of the seen points' hull
    Vector2 hullCenter;
    float dropoutLeft = 0.0f;  // seconds of a loss still to go
};

struct View;

}  // namespace

struct SimulatedARWorld::State {
    explicit State(uint32_t seed) : noise(seed) {}

    // One frame's parts, in the order Update runs them (the noise is drawn in that order).
    void FollowScript(SimulatedARWorld& world, float seconds);
    void AdvanceSession(const RoomTracking& tracking, float seconds);
    void Drift(const RoomNoise& roomNoise, float seconds);
    Vector3 Jittered(const RoomNoise& roomNoise, Vector3 p);
    float JitteredYaw(const RoomNoise& roomNoise);
    void TrackPlanes(const Room& room, const View& view, Vector3 eye, float seconds);
    bool SeesSurface(const Room& room, const RoomSurface& surface, SurfaceState& ss, const View& view,
                     Vector3 eye);
    void UpdateHull(SurfaceState& ss);
    bool MarkerVisible(const Room& room, const View& view, Vector3 eye, Vector3 center, float seconds);
    void TrackMarker(const Room& room, const View& view, Vector3 eye, float seconds);

    bool sessionRunning = false;
    ARSessionState sessionState = ARSessionState::None;
    float stateSeconds = 0.0f;  // time in the current state
    bool planeDetection = false;
    bool imageTracking = false;
    bool markerInLibrary = false;
    platform::TrackableId nextId = 1;

    std::vector<PhoneKey> script;
    float scriptSeconds = 0.0f;

    std::vector<SurfaceState> surfaces;

    float markerViewSeconds = 0.0f;
    bool markerRecognised = false;
    platform::TrackableId markerId = 0;
    float markerLimitedLeft = 0.0f;
    float markerDropoutLeft = 0.0f;
    Pose markerPose;

    NoiseStream noise;
    Vector3 drift;
    Vector3 driftDirection{1.0f, 0.0f, 0.0f};
    Pose cameraPose;
    float screenAspect = 1.0f;

    std::vector<ARPlaneReport> planes;
    std::vector<ARImageReport> images;
    platform::ARBackground background;
};

namespace {

// The view of the phone: what a point looks like from the camera.
struct View {
    Vector3 position;
    Quaternion inverseRotation;
    float tanHalfHeight = 0.0f;
    float tanHalfWidth = 0.0f;
    float maxDistance = 0.0f;

    bool Sees(Vector3 point) const {
        const Vector3 local = inverseRotation * (point - position);
        if (local.z <= 0.05f || (point - position).Magnitude() > maxDistance) return false;
        // The visible half-extent grows with depth: with a vertical view of 60 degrees the tangent
        // is 0.577, so 2 m ahead points up to 1.15 m above or below the axis are in view. The
        // sides work the same way with the width.
        return std::fabs(local.x) <= local.z * tanHalfWidth && std::fabs(local.y) <= local.z * tanHalfHeight;
    }
};

// True when the segment from the eye to a point of `surface` crosses a higher surface first.
bool Hidden(const Room& room, const RoomSurface& surface, Vector3 eye, Vector3 point) {
    for (const RoomSurface& other : room.surfaces) {
        // A surface no higher than this one cannot lie between it and the eye, and one at or above
        // the eye is not crossed on the way down.
        if (&other == &surface || other.height <= surface.height || other.height >= eye.y) continue;
        // The eye must be above the point, as SeesSurface makes sure, or this could divide by
        // zero. From an eye at 1.4 m to the floor, a table top at 0.7 m is crossed at t = 0.5,
        // halfway along.
        const float t = (eye.y - other.height) / (eye.y - point.y);
        const Vector3 crossing = eye + (point - eye) * t;
        if (detail::ContainsConvex(other.polygon, Vector2{crossing.x, crossing.z})) return true;
    }
    return false;
}

std::vector<Vector2> SamplePoints(const RoomSurface& surface, float spacing) {
    Vector2 lo = surface.polygon.front(), hi = lo;
    for (const Vector2& p : surface.polygon) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    std::vector<Vector2> samples;
    // The loader bounds the spacing; a room built in code that asks for more points than a
    // frame can look at, or a step too fine to move a float, gets only the corners.
    const double count = std::ceil((static_cast<double>(hi.x) - lo.x) / spacing) *
                         std::ceil((static_cast<double>(hi.y) - lo.y) / spacing);
    // Written as negations so that a NaN in the count or the spacing also takes the corners.
    if (!(spacing > 0.0f) || !(count <= kMaxSamplesPerSurface)) return surface.polygon;
    for (float x = lo.x + spacing * 0.5f; x < hi.x; x += spacing) {
        for (float z = lo.y + spacing * 0.5f; z < hi.y; z += spacing) {
            if (detail::ContainsConvex(surface.polygon, {x, z})) samples.push_back({x, z});
            // When the step is lost in rounding, z would stop moving and the loop would never end.
            if (z + spacing <= z) break;
        }
        if (x + spacing <= x) break;
    }
    // A surface narrower than the spacing still has its corners.
    if (samples.size() < 3) samples = surface.polygon;
    return samples;
}

Vector2 Centroid(const std::vector<Vector2>& points) {
    Vector2 sum{};
    for (const Vector2& p : points) sum = {sum.x + p.x, sum.y + p.y};
    const float n = static_cast<float>(std::max<size_t>(points.size(), 1));
    return {sum.x / n, sum.y / n};
}

}  // namespace

// state_ takes its seed from room_, so room_ has to be declared before it in the class, whatever
// the order written here.
SimulatedARWorld::SimulatedARWorld(Room room)
    : room_(std::move(room)), state_(std::make_unique<State>(room_.noise.seed)) {
    SetPhonePose(room_.phone.position, room_.phone.yaw, room_.phone.pitch);
    for (const RoomSurface& surface : room_.surfaces) {
        SurfaceState s;
        s.samples = SamplePoints(surface, room_.tracking.sampleSpacing);
        s.seen.assign(s.samples.size(), false);
        state_->surfaces.push_back(std::move(s));
    }
    state_->cameraPose = PhonePose();
    state_->background = detail::BuildRoomBackground(room_);
}

SimulatedARWorld::~SimulatedARWorld() = default;

// ---- The phone.

void SimulatedARWorld::SetPhonePose(Vector3 position, float yaw, float pitch) {
    phone_.position = position;
    phone_.yaw = yaw;
    phone_.pitch = std::clamp(pitch, -89.0f, 89.0f);
}

void SimulatedARWorld::MovePhone(Vector3 delta) {
    state_->script.clear();
    const Quaternion heading = Quaternion::Euler(0.0f, phone_.yaw, 0.0f);
    phone_.position += heading * delta;
}

void SimulatedARWorld::TurnPhone(float yawDegrees, float pitchDegrees) {
    state_->script.clear();
    SetPhonePose(phone_.position, phone_.yaw + yawDegrees, phone_.pitch + pitchDegrees);
}

// The keys must be in ascending order of time, as FollowScript searches for the first one not yet
// passed. The clock starts at 0 and moves only in Update.
void SimulatedARWorld::PlayScript(std::vector<PhoneKey> keys) {
    state_->script = std::move(keys);
    state_->scriptSeconds = 0.0f;
}

bool SimulatedARWorld::ScriptPlaying() const {
    return !state_->script.empty() && state_->scriptSeconds < state_->script.back().time;
}

Pose SimulatedARWorld::PhonePose() const {
    return {phone_.position, Quaternion::Euler(phone_.pitch, phone_.yaw, 0.0f)};
}

Vector3 SimulatedARWorld::SessionOffset() const { return state_->drift; }

const ARPlaneReport* SimulatedARWorld::SurfacePlane(const std::string& surfaceName) const {
    for (size_t i = 0; i < room_.surfaces.size(); ++i) {
        if (room_.surfaces[i].name != surfaceName) continue;
        // Ids link a surface to its report because planes leaves out surfaces that are untracked
        // or dropped out, so the indices differ. An untracked surface has id 0, which no report
        // carries.
        for (const ARPlaneReport& plane : state_->planes) {
            if (plane.id == state_->surfaces[i].id) return &plane;
        }
    }
    return nullptr;
}

// ---- Session.

void SimulatedARWorld::StartSession() {
    if (state_->sessionRunning) return;
    state_->sessionRunning = true;
    // Only the first start runs the checks from the beginning; a later one goes on from the state
    // and time where the session stopped.
    if (state_->sessionState == ARSessionState::None) {
        state_->sessionState = ARSessionState::CheckingAvailability;
        state_->stateSeconds = 0.0f;
    }
}

void SimulatedARWorld::StopSession() { state_->sessionRunning = false; }

ARSessionState SimulatedARWorld::SessionState() const { return state_->sessionState; }

Pose SimulatedARWorld::CameraPose() const { return state_->cameraPose; }

float SimulatedARWorld::CameraFieldOfView() const { return room_.phone.fieldOfView; }

// Switching it off stops the search but leaves the last reports and all that has been seen, so
// detection picks up from there.
void SimulatedARWorld::SetPlaneDetection(bool enabled) { state_->planeDetection = enabled; }

void SimulatedARWorld::SetImageTracking(bool enabled,
                                        const std::vector<platform::ARReferenceImage>& library) {
    state_->imageTracking = enabled;
    state_->markerInLibrary =
        std::any_of(library.begin(), library.end(),
                    [&](const platform::ARReferenceImage& image) { return image.name == room_.marker.name; });
    if (!enabled) {
        // Switched off, the device forgets the picture; switched on again it recognises it anew.
        state_->markerRecognised = false;
        state_->markerViewSeconds = 0.0f;
        state_->images.clear();
    }
}

const std::vector<ARPlaneReport>& SimulatedARWorld::Planes() const { return state_->planes; }

const std::vector<ARImageReport>& SimulatedARWorld::Images() const { return state_->images; }

const platform::ARBackground* SimulatedARWorld::Background() const { return &state_->background; }

// ---- One frame.

// A script's keys played: linear between them, holding the first before it and the last after.
void SimulatedARWorld::State::FollowScript(SimulatedARWorld& world, float seconds) {
    if (script.empty()) return;
    scriptSeconds += seconds;
    const std::vector<PhoneKey>& keys = script;
    size_t next = 0;
    while (next < keys.size() && keys[next].time < scriptSeconds) ++next;
    if (next == 0 || next == keys.size()) {
        const PhoneKey& key = keys[next == 0 ? 0 : keys.size() - 1];
        world.SetPhonePose(key.position, key.yaw, key.pitch);
    } else {
        const PhoneKey& a = keys[next - 1];
        const PhoneKey& b = keys[next];
        // With keys at 1 and 3 seconds and the clock at 1.5, t is 0.25. The lower bound on the
        // divisor covers keys that are almost at the same time.
        const float t = (scriptSeconds - a.time) / std::max(b.time - a.time, 1e-6f);
        // Angles are blended as plain numbers, so from 350 to 10 degrees the phone turns back
        // through 180; a key of 370 makes it go on over 0.
        world.SetPhonePose(a.position + (b.position - a.position) * t, a.yaw + (b.yaw - a.yaw) * t,
                           a.pitch + (b.pitch - a.pitch) * t);
    }
}

// The session's states, each for its seconds (a state of 0 seconds passes at once).
void SimulatedARWorld::State::AdvanceSession(const RoomTracking& tracking, float seconds) {
    if (!sessionRunning) return;
    stateSeconds += seconds;
    // Time left over carries into the next state, and the loop lets one long frame pass both: with
    // 0.2 and 0.5 seconds, a first frame of 1 second ends in tracking with 0.3 left. An
    // unsupported device matches neither branch and stays there.
    for (bool moved = true; moved;) {
        moved = false;
        if (sessionState == ARSessionState::CheckingAvailability &&
            stateSeconds >= tracking.checkingSeconds) {
            stateSeconds -= tracking.checkingSeconds;
            sessionState =
                tracking.arSupported ? ARSessionState::SessionInitializing : ARSessionState::Unsupported;
            moved = true;
        } else if (sessionState == ARSessionState::SessionInitializing &&
                   stateSeconds >= tracking.initialisingSeconds) {
            stateSeconds -= tracking.initialisingSeconds;
            sessionState = ARSessionState::SessionTracking;
            moved = true;
        }
    }
}

// Session space wanders from the room: a wandering direction, turned a little each frame.
void SimulatedARWorld::State::Drift(const RoomNoise& roomNoise, float seconds) {
    if (!(roomNoise.driftMetresPerSecond > 0.0f && roomNoise.driftMaxMetres > 0.0f)) return;
    driftDirection =
        (driftDirection + Vector3{noise.Symmetric(0.3f), noise.Symmetric(0.1f), noise.Symmetric(0.3f)})
            .Normalized();
    if (driftDirection == Vector3{}) driftDirection = Vector3{1.0f, 0.0f, 0.0f};
    drift += driftDirection * (roomNoise.driftMetresPerSecond * seconds);
    // The limit is per axis, so with 0.05 m the offset can reach 0.087 m along the diagonal.
    for (int axis = 0; axis < 3; ++axis) {
        float& v = axis == 0 ? drift.x : (axis == 1 ? drift.y : drift.z);
        v = std::clamp(v, -roomNoise.driftMaxMetres, roomNoise.driftMaxMetres);
    }
}

Vector3 SimulatedARWorld::State::Jittered(const RoomNoise& roomNoise, Vector3 p) {
    return p + drift +
           Vector3{noise.Symmetric(roomNoise.jitterMetres), noise.Symmetric(roomNoise.jitterMetres),
                   noise.Symmetric(roomNoise.jitterMetres)};
}

float SimulatedARWorld::State::JitteredYaw(const RoomNoise& roomNoise) {
    return noise.Symmetric(roomNoise.jitterDegrees);
}

// Marks the surface's samples the phone sees now; true when any of them is in view.
bool SimulatedARWorld::State::SeesSurface(const Room& room, const RoomSurface& surface, SurfaceState& ss,
                                          const View& view, Vector3 eye) {
    bool inView = false;
    if (!(eye.y > surface.height)) return false;  // seen from above only
    for (size_t k = 0; k < ss.samples.size(); ++k) {
        // A sample seen before is tested only until the surface is known to be in view, whereas
        // unseen ones are tested each time, as each may enlarge the hull.
        if (ss.seen[k] && inView) continue;
        const Vector3 point{ss.samples[k].x, surface.height, ss.samples[k].y};
        if (!view.Sees(point) || Hidden(room, surface, eye, point)) continue;
        inView = true;
        if (!ss.seen[k]) {
            ss.seen[k] = true;
            ++ss.seenCount;
        }
    }
    return inView;
}

// The hull of the seen samples, made again when more have been seen.
void SimulatedARWorld::State::UpdateHull(SurfaceState& ss) {
    if (ss.seenCount == ss.hullSeenCount) return;
    std::vector<Vector2> seen;
    for (size_t k = 0; k < ss.samples.size(); ++k) {
        if (ss.seen[k]) seen.push_back(ss.samples[k]);
    }
    ss.hull = detail::ConvexHull(std::move(seen));
    ss.hullCenter = Centroid(ss.hull);
    ss.hullSeenCount = ss.seenCount;
}

// Each surface seen long enough is a tracked plane, reported unless it has dropped out. The
// reports are rewritten in place, so a steady frame allocates nothing.
void SimulatedARWorld::State::TrackPlanes(const Room& room, const View& view, Vector3 eye, float seconds) {
    const RoomNoise& roomNoise = room.noise;
    size_t reported = 0;
    for (size_t i = 0; i < room.surfaces.size(); ++i) {
        const RoomSurface& surface = room.surfaces[i];
        SurfaceState& ss = surfaces[i];
        // The time adds up over separate glimpses and is never reset: two of 0.3 seconds satisfy a
        // dwell of 0.5.
        if (SeesSurface(room, surface, ss, view, eye)) ss.viewSeconds += seconds;
        UpdateHull(ss);
        if (!ss.tracked && ss.viewSeconds >= room.tracking.planeDwellSeconds && ss.hull.size() >= 3) {
            ss.tracked = true;
            ss.id = nextId++;
        }
        if (!ss.tracked) continue;
        // A loss runs on whether or not the surface is in view, and samples are still collected
        // above, so the plane may come back larger under the same id.
        if (ss.dropoutLeft > 0.0f) {
            ss.dropoutLeft -= seconds;
            continue;
        }
        // The rate per minute becomes a chance for this frame: 6 losses per minute and a frame of
        // 0.1 seconds give 0.01. A rate of 0 takes nothing from the stream.
        if (roomNoise.planeLossesPerMinute > 0.0f &&
            noise.Value() < roomNoise.planeLossesPerMinute / 60.0f * seconds) {
            ss.dropoutLeft = roomNoise.lossSeconds;
            continue;
        }
        if (reported == planes.size()) planes.emplace_back();
        ARPlaneReport& report = planes[reported++];
        report.id = ss.id;
        // Braces evaluate their parts from left to right, so the position takes its noise before
        // the yaw; a call with parentheses would leave that order open.
        report.pose = {Jittered(roomNoise, Vector3{ss.hullCenter.x, surface.height, ss.hullCenter.y}),
                       Quaternion::Euler(0.0f, JitteredYaw(roomNoise), 0.0f)};
        report.boundary.clear();
        for (const Vector2& p : ss.hull) {
            report.boundary.push_back({p.x - ss.hullCenter.x, p.y - ss.hullCenter.y});
        }
        report.trackingState = TrackingState::Tracking;
    }
    planes.resize(reported);
}

// The marker is visible when near enough, seen steeply enough, all its corners in view and it
// has not dropped out.
bool SimulatedARWorld::State::MarkerVisible(const Room& room, const View& view, Vector3 eye, Vector3 center,
                                            float seconds) {
    bool visible = false;
    const Vector3 toEye = eye - center;
    // The marker lies flat, so its normal is straight up and the cosine is the height's share of
    // the distance. An eye 1 m above and 1 m to the side gives 0.707, which passes the 0.342 of 70
    // degrees. The lower bound avoids dividing by zero.
    const float cosAngle = toEye.y / std::max(toEye.Magnitude(), 1e-6f);
    if (toEye.Magnitude() <= room.tracking.markerMaxDistance &&
        cosAngle >= platform::Cos(room.tracking.markerMaxAngle * kDegToRad)) {
        visible = true;
        for (const Vector3& corner : room.MarkerCorners()) visible = visible && view.Sees(corner);
    }
    if (markerDropoutLeft > 0.0f) {
        markerDropoutLeft -= seconds;
        visible = false;
    } else if (markerRecognised && room.noise.markerLossesPerMinute > 0.0f &&
               noise.Value() < room.noise.markerLossesPerMinute / 60.0f * seconds) {
        markerDropoutLeft = room.noise.lossSeconds;
        visible = false;
    }
    return visible;
}

// The marker recognised after it has been in view long enough, tracked while in view and
// limited for a while after.
void SimulatedARWorld::State::TrackMarker(const Room& room, const View& view, Vector3 eye, float seconds) {
    // The result is used without a null test, so the marker must name a surface of the room;
    // ReadMarker makes sure of it for rooms read from a file.
    const RoomSurface* on = room.FindSurface(room.marker.surface);
    const Vector3 center{room.marker.center.x, on->height, room.marker.center.y};
    const bool visible = MarkerVisible(room, view, eye, center, seconds);
    if (visible) {
        markerViewSeconds += seconds;
        if (!markerRecognised && markerViewSeconds >= room.tracking.markerDwellSeconds) {
            markerRecognised = true;
            markerId = nextId++;
        }
        if (markerRecognised) {
            markerLimitedLeft = room.tracking.markerLimitedSeconds;
            markerPose = {Jittered(room.noise, center),
                          Quaternion::Euler(0.0f, room.marker.yaw + JitteredYaw(room.noise), 0.0f)};
        }
    } else {
        // Unlike a surface's, this time must be unbroken. A marker that comes back while limited
        // is still recognised, so it is tracked at once with its old id.
        markerViewSeconds = 0.0f;
        if (markerRecognised) {
            markerLimitedLeft -= seconds;
            // With a limit of 1 second and frames of 0.25, the marker is limited for four frames
            // and removed on the fifth.
            if (markerLimitedLeft < 0.0f) markerRecognised = false;
        }
    }
    images.clear();
    if (markerRecognised) {
        images.push_back(
            ARImageReport{.id = markerId,
                          .referenceName = room.marker.name,
                          .pose = markerPose,
                          .size = room.marker.size,
                          .trackingState = visible ? TrackingState::Tracking : TrackingState::Limited});
    }
}

void SimulatedARWorld::Update(float seconds, float screenAspect) {
    State& s = *state_;
    s.screenAspect = screenAspect > 0.0f ? screenAspect : 1.0f;
    s.FollowScript(*this, seconds);
    s.AdvanceSession(room_.tracking, seconds);
    // The script has already moved the phone by now, even with the session stopped; the camera
    // pose and the reports keep their last values.
    if (s.sessionState != ARSessionState::SessionTracking || !s.sessionRunning) return;

    s.Drift(room_.noise, seconds);
    s.background.offset = s.drift;
    const Pose phone = PhonePose();
    s.cameraPose = {s.Jittered(room_.noise, phone.position),
                    Quaternion::Euler(phone_.pitch, phone_.yaw + s.JitteredYaw(room_.noise), 0.0f)};

    const float tanHalfHeight = platform::Tan(room_.phone.fieldOfView * 0.5f * kDegToRad);
    // Uses the true phone pose, since samples and corners are in room space; with the jittered
    // camera pose, things at the edge would flicker in and out of view. The aspect is width over
    // height: at 60 degrees and 0.5 the tangents are 0.577 and 0.289.
    const View view{phone.position, Quaternion::Inverse(phone.rotation), tanHalfHeight,
                    tanHalfHeight * s.screenAspect, room_.tracking.maxDistance};
    if (s.planeDetection) s.TrackPlanes(room_, view, phone.position, seconds);
    if (s.imageTracking && s.markerInLibrary) s.TrackMarker(room_, view, phone.position, seconds);
}

}  // namespace backends::arsim
