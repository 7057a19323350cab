/*
 * Implements the containment, overlap, ray and view-volume tests. Planes built here store a unit
 * normal and the offset that makes Dot(normal, p) + distance zero on the plane, and the later
 * distance tests depend on that form. CalculateFrustumPlanes produces the inward-facing planes
 * that TestPlanesAABB checks boxes against.
 */
#include "platform/math/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

bool Rect::Contains(Vector2 point) const {
    // Ordering the edges first handles negative sizes: x = 10 with width -4 covers 6 up to but not
    // including 10.
    const float x0 = std::min(XMin(), XMax()), x1 = std::max(XMin(), XMax());
    const float y0 = std::min(YMin(), YMax()), y1 = std::max(YMin(), YMax());
    return point.x >= x0 && point.x < x1 && point.y >= y0 && point.y < y1;
}

bool Rect::Overlaps(const Rect& other) const {
    const float ax0 = std::min(XMin(), XMax()), ax1 = std::max(XMin(), XMax());
    const float ay0 = std::min(YMin(), YMax()), ay1 = std::max(YMin(), YMax());
    const float bx0 = std::min(other.XMin(), other.XMax()), bx1 = std::max(other.XMin(), other.XMax());
    const float by0 = std::min(other.YMin(), other.YMax()), by1 = std::max(other.YMin(), other.YMax());
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return bx1 > ax0 && bx0 < ax1 && by1 > ay0 && by0 < ay1;
}

Plane Plane::FromNormalAndPoint(Vector3 normal, Vector3 point) {
    const Vector3 n = normal.Normalized();
    return {n, -Vector3::Dot(n, point)};
}

Plane Plane::FromPoints(Vector3 a, Vector3 b, Vector3 c) {
    // The order of the points sets the facing: swapping b and c turns the normal round.
    return FromNormalAndPoint(Vector3::Cross(b - a, c - a), a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    // For the plane y = 0 facing up and a ray from height 5 straight down, -5 / -1 gives 5. The
    // result counts in lengths of direction, so it is a true distance for unit directions.
    enter = toPlane / along;
    return enter > 0.0f;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray's parameter interval inside each pair of faces must overlap.
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    // Starting at 0 cuts off the part behind the origin and yields distance 0 when the origin is
    // inside.
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray parallel to these faces never crosses them, so it can hit only if its origin lies
        // between them; this also avoids dividing by zero.
        if (std::fabs(direction) < 1e-12f) {
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        // A negative direction meets the high face first, so the two are put in entry and exit
        // order.
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection) {
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality is one plane
    // made of row 3 plus or minus row 0, 1 or 2.
    const Vector4 rows[4] = {worldToProjection.GetRow(0), worldToProjection.GetRow(1),
                             worldToProjection.GetRow(2), worldToProjection.GetRow(3)};
    const Vector4 raw[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                            rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        const float length = raw[i].XYZ().Magnitude();
        // Scaling normal and offset together keeps the same plane and makes GetDistanceToPoint a
        // real distance. A zero normal gives an all-zero plane, which rejects nothing.
        const float scale = length > 0.0f ? 1.0f / length : 0.0f;
        planes[i] = Plane{raw[i].XYZ() * scale, raw[i].w * scale};
    }
    return planes;
}

bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // Distance of the box corner furthest along the normal.
        const float reach = std::fabs(plane.normal.x) * bounds.extents.x +
                            std::fabs(plane.normal.y) * bounds.extents.y +
                            std::fabs(plane.normal.z) * bounds.extents.z;
        // With the centre at -3 and a reach of 2, the nearest corner is still at -1, so the box is
        // wholly outside. Each plane is tested alone, so a box near a corner of the volume can
        // pass without touching it.
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace platform
