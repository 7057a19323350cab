/*
 * Turns a screen point into hits on the tracked planes. Raycast builds a world ray from the
 * origin's camera, moves it into session space, where the plane poses are kept, and intersects it
 * with each plane. KindAt then classifies the point in plane space, and accepted hits are mapped
 * back to world space, measured and sorted.
 */
#include "platform/ar/ARRaycastManager.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/ar/ARPlaneManager.h"
#include "platform/ar/ARSessionOrigin.h"

namespace platform {

namespace {

// The most specific of the asked-for kinds that the plane-space point lies in, or none.
TrackableType KindAt(const ARPlane& plane, Vector2 point, TrackableType asked) {
    // The narrowest kind is tried first. With all kinds asked for, a point in a corner of the
    // rectangle but outside the polygon gives PlaneWithinBounds; with only PlaneWithinPolygon
    // asked for, it gives None.
    if (HasAny(asked, TrackableType::PlaneWithinPolygon) && plane.ContainsInPolygon(point)) {
        return TrackableType::PlaneWithinPolygon;
    }
    if (HasAny(asked, TrackableType::PlaneWithinBounds) && plane.ContainsInBounds(point)) {
        return TrackableType::PlaneWithinBounds;
    }
    if (HasAny(asked, TrackableType::PlaneWithinInfinity)) {
        return TrackableType::PlaneWithinInfinity;
    }
    return TrackableType::None;
}

}  // namespace

bool ARRaycastManager::Raycast(Vector2 screenPoint, std::vector<ARRaycastHit>& hits,
                               TrackableType trackableTypes) const {
    // Cleared before the early return, so a failed call leaves no hits from the last one.
    hits.clear();
    const ARSessionOrigin* origin = Object().GetComponent<ARSessionOrigin>();
    const ARPlaneManager* planes = Object().GetComponent<ARPlaneManager>();
    if (origin == nullptr || planes == nullptr || !origin->camera ||
        !HasAny(trackableTypes, TrackableType::Planes)) {
        return false;
    }
    const Ray worldRay = origin->camera->ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    const Vector3 eye = origin->camera->GetTransform().Position();  // the ray starts at the near plane
    const Transform& space = origin->GetTransform();
    // Converting the ray once avoids converting every plane to world space.
    const Ray sessionRay = Ray::Make(space.InverseTransformPoint(worldRay.origin),
                                     space.InverseTransformDirection(worldRay.direction));

    for (const ARPlane* plane : planes->Trackables()) {
        const Pose& pose = plane->sessionRelativePose;
        float enter = 0.0f;
        if (!Plane::FromNormalAndPoint(pose.Up(), pose.position).Raycast(sessionRay, enter)) continue;
        const Vector3 sessionPoint = sessionRay.GetPoint(enter);
        // Undoes the plane's pose: position first, then rotation. With an unrotated pose at (1, 0,
        // 2), a hit at (1.5, 0, 2.25) becomes (0.5, 0, 0.25) and is tested as (0.5, 0.25).
        const Vector3 local = Quaternion::Inverse(pose.rotation) * (sessionPoint - pose.position);
        const TrackableType kind = KindAt(*plane, Vector2{local.x, local.z}, trackableTypes);
        if (kind == TrackableType::None) continue;
        ARRaycastHit hit;
        hit.sessionRelativePose = {sessionPoint, pose.rotation};
        hit.pose = origin->SessionToWorld(hit.sessionRelativePose);
        hit.distance = (hit.pose.position - eye).Magnitude();
        hit.hitType = kind;
        hit.trackableId = plane->trackableId;
        hits.push_back(hit);
    }
    // Nearest first; equal distances by plane, so the order never depends on the sort.
    std::sort(hits.begin(), hits.end(), [](const ARRaycastHit& a, const ARRaycastHit& b) {
        // At equal distance, id 4 comes before id 7.
        return a.distance < b.distance || (a.distance == b.distance && a.trackableId < b.trackableId);
    });
    return !hits.empty();
}

}  // namespace platform
