#pragma once

// The simulated room, as the room file (assets/room.json) describes it. Room space: metres,
// y up, the floor at y = 0; it is also the session space of the simulated device (before
// drift, see SimulatedARWorld.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace backends::arsim {

// How a horizontal surface is drawn (detection treats them all alike).
enum class SurfaceLook {
    Floor,  // the floor: a polygon at its height
    Table,  // a top slab on four legs
    Block,  // a solid block down to the floor (a shelf, a cabinet)
};

struct RoomSurface {
    std::string name;  // unique in the room ("floor", "table", "shelf")
    SurfaceLook look = SurfaceLook::Floor;
    float height = 0.0f;                     // metres above the floor
    std::vector<platform::Vector2> polygon;  // (x, z), convex, >= 3 points, either winding
    platform::Color color{0.6f, 0.6f, 0.6f, 1.0f};
};

struct RoomWalls {
    std::vector<platform::Vector2> corners;  // the room's outline (x, z), >= 3 points
    float height = 2.5f;                     // metres
    platform::Color color{0.85f, 0.82f, 0.76f, 1.0f};
};

struct RoomMarker {
    std::string name;          // the reference image's name the device recognises
    std::string picture;       // file of the printed picture, resolved against the room file's folder
    std::string surface;       // name of the surface it lies on
    platform::Vector2 center;  // (x, z) on that surface
    platform::Vector2 size;    // metres: width (x) and height (along z before the yaw)
    float yaw = 0.0f;          // degrees about y; 0 = the picture's top toward +z
};

struct RoomPhone {
    platform::Vector3 position{0.0f, 1.4f, -1.0f};  // where the phone starts, room space
    float yaw = 0.0f;                               // degrees about y; 0 looks along +z
    float pitch = 30.0f;                            // degrees; positive looks down
    float fieldOfView = 60.0f;                      // degrees, vertical, of its camera
};

struct RoomTracking {
    bool arSupported = true;            // false: the session goes to unsupported
    float checkingSeconds = 0.2f;       // checking availability lasts this long
    float initialisingSeconds = 0.5f;   // session initialising lasts this long
    float planeDwellSeconds = 0.5f;     // a surface in view this long becomes a tracked plane
    float sampleSpacing = 0.1f;         // metres between the points of a surface that can be seen
    float maxDistance = 4.0f;           // metres; further surfaces and markers are not seen
    float markerDwellSeconds = 0.2f;    // the marker in view this long is recognised
    float markerMaxDistance = 1.5f;     // metres from the camera
    float markerMaxAngle = 70.0f;       // degrees between the view ray and the marker's normal
    float markerLimitedSeconds = 1.0f;  // out of view: limited this long, then removed
};

// Tracking noise and losses, all off (0) by default.
struct RoomNoise {
    uint32_t seed = 1;                   // the noise's own random stream
    float jitterMetres = 0.0f;           // each reported position, per axis, within +-this
    float jitterDegrees = 0.0f;          // each reported yaw within +-this
    float driftMetresPerSecond = 0.0f;   // how fast the session space wanders off the room
    float driftMaxMetres = 0.0f;         // and how far at most (per axis)
    float planeLossesPerMinute = 0.0f;   // how often a tracked plane drops out
    float markerLossesPerMinute = 0.0f;  // how often the marker drops out
    float lossSeconds = 1.0f;            // how long a drop-out lasts
};

struct Room {
    std::string file;  // where it was loaded from (for messages)
    RoomWalls walls;
    std::vector<RoomSurface> surfaces;
    RoomMarker marker;
    RoomPhone phone;
    RoomTracking tracking;
    RoomNoise noise;

    const RoomSurface* FindSurface(const std::string& name) const;
    // The surface a room-space point stands on: inside its polygon (edges included) and within
    // `tolerance` metres of its height; the highest such surface, or nullptr (in the air, under
    // a table, beside it).
    const RoomSurface* SurfaceUnder(platform::Vector3 point, float tolerance = 0.02f) const;
    // The marker's four corners in room space (on its surface), counter-clockwise from above.
    std::array<platform::Vector3, 4> MarkerCorners() const;
};

}  // namespace backends::arsim
