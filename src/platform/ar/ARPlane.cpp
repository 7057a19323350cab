/*
 * Answers geometric questions about one plane from its boundary polygon. Boundary points are pairs
 * in plane space, so the y of a Vector2 here is the plane's z. The rectangle queries share one
 * min/max pass, the polygon test walks the edges, and the world-space queries go through the
 * object's transform.
 */
#include "platform/ar/ARPlane.h"

#include <algorithm>

#include "platform/Transform.h"

namespace platform {

namespace {

void BoundaryMinMax(const std::vector<Vector2>& boundary, Vector2& lo, Vector2& hi) {
    // An empty boundary gives two equal corners, so Extents comes out as zero.
    lo = hi = boundary.empty() ? Vector2{} : boundary.front();
    for (const Vector2& p : boundary) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}

}  // namespace

Vector2 ARPlane::Extents() const {
    Vector2 lo, hi;
    BoundaryMinMax(boundary, lo, hi);
    // Corners (-1, 0) and (3, 2) give extents (2, 1); BoundsCenter gives (1, 1) for them.
    return {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f};
}

Vector2 ARPlane::BoundsCenter() const {
    Vector2 lo, hi;
    BoundaryMinMax(boundary, lo, hi);
    return {(hi.x + lo.x) * 0.5f, (hi.y + lo.y) * 0.5f};
}

bool ARPlane::ContainsInBounds(Vector2 p) const {
    if (boundary.size() < 3) return false;
    Vector2 lo, hi;
    BoundaryMinMax(boundary, lo, hi);
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

bool ARPlane::ContainsInPolygon(Vector2 p) const {
    // Convex: inside when the point is on the same side of every edge (either winding).
    if (boundary.size() < 3) return false;
    bool anyPositive = false;
    bool anyNegative = false;
    for (size_t i = 0; i < boundary.size(); ++i) {
        const Vector2 a = boundary[i];
        const Vector2 b = boundary[(i + 1) % boundary.size()];
        // The sign tells the side: a (0, 0), b (2, 0), p (1, 1) gives 2. Zero sets neither flag.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPositive = anyPositive || cross > 0.0f;
        anyNegative = anyNegative || cross < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

Vector3 ARPlane::Normal() const { return GetTransform().Up(); }

std::vector<Vector3> ARPlane::WorldBoundary() const {
    std::vector<Vector3> points;
    points.reserve(boundary.size());
    for (const Vector2& p : boundary) {
        points.push_back(GetTransform().TransformPoint(Vector3{p.x, 0.0f, p.y}));
    }
    return points;
}

}  // namespace platform
