/*
 * Finds surfaces by name and works out the marker's corners, which the loader uses to check its
 * place and the simulated world to test its visibility.
 */
#include "backends/arsim/Room.h"

#include "platform/math/Quaternion.h"

namespace backends::arsim {

const RoomSurface* Room::FindSurface(const std::string& name) const {
    for (const RoomSurface& surface : surfaces) {
        // The pointer aims into surfaces, so adding to that vector can leave it dangling.
        if (surface.name == name) return &surface;
    }
    return nullptr;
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
        // Turned about the centre first and moved afterwards, so the yaw never shifts the centre.
        const platform::Vector3 offset = turn * platform::Vector3{c.x, 0.0f, c.y};
        corners[i++] = platform::Vector3{marker.center.x, y, marker.center.y} + offset;
    }
    return corners;
}

}  // namespace backends::arsim
