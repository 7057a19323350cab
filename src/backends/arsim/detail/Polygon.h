#pragma once
// Small polygon helpers on (x, z) points, shared by the room loader and the simulated world.

#include <vector>

#include "platform/math/Vector.h"

namespace backends::arsim::detail {

// Twice the signed area (positive when counter-clockwise seen with x right, z up).
float SignedArea2(const std::vector<platform::Vector2>& polygon);
// Convex with a non-zero area (either winding; collinear neighbours allowed).
bool IsConvex(const std::vector<platform::Vector2>& polygon);
// Inside or on an edge of a convex polygon.
bool ContainsConvex(const std::vector<platform::Vector2>& polygon, platform::Vector2 point);
// The convex hull, counter-clockwise, without collinear points (fewer than 3 when degenerate).
std::vector<platform::Vector2> ConvexHull(std::vector<platform::Vector2> points);

}  // namespace backends::arsim::detail
