/*
 * Tests and builds 2D point loops with a single tool: a cross product whose sign says which way
 * three points turn. The convexity and containment tests multiply that turn by the sign of the
 * loop's area, so either winding passes the same comparison. ContainsConvex does not check
 * convexity itself, so its answer only means something for a loop that IsConvex accepts.
 * ConvexHull drops duplicates and collinear points.
 */
#include "backends/arsim/detail/Polygon.h"

#include <algorithm>
#include <cmath>

namespace backends::arsim::detail {

namespace {

// Positive for a left turn at a, negative for a right turn, zero on a line: (0,0), (1,0), (1,1)
// gives 1.
float Cross(platform::Vector2 o, platform::Vector2 a, platform::Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

float SignedArea2(const std::vector<platform::Vector2>& polygon) {
    float area = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const platform::Vector2 a = polygon[i];
        const platform::Vector2 b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

bool IsConvex(const std::vector<platform::Vector2>& polygon) {
    if (polygon.size() < 3 || std::fabs(SignedArea2(polygon)) < 1e-6f) return false;
    const float sign = SignedArea2(polygon) > 0.0f ? 1.0f : -1.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const float turn =
            Cross(polygon[i], polygon[(i + 1) % polygon.size()], polygon[(i + 2) % polygon.size()]);
        // The small tolerance lets a straight run of corners pass despite rounding.
        if (turn * sign < -1e-6f) return false;
    }
    return true;
}

bool ContainsConvex(const std::vector<platform::Vector2>& polygon, platform::Vector2 point) {
    if (polygon.size() < 3) return false;
    const float sign = SignedArea2(polygon) > 0.0f ? 1.0f : -1.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        if (Cross(polygon[i], polygon[(i + 1) % polygon.size()], point) * sign < -1e-5f) return false;
    }
    return true;
}

std::vector<platform::Vector2> ConvexHull(std::vector<platform::Vector2> points) {
    // Andrew's monotone chain.
    std::sort(points.begin(), points.end(), [](platform::Vector2 a, platform::Vector2 b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // unique only removes neighbours, so it relies on the sort having put equal points side by
    // side.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<platform::Vector2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // `lower` is fixed before the way back starts, so popping can never eat into the finished
    // lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    // The way back ends on the starting point again, so the last entry is dropped. Points all on
    // one line leave just their two ends.
    hull.resize(k - 1);
    return hull;
}

}  // namespace backends::arsim::detail
