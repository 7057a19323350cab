#pragma once

// One recognised picture (see platform/ar/AR.h): a component on its own scene object, a
// child of the session origin. The transform is the picture's pose: its centre, +y out of
// the picture, +z toward its top edge.

#include "platform/Component.h"
#include "platform/ar/ARTypes.h"

namespace platform {

class ARTrackedImage : public ComponentOf<ARTrackedImage> {
public:
    TrackableId trackableId = 0;                        // set by the tracked-image manager
    ARReferenceImage referenceImage;                    // the library entry it matched
    TrackingState trackingState = TrackingState::None;  // limited: out of view, last pose kept
    Vector2 size;                                       // metres, as the device measures it
    Pose sessionRelativePose;                           // the device's pose of it
};

}  // namespace platform
