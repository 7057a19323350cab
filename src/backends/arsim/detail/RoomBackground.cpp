/*
 * Turns a room description into one list of coloured triangles plus the marker picture. The
 * surface's look picks the builder: a flat polygon, a table with slab and legs, or a solid block,
 * while the walls and ceiling come from the wall corners. All of them end in Quad or Polygon,
 * which append to the same vertex and index lists. Points are (x, z) pairs held in a Vector2, so
 * its y is the room's z.
 */
#include "backends/arsim/detail/RoomBackground.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace backends::arsim::detail {

namespace {

using platform::ARBackground;
using platform::Color;
using platform::Vector2;
using platform::Vector3;

// Alpha is set to 1 whatever the input holds, so shading never makes a face translucent.
Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1.0f}; }

// A flat quad a-b-c-d (counter-clockwise seen from the side its normal points to).
void Quad(ARBackground& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color bottom,
          Color top) {
    // Indices count from the start of the whole shared vertex list, so the offset has to be taken
    // before this quad's own vertices are pushed.
    const auto first = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back({a, normal, bottom});
    out.vertices.push_back({b, normal, bottom});
    out.vertices.push_back({c, normal, top});
    out.vertices.push_back({d, normal, top});
    // Two triangles share the a-c diagonal. The first two corners carry the bottom colour and the
    // last two the top colour, which gives a vertical gradient when a-b is the lower edge.
    out.indices.insert(out.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// A convex polygon at height y, facing up (or down), as a fan.
void Polygon(ARBackground& out, const std::vector<Vector2>& polygon, float y, Color color, bool up = true) {
    const auto first = static_cast<uint32_t>(out.vertices.size());
    for (const Vector2& p : polygon)
        out.vertices.push_back({{p.x, y, p.y}, {0.0f, up ? 1.0f : -1.0f, 0.0f}, color});
    // A square gives the triangles 0-1-2 and 0-2-3. The bound is written as i + 1 < size because
    // size - 1 would wrap around for an empty polygon.
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i)
        out.indices.insert(out.indices.end(), {first, first + i, first + i + 1});
}

// The sides of a prism over `polygon` from y0 up to y1.
void Sides(ARBackground& out, const std::vector<Vector2>& polygon, float y0, float y1, Color color) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // The edge turned by a right angle in the floor plane: an edge from (0,0) to (2,0) gives
        // the normal (0, 0, -1).
        Vector3 normal = Vector3{b.y - a.y, 0.0f, a.x - b.x}.Normalized();
        // Outward whatever the winding: away from the polygon's centre.
        Vector2 centre{};
        for (const Vector2& p : polygon)
            centre = {centre.x + p.x / polygon.size(), centre.y + p.y / polygon.size()};
        const Vector2 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        // A negative dot product with the direction from centre to edge means that the normal
        // points inward. The mean of the corners lies inside a convex polygon, which is what makes
        // this test valid.
        if (normal.x * (mid.x - centre.x) + normal.z * (mid.y - centre.y) < 0.0f) normal = -normal;
        Quad(out, {a.x, y0, a.y}, {b.x, y0, b.y}, {b.x, y1, b.y}, {a.x, y1, a.y}, normal, Scaled(color, 0.8f),
             color);
    }
}

// Pulls each corner straight toward the mean of the corners by `by`, rather than shifting the
// edges. A corner 0.5 from the centre moved by 0.09 keeps 0.41 / 0.5 = 0.82 of its distance.
std::vector<Vector2> Inset(const std::vector<Vector2>& polygon, float by) {
    Vector2 centre{};
    for (const Vector2& p : polygon)
        centre = {centre.x + p.x / polygon.size(), centre.y + p.y / polygon.size()};
    std::vector<Vector2> out;
    for (const Vector2& p : polygon) {
        const Vector2 d{p.x - centre.x, p.y - centre.y};
        // The floor avoids a division by zero for a corner that sits on the centre.
        const float length = std::max(d.Magnitude(), 1e-4f);
        // A corner nearer to the centre than `by` stops at the centre instead of coming out on the
        // other side.
        const float keep = std::max(length - by, 0.0f) / length;
        out.push_back({centre.x + d.x * keep, centre.y + d.y * keep});
    }
    return out;
}

