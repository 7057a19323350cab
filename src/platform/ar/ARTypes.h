#pragma once

// The value types of the AR layer and the provider interface behind it.
//
// Game code never talks to an ARProvider: it sees the components of platform/ar/AR.h. A
// provider is the device's AR system (a phone backend, or backends/arsim's simulated room);
// the components call into it once per frame (see AR.h for the order) and turn its reports
// into scene objects and events.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vector.h"

namespace platform {

// The session's life on a device. The two lowest states say that there is no AR here (yet):
// none before anything was asked, unsupported when the device cannot do AR.
enum class ARSessionState {
    None = 0,
    Unsupported = 1,
    CheckingAvailability = 2,
    NeedsInstall = 3,
    Installing = 4,
    Ready = 5,
    SessionInitializing = 6,
    SessionTracking = 7,
};

// "None", "Unsupported", "CheckingAvailability", ... (the enumerator's name, for logs).
const char* ToString(ARSessionState state);

// How well a trackable is followed this frame: limited = known but not seen well (its pose is
// the last good estimate).
enum class TrackingState {
    None = 0,
    Limited = 1,
    Tracking = 2,
};

const char* ToString(TrackingState state);

// What a raycast may hit: flags, combined with |.
enum class TrackableType : uint32_t {
    None = 0,
    PlaneWithinPolygon = 1u << 0,   // inside the boundary polygon of a detected plane
    PlaneWithinBounds = 1u << 1,    // inside the bounding rectangle of the polygon (plane space)
    PlaneWithinInfinity = 1u << 2,  // anywhere on the plane's infinite extension
    Planes = PlaneWithinPolygon | PlaneWithinBounds | PlaneWithinInfinity,
    All = Planes,
};

constexpr TrackableType operator|(TrackableType a, TrackableType b) {
    return static_cast<TrackableType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr TrackableType operator&(TrackableType a, TrackableType b) {
    return static_cast<TrackableType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasAny(TrackableType set, TrackableType kinds) { return (set & kinds) != TrackableType::None; }

// A provider's name for one plane or image, stable while it is tracked. 0 = none.
using TrackableId = uint64_t;

// One entry of the reference-image library: the picture the device looks for.
struct ARReferenceImage {
    std::string name{};     // matched against what the provider recognises
    Vector2 size{};         // metres: the printed picture's width (x) and height (y)
    std::string picture{};  // file of the picture (for a provider that needs it), may be empty
};

// One raycast hit. Poses: +y is the plane's normal (up for a floor or table), x and z lie in it.
struct ARRaycastHit {
    Pose sessionRelativePose{};                   // in session space, as the device reports it
    Pose pose{};                                  // the same in world space (through the session origin)
    float distance = 0.0f;                        // metres from the camera to the hit, world space
    TrackableType hitType = TrackableType::None;  // the one kind that matched
    TrackableId trackableId = 0;                  // the plane hit
};

// ---- What a provider reports (session space).

struct ARPlaneReport {
    TrackableId id = 0;
    Pose pose{};                      // centre of the plane; +y its normal
    std::vector<Vector2> boundary{};  // convex polygon in plane space (x, z of the pose), >= 3
    TrackingState trackingState = TrackingState::Tracking;
};

struct ARImageReport {
    TrackableId id = 0;
    std::string referenceName{};  // which reference image it is
    Pose pose{};                  // centre of the picture; +y out of the picture, +z its top
    Vector2 size{};               // metres, as printed
    TrackingState trackingState = TrackingState::Tracking;
};

// What the device's camera sees, for the renderer to draw behind the game. A phone would hand
// over its camera picture; the simulated room hands over its surfaces as shaded triangles.
struct ARBackgroundVertex {
    Vector3 position{};  // room space: session space is room space + ARBackground::offset
    Vector3 normal{};
    Color color{};  // unlit colour
};

// A flat picture in the room (the printed marker), drawn from its file.
struct ARBackgroundPicture {
    std::string file{};    // an SVG or PNG file
    Vector3 corners[4]{};  // room space: the picture's bottom-left, bottom-right, top-right, top-left
};

struct ARBackground {
    std::vector<ARBackgroundVertex> vertices{};
    std::vector<uint32_t> indices{};  // triangles
    std::vector<ARBackgroundPicture> pictures{};
    Vector3 offset{};      // where room space lies in session space this frame (tracking drift)
    uint64_t version = 0;  // changes when the geometry does (not the offset)
};

// The device's AR system. Every call comes from the main thread, in the frame's input stage.
class ARProvider {
public:
    virtual ~ARProvider() = default;

    // The session component became active / inactive: start or pause the device's session.
    virtual void StartSession() = 0;
    virtual void StopSession() = 0;

    // One frame of `seconds` (unscaled). `screenAspect` is the camera's width over height.
    virtual void Update(float seconds, float screenAspect) = 0;

    virtual ARSessionState SessionState() const = 0;
    // The phone's camera in session space, and its vertical field of view in degrees.
    virtual Pose CameraPose() const = 0;
    virtual float CameraFieldOfView() const = 0;

    // Plane detection and image tracking switched on or off (existing trackables stay).
    virtual void SetPlaneDetection(bool enabled) = 0;
    virtual void SetImageTracking(bool enabled, const std::vector<ARReferenceImage>& library) = 0;

    // The trackables known this frame; one absent that was there before has been removed.
    virtual const std::vector<ARPlaneReport>& Planes() const = 0;
    virtual const std::vector<ARImageReport>& Images() const = 0;

    // The camera image as geometry, or nullptr when the device gives none.
    virtual const ARBackground* Background() const { return nullptr; }
};

// The provider the AR components use; nullptr = none (the session state reads none, nothing
// is tracked, raycasts miss). Not owned: it must outlive every AR component using it.
void SetARProvider(ARProvider* provider);
ARProvider* CurrentARProvider();

}  // namespace platform
