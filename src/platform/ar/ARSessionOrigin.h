#pragma once

// The session origin (see platform/ar/AR.h): its transform places the device's session space
// in the world; its camera is the phone's.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/math/Geometry.h"

namespace platform {

class ARSessionOrigin : public ComponentOf<ARSessionOrigin> {
public:
    Ref<Camera> camera{"camera"};  // the AR camera, a child of this object; set by the scene

    // Session space <-> world space, through this object's transform.
    Pose SessionToWorld(const Pose& sessionPose) const;
    Pose WorldToSession(const Pose& worldPose) const;
    Vector3 SessionToWorldPoint(Vector3 sessionPoint) const;
};

}  // namespace platform
