/*
 * Keeps one scene object per plane that the provider reports. SyncFrame first prunes planes that
 * were destroyed or are no longer reported, then updates known planes and creates new ones, and
 * finally raises one event with the three lists. planes_ and handles_ run in parallel, index by
 * index, and pruning has to come first because the later lookups read through the stored pointers.
 */
#include "platform/ar/ARPlaneManager.h"

#include <algorithm>
#include <string>

#include "platform/Handle.h"
#include "platform/Scene.h"
#include "platform/ar/ARSessionOrigin.h"
#include "platform/ar/detail/ARFrame.h"

namespace platform {

namespace {

const ARPlaneReport* FindReport(const std::vector<ARPlaneReport>& reports, TrackableId id) {
    for (const ARPlaneReport& report : reports) {
        if (report.id == id) return &report;
    }
    return nullptr;
}

bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

// Copies the report into the plane; true when anything changed.
bool Apply(const ARPlaneReport& report, ARPlane& plane) {
    // Compare before the assignments below; afterwards every field would equal the report and no
    // change would be seen.
    const bool changed = !SamePose(plane.sessionRelativePose, report.pose) ||
                         plane.boundary != report.boundary || plane.trackingState != report.trackingState;
    plane.sessionRelativePose = report.pose;
    plane.boundary = report.boundary;
    plane.trackingState = report.trackingState;
    plane.GetTransform().SetLocalPosition(report.pose.position);
    plane.GetTransform().SetLocalRotation(report.pose.rotation);
    return changed;
}

}  // namespace

// Only the prefab is carried over: the copy starts with no planes, no handles and none of the
// original's event subscribers.
ARPlaneManager::ARPlaneManager(const ARPlaneManager& other)
    : ComponentOf(other), planePrefab(other.planePrefab) {}

ARPlaneManager::~ARPlaneManager() { detail::UnregisterAR(this); }

ARPlane* ARPlaneManager::GetPlane(TrackableId id) const {
    for (ARPlane* plane : planes_) {
        if (plane->trackableId == id) return plane;
    }
    return nullptr;
}

void ARPlaneManager::OnCreated() { detail::RegisterAR(this); }

void ARPlaneManager::OnBecameActive() {
    if (ARProvider* provider = CurrentARProvider()) provider->SetPlaneDetection(true);
}

void ARPlaneManager::OnBecameInactive() {
    if (ARProvider* provider = CurrentARProvider()) provider->SetPlaneDetection(false);
}

void ARPlaneManager::OnDestroyed() { detail::UnregisterAR(this); }

void ARPlaneManager::SyncFrame() {
    const ARProvider* provider = CurrentARProvider();
    if (provider == nullptr) return;
    const std::vector<ARPlaneReport>& reports = provider->Planes();
    changes_.added.clear();
    changes_.updated.clear();
    changes_.removed.clear();

    // Planes the game destroyed itself are forgotten; planes no longer reported are removed.
    for (size_t i = 0; i < planes_.size();) {
        // The handle is resolved first because planes_[i] may point to a destroyed component; the
        // short-circuit keeps the pointer from being read in that case.
        const bool gone = detail::ResolveHandle(handles_[i], detail::SlotKind::Component) == nullptr ||
                          planes_[i]->Object().IsDestroyRequested();
        const bool lost = !gone && FindReport(reports, planes_[i]->trackableId) == nullptr;
        if (lost) {
            changes_.removed.push_back(planes_[i]);
            platform::Destroy(&planes_[i]->Object());
        }
        if (gone || lost) {
            // Both vectors drop the same index to stay in step. The next entry slides into slot i,
            // so i advances only when nothing was erased.
            planes_.erase(planes_.begin() + static_cast<std::ptrdiff_t>(i));
            handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }

    const ARSessionOrigin* origin = Object().GetComponent<ARSessionOrigin>();
    Transform* parent = origin ? &Object().GetTransform() : nullptr;
    for (const ARPlaneReport& report : reports) {
        // A plane the game destroyed was pruned above, so if the device still reports its id it
        // isn't found here and gets a new object, listed as added.
        if (ARPlane* plane = GetPlane(report.id)) {
            if (Apply(report, *plane)) changes_.updated.push_back(plane);
            continue;
        }
        SceneObject* object = planePrefab
                                  ? platform::Instantiate(*planePrefab, parent)
                                  : platform::CreateObject("ARPlane " + std::to_string(report.id), parent);
        ARPlane* plane = object->AddComponent<ARPlane>();
        plane->trackableId = report.id;
        // The result is ignored because a new plane goes into the added list whatever Apply finds.
        Apply(report, *plane);
        planes_.push_back(plane);
        handles_.push_back(plane->GetHandle());
        changes_.added.push_back(plane);
    }

    // Raised last, so a handler that calls GetPlane or Trackables sees lists that already match
    // this frame's reports.
    if (!changes_.added.empty() || !changes_.updated.empty() || !changes_.removed.empty()) {
        planesChanged.Raise(changes_);
    }
}

}  // namespace platform
