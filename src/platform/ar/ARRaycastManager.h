#pragma once

// Raycasts from a screen point into the detected planes (see platform/ar/AR.h). Uses the
// session origin's camera and the plane manager on the same object.
//
// One hit per plane at most, of the most specific kind asked for that the point lies in
// (within the polygon, else within the bounds, else on the infinite plane). Hits are ordered
// nearest first. Planes seen from below are hit too (the device would not tell).

#include <vector>

#include "platform/Component.h"
#include "platform/ar/ARTypes.h"
#include "platform/math/Vector.h"

namespace platform {

class ARRaycastManager : public ComponentOf<ARRaycastManager> {
public:
    // Screen point in pixels, origin at the bottom-left. Clears `hits`, fills it nearest first;
    // true when there is at least one. Reusing one list allocates nothing once it has grown.
    bool Raycast(Vector2 screenPoint, std::vector<ARRaycastHit>& hits,
                 TrackableType trackableTypes = TrackableType::All) const;
};

}  // namespace platform
