#pragma once
// Small geometric value types: screen rectangles, planes, poses, axis-aligned boxes, rays,
// and the six planes of a camera's view volume.

#include <array>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace platform {

// Axis-aligned rectangle: (x, y) is its minimum corner (bottom-left on screen, in pixels).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    // Minimum edges inclusive, maximum edges exclusive. Negative sizes are allowed.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

struct Ray {
    Vector3 origin;
    Vector3 direction;  // used as stored; unit length when made by Make

    // Ray with its direction normalised.
    static Ray Make(Vector3 origin, Vector3 direction) { return {origin, direction.Normalized()}; }
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    // Plane through point facing along normal (normalised here).
    static Plane FromNormalAndPoint(Vector3 normal, Vector3 point);
    // Plane through three points, facing along Cross(b - a, c - a).
    static Plane FromPoints(Vector3 a, Vector3 b, Vector3 c);
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    // True on the side the normal points to.
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    constexpr Plane Flipped() const { return {-normal, -distance}; }
    // Distance along the ray to the plane in enter; false if the ray is parallel or the hit
    // lies behind the origin (enter is then the signed distance, or 0 when parallel).
    bool Raycast(const Ray& ray, float& enter) const;
};

// Position and rotation, as a tracked AR plane or a raycast hit reports them.
struct Pose {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();

    static constexpr Pose Identity() { return {Vector3{}, Quaternion::Identity()}; }
    Vector3 Forward() const { return rotation * Vector3::Forward(); }
    Vector3 Up() const { return rotation * Vector3::Up(); }
    Vector3 Right() const { return rotation * Vector3::Right(); }
    // This pose seen from a parent pose: parent.rotation * rotation, parent applied to position.
    Pose GetTransformedBy(const Pose& parent) const {
        return {parent.position + parent.rotation * position, parent.rotation * rotation};
    }
};

// Axis-aligned box by its centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size along each axis, never negative

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    static constexpr Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }
    // Grows the box to include the point or the other box.
    constexpr void Encapsulate(Vector3 point) {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    constexpr void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
    // Grows the size by amount along every axis (the extents by half of it).
    constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    // Faces included.
    constexpr bool Contains(Vector3 point) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 lo = Min(), hi = Max(), olo = other.Min(), ohi = other.Max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }
    // The point of the box nearest to point (point itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 point) const {
        return Vector3::Max(Min(), Vector3::Min(Max(), point));
    }
    constexpr float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }
    // Distance along the ray to the box's surface (0 when the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

// The six planes of the view volume of projection * worldToCamera, normals facing inward,
// in the order left, right, bottom, top, near, far.
std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
// True when the box is at least partly inside (or touching) all six planes.
bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

}  // namespace platform
