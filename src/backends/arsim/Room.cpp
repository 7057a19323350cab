/*
 * Answers geometric questions about a room already filled in: which surface has a name, which one
 * lies under a point, and where the marker's corners are. Each call scans the surfaces afresh and
 * caches nothing, so a change to the room shows in the next call. The surface pointers returned
 * lead into the surfaces vector and stop being valid when it reallocates.
 */
#include "backends/arsim/Room.h"

#include "platform/math/Quaternion.h"

namespace backends::arsim {

const RoomSurface* Room::FindSurface(const std::string& name) const {
    for (const RoomSurface& surface : surfaces) {
        if (surface.name == name) return &surface;
    }
    return nullptr;
}

namespace {

// Convex, either winding: the point is on the inner side of every edge, or on one.
bool InsideConvex(const std::vector<platform::Vector2>& polygon, platform::Vector2 p) {
    // The sign of the cross product tells on which side of the edge the point lies; a point inside
    // gets one sign throughout. A zero sets neither flag, so points on an edge count as inside.
    bool left = false, right = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const platform::Vector2 a = polygon[i];
        const platform::Vector2 b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        left = left || cross > 0.0f;
        right = right || cross < 0.0f;
    }
    return !(left && right);
}

}  // namespace

const RoomSurface* Room::SurfaceUnder(platform::Vector3 point, float tolerance) const {
    const RoomSurface* found = nullptr;
    for (const RoomSurface& surface : surfaces) {
        const float above = point.y - surface.height;
        if (above < -tolerance || above > tolerance || surface.polygon.size() < 3) continue;
        if (!InsideConvex(surface.polygon, {point.x, point.z})) continue;
        // The strict comparison keeps the earlier of two surfaces at equal height.
        if (!found || surface.height > found->height) found = &surface;
    }
    return found;
}

std::array<platform::Vector3, 4> Room::MarkerCorners() const {
    const RoomSurface* on = FindSurface(marker.surface);
    const float y = on ? on->height : 0.0f;
    const platform::Quaternion turn = platform::Quaternion::Euler(0.0f, marker.yaw, 0.0f);
    const float hx = marker.size.x * 0.5f;
    const float hz = marker.size.y * 0.5f;
    std::array<platform::Vector3, 4> corners;
    size_t i = 0;
    for (const platform::Vector2 c : {platform::Vector2{-hx, -hz}, platform::Vector2{hx, -hz},
                                      platform::Vector2{hx, hz}, platform::Vector2{-hx, hz}}) {
        const platform::Vector3 offset = turn * platform::Vector3{c.x, 0.0f, c.y};
        corners[i++] = platform::Vector3{marker.center.x, y, marker.center.y} + offset;
    }
    return corners;
}

}  // namespace backends::arsim
