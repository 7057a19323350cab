#pragma once

// One detected plane (see platform/ar/AR.h): a component on the plane's own scene object, a
// child of the session origin. Its transform is the plane's pose (local = session space);
// the boundary lies in the plane's x-z plane around the object's position. The object's
// active flag is its visual: hidden planes are still tracked and still raycastable.

#include <vector>

#include "platform/Component.h"
#include "platform/ar/ARTypes.h"
#include "platform/math/Geometry.h"

namespace platform {

class ARPlane : public ComponentOf<ARPlane> {
public:
    TrackableId trackableId = 0;                        // set by the plane manager
    TrackingState trackingState = TrackingState::None;  // likewise
    std::vector<Vector2> boundary;                      // plane space (x, z), convex, >= 3 points
    Pose sessionRelativePose;                           // the device's pose of the plane

    // Half the size of the boundary's bounding rectangle (plane space x, z), and its centre.
    Vector2 Extents() const;
    Vector2 BoundsCenter() const;
    // Plane space point (x, z) inside the polygon / its bounding rectangle (edges included).
    bool ContainsInPolygon(Vector2 planePoint) const;
    bool ContainsInBounds(Vector2 planePoint) const;
    // The plane's normal in world space.
    Vector3 Normal() const;
    // The boundary's points in world space (for drawing).
    std::vector<Vector3> WorldBoundary() const;
};

}  // namespace platform
