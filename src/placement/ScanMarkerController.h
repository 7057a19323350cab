#pragma once

// The scan-marker panel: while it is open the game looks for the printed marker instead of
// planes. Opening it switches image tracking on and plane detection off (planes hidden), stops
// the plane placement and hides its hint and indicator; at home a return button is offered
// (onPlaceObjectButton), in the in-house variant not.
//
// The return button closes the panel and switches plane detection back on and image tracking
// off. It leaves the plane placement disabled and the move-device hint closed: the scene binds
// the rest of the way back to the same button.

#include "placement/PlaceOnPlane.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ar/ARPlaneManager.h"
#include "platform/ar/ARTrackedImageManager.h"
#include "platform/ar/PlaneDetectionSwitch.h"

class ScanMarkerController : public platform::ComponentOf<ScanMarkerController> {
public:
    void OnBecameActive() override;
    // Hides the return button.
    void OnBecameInactive() override;
    // Closes the panel.
    void hide();
    // Closes the panel and goes back to plane placement.
    void onPlaceObjectButton();
    // The hide clip's last event: alpha 0, deactivated.
    void OnHideAnimationDone();

    static void RegisterOperations();

    platform::Ref<platform::ARTrackedImageManager> trackedImageManager{"trackedImageManager"};
    platform::Ref<platform::ARPlaneManager> planeManager{"planeManager"};
    platform::Ref<platform::PlaneDetectionSwitch> planeDetectionController{"planeDetectionController"};
    platform::Ref<PlaceOnPlane> placeOnPlane{"placeOnPlane"};
    platform::Ref<platform::SceneObject> MoveDevice{"MoveDevice"};
    platform::Ref<platform::SceneObject> timeline{"timeline"};      // optional; has a canvas group
    platform::Ref<platform::SceneObject> growButton{"growButton"};  // optional; has a canvas group
    platform::Ref<platform::SceneObject> placeIndicator{"placeIndicator"};
    platform::Ref<platform::SceneObject> placeObjectButton{"placeObjectButton"};
    bool isInhouse = false;  // scene; no return button
};
