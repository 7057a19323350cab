/*
 * Converts poses and points between session and world space, using the transform of the object it
 * sits on.
 */
#include "platform/ar/ARSessionOrigin.h"

#include "platform/Transform.h"

namespace platform {

Pose ARSessionOrigin::SessionToWorld(const Pose& sessionPose) const {
    const Transform& origin = GetTransform();
    return {origin.TransformPoint(sessionPose.position), origin.Rotation() * sessionPose.rotation};
}

Pose ARSessionOrigin::WorldToSession(const Pose& worldPose) const {
    const Transform& origin = GetTransform();
    // The inverse stands on the left to cancel the product in SessionToWorld: inverse(R) * (R * r)
    // gives r back.
    return {origin.InverseTransformPoint(worldPose.position),
            Quaternion::Inverse(origin.Rotation()) * worldPose.rotation};
}

Vector3 ARSessionOrigin::SessionToWorldPoint(Vector3 sessionPoint) const {
    return GetTransform().TransformPoint(sessionPoint);
}

}  // namespace platform
