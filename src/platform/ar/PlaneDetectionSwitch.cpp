/*
 * Flips plane detection on demand and brings the visibility of the tracked planes and the label
 * text into line with it. The manager is looked up on the switch's own scene object at each call,
 * so no pointer to it is kept between calls.
 */
#include "platform/ar/PlaneDetectionSwitch.h"

#include "platform/Errors.h"
#include "platform/Operations.h"
#include "platform/SceneObject.h"
#include "platform/ar/ARPlaneManager.h"

namespace platform {

namespace {

// Throws before either caller has changed anything, so a missing manager leaves planes and label
// as they were.
ARPlaneManager& PlaneManagerOf(const PlaneDetectionSwitch& self) {
    ARPlaneManager* manager = self.Object().GetComponent<ARPlaneManager>();
    if (manager == nullptr) {
        throw MissingObjectError("PlaneDetectionSwitch on " + self.Object().Path() +
                                 " needs an ARPlaneManager on the same scene object");
    }
    return *manager;
}

}  // namespace

void PlaneDetectionSwitch::RegisterOperations() {
    RegisterOperation<PlaneDetectionSwitch>("TogglePlaneDetection",
                                            &PlaneDetectionSwitch::TogglePlaneDetection);
    RegisterOperation<PlaneDetectionSwitch>("SetPlanesVisible", &PlaneDetectionSwitch::SetPlanesVisible);
}

void PlaneDetectionSwitch::SetPlanesVisible(bool visible) {
    for (ARPlane* plane : PlaneManagerOf(*this).Trackables()) {
        plane->Object().SetActive(visible);
    }
}

void PlaneDetectionSwitch::TogglePlaneDetection() {
    ARPlaneManager& manager = PlaneManagerOf(*this);
    manager.SetEnabled(!manager.Enabled());
    // Read back after the set, so planes and label follow the state the manager reports.
    const bool detecting = manager.Enabled();
    SetPlanesVisible(detecting);
    labelText_ = detecting ? kTextDetectionOn : kTextDetectionOff;
    if (setLabelText) setLabelText(labelText_);
}

}  // namespace platform