// Walls face into the room, the opposite of Sides, because they are seen from within. They stand
// on height 0, whatever height the floor surface has.
void Walls(ARBackground& out, const RoomWalls& walls) {
    const std::vector<Vector2>& c = walls.corners;
    Vector2 centre{};
    for (const Vector2& p : c) centre = {centre.x + p.x / c.size(), centre.y + p.y / c.size()};
    for (size_t i = 0; i < c.size(); ++i) {
        const Vector2 a = c[i], b = c[(i + 1) % c.size()];
        Vector3 normal = Vector3{b.y - a.y, 0.0f, a.x - b.x}.Normalized();
        const Vector2 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        if (normal.x * (centre.x - mid.x) + normal.z * (centre.y - mid.y) < 0.0f) normal = -normal;  // inward
        // Each wall a slightly different shade, darker toward the floor; a skirting board.
        const float shade = 0.92f + 0.08f * static_cast<float>(i % 2);
        const Color wall = Scaled(walls.color, shade);
        // The wall starts at 0.1, where the skirting board ends, so the two never overlap in the
        // same plane.
        Quad(out, {a.x, 0.1f, a.y}, {b.x, 0.1f, b.y}, {b.x, walls.height, b.y}, {a.x, walls.height, a.y},
             normal, Scaled(wall, 0.82f), wall);
        // Taken from the unshaded wall colour, so the skirting keeps one tone all round while the
        // walls alternate.
        const Color skirting = Scaled(walls.color, 1.05f);
        Quad(out, {a.x, 0.0f, a.y}, {b.x, 0.0f, b.y}, {b.x, 0.1f, b.y}, {a.x, 0.1f, a.y}, normal, skirting,
             skirting);
    }
    Polygon(out, c, walls.height, Scaled(walls.color, 1.08f), false);  // the ceiling
}

// For a table 0.75 high, the slab spans 0.71 to 0.75 and the legs 0 to 0.71, so changing kTop
// moves both together.
void Table(ARBackground& out, const RoomSurface& s) {
    constexpr float kTop = 0.04f;  // slab thickness
    constexpr float kLeg = 0.05f;  // leg width
    Polygon(out, s.polygon, s.height, s.color);
    Sides(out, s.polygon, s.height - kTop, s.height, Scaled(s.color, 0.85f));
    // The legs' centres are inset, not their outer faces. Each leg is a square aligned with the
    // room's axes, even under a table that is turned.
    for (const Vector2& corner : Inset(s.polygon, 0.09f)) {
        const float h = kLeg * 0.5f;
        const std::vector<Vector2> leg{{corner.x - h, corner.y - h},
                                       {corner.x + h, corner.y - h},
                                       {corner.x + h, corner.y + h},
                                       {corner.x - h, corner.y + h}};
        Sides(out, leg, 0.0f, s.height - kTop, Scaled(s.color, 0.7f));
    }
}

}  // namespace

ARBackground BuildRoomBackground(const Room& room) {
    ARBackground out;
    Walls(out, room.walls);
    for (const RoomSurface& s : room.surfaces) {
        switch (s.look) {
            case SurfaceLook::Floor:
                Polygon(out, s.polygon, s.height, s.color);
                break;
            case SurfaceLook::Table:
                Table(out, s);
                break;
            case SurfaceLook::Block:
                Polygon(out, s.polygon, s.height, s.color);
                // The sides reach down to height 0, so a shelf of this look is a closed box with
                // no gap beneath it. No underside is built.
                Sides(out, s.polygon, 0.0f, s.height, Scaled(s.color, 0.9f));
                break;
        }
    }
    // The marker, a hair above its surface so that it is never lost in the table top.
    const std::array<Vector3, 4> corners = room.MarkerCorners();
    platform::ARBackgroundPicture picture;
    picture.file = room.marker.picture;
    for (size_t i = 0; i < 4; ++i) picture.corners[i] = corners[i] + Vector3{0.0f, 0.001f, 0.0f};
    out.pictures.push_back(picture);
    out.version = 1;
    return out;
}

}  // namespace backends::arsim::detail
