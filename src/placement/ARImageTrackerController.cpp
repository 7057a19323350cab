/*
 * Places the plant and its surroundings at a tracked image's pose and keeps the weather over the
 * plant between reports. The change event is subscribed to from OnBecameActive to
 * OnBecameInactive, through the service that OnCreated looks up. Each updated image passes through
 * PlaceOnMarker; OnFrame works from the plant's position rather than the marker's, so the weather
 * needs no further reports.
 */
#include "placement/ARImageTrackerController.h"

#include "placement/PlaceOnPlane.h"
#include "placement/PlantHeight.h"
#include "platform/Console.h"
#include "platform/Transform.h"
#include "platform/ar/ARTrackedImage.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/PanelProtocol.h"
#include "shell/TutorialStartController.h"

namespace {

void ActivateIfInactive(platform::SceneObject& object) {
    if (!object.ActiveSelf()) object.SetActive(true);
}

// Alpha is raised before activation, so the object is already opaque when it becomes active.
// Activating alone is not enough for an object whose canvas group was left at alpha 0.
void ShowOpaque(platform::SceneObject& object) {
    panel::CanvasGroupOf(object).SetAlpha(1.0f);
    object.SetActive(true);
}

}  // namespace

void ARImageTrackerController::OnCreated() {
    m_TrackedImageManager = Object().GetComponent<platform::ARTrackedImageManager>();
    Rain->SetActive(false);
    Clouds->SetActive(false);
    Ground->SetActive(false);
}

void ARImageTrackerController::OnBecameActive() {
    subscription_ = m_TrackedImageManager->trackedImagesChanged.Subscribe(
        this,
        [this](const platform::ARTrackedImagesChangedEventArgs& args) { OnTrackedImagesChanged(args); });
    platform::Console::Log("Image tracking is enabled now!");
}

void ARImageTrackerController::OnBecameInactive() {
    if (m_TrackedImageManager) m_TrackedImageManager->trackedImagesChanged.Unsubscribe(subscription_);
    subscription_ = 0;
    platform::Console::Log("Image tracking is disabled now!");
}

void ARImageTrackerController::OnTrackedImagesChanged(
    const platform::ARTrackedImagesChangedEventArgs& eventArgs) {
    // Only images reported again move anything; the one seen first this frame waits a frame.
    for (const platform::ARTrackedImage* image : eventArgs.updated) {
        // With several updated images in one event, each is placed in turn and the last one
        // decides where everything stands.
        PlaceOnMarker(image->Object());
    }
}

void ARImageTrackerController::PlaceOnMarker(const platform::SceneObject& marker) {
    const platform::Vector3 P = marker.GetTransform().Position();
    const platform::Quaternion R = marker.GetTransform().Rotation();
    platform::Console::Log("Imagestate changed!");

    ActivateIfInactive(*tree);
    ActivateIfInactive(*Rain);
    platform::Console::Log("objects set active");

    // Stops PlaceOnPlane from moving the plant while a marker drives it. Set again on every
    // report, so moving that is re-enabled elsewhere lasts only until the next update.
    placement::Require<PlaceOnPlane>(Object(), "PlaceOnPlane").movingEnabled = false;

    tree->GetTransform().SetPosition(P);
    tree->GetTransform().SetRotation(R);
    platform::Console::Log("Tree placed ");

    Rain->GetTransform().SetPosition(P);
    // Clouds are moved only if already active; unlike the rain, they are never activated here.
    if (Clouds->ActiveSelf()) Clouds->GetTransform().SetPosition(P);
    platform::Console::Log("Weather placed");

    ActivateIfInactive(*Ground);
    platform::Console::Log("Ground set active");

    const bool wasShown =
        placement::Require<TutorialStartController>(*tutorialStart, "TutorialStartController").wasShown;
    platform::Console::Log(std::string("tutorial start shown: ") + (wasShown ? "True" : "False"));
    // Reports keep coming while the marker is tracked, so the tutorial is activated only if it is
    // neither marked as shown nor already open.
    if (!wasShown && !tutorialStart->ActiveSelf()) tutorialStart->SetActive(true);

    Ground->GetTransform().SetPosition(P);
    platform::Console::Log("Ground positioned");
    ParticleForceField->GetTransform().SetPosition(P);
    platform::Console::Log("force placed");

    ShowOpaque(*timeline);
    ShowOpaque(*growButton);
    panel::Hide(*ScanMarker);
}

void ARImageTrackerController::OnFrame() {
    if (placement::Plant() == nullptr) return;
    const platform::Vector3 p = placement::Plant()->GetTransform().Position();
    const float g = placement::TrunkHeight();
    // With the plant at y = -0.5 and a trunk height of 1.2, the weather hangs at y = 1.4.
    const platform::Vector3 above{p.x, p.y + g + 0.7f, p.z};
    Rain->GetTransform().SetPosition(above);
    if (Clouds->ActiveSelf()) Clouds->GetTransform().SetPosition(above);
}
