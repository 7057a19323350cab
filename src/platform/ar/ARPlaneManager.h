#pragma once

// Plane detection (see platform/ar/AR.h). Enabled: the device looks for planes and this keeps
// one scene object with an ARPlane per tracked plane, as a child of the session origin on the
// same object. Disabled: detection is off; the planes found so far stay as they were.

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/ar/ARPlane.h"

namespace platform {

struct ARPlanesChangedEventArgs {
    std::vector<ARPlane*> added;
    std::vector<ARPlane*> updated;
    std::vector<ARPlane*> removed;  // destroyed at the end of the frame
};

class ARPlaneManager : public ComponentOf<ARPlaneManager> {
public:
    ARPlaneManager() = default;
    // Trackables belong to the device's session, not to copies of this component.
    ARPlaneManager(const ARPlaneManager& other);
    ~ARPlaneManager() override;

    // Optional: cloned for each new plane (a visual of the game's own); the ARPlane is added
    // to the clone. Without it a plane object is an empty object named "ARPlane <id>".
    Ref<SceneObject> planePrefab{"planePrefab"};

    // Raised in the AR frame when a plane was added, updated or removed.
    Event<const ARPlanesChangedEventArgs&> planesChanged;

    // The tracked planes, in the order they were found.
    const std::vector<ARPlane*>& Trackables() const { return planes_; }
    ARPlane* GetPlane(TrackableId id) const;

    void OnCreated() override;
    void OnBecameActive() override;
    void OnBecameInactive() override;
    void OnDestroyed() override;

    // Called by the AR frame (not by game code).
    void SyncFrame();

private:
    std::vector<ARPlane*> planes_;      // owned by the scene; children of the origin
    std::vector<Handle> handles_;       // planes_[i]'s handle, to notice one destroyed by others
    ARPlanesChangedEventArgs changes_;  // reused every frame
};

}  // namespace platform
