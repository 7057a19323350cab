/*
 * Switches the scene from plane placement to marker tracking when the panel becomes active, and
 * partly back through onPlaceObjectButton, which reverses just the two AR managers. Closing takes
 * two steps: panel::Hide starts it, and OnHideAnimationDone completes it through
 * panel::FinishHide.
 */
#include "placement/ScanMarkerController.h"

#include <string>

#include "platform/Console.h"
#include "platform/Operations.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/PanelProtocol.h"

namespace {

void HideAndDeactivate(platform::SceneObject& object) {
    // Alpha stays at 0 after the object is reactivated, so whoever shows it again must raise it,
    // as UIManager does for the grow button.
    panel::CanvasGroupOf(object).SetAlpha(0.0f);
    object.SetActive(false);
}

}  // namespace

void ScanMarkerController::OnBecameActive() {
    if (!isInhouse && !placeObjectButton->ActiveSelf()) placeObjectButton->SetActive(true);
    if (growButton) HideAndDeactivate(*growButton);
    if (timeline) HideAndDeactivate(*timeline);
    panel::Show(Object());

    if (!trackedImageManager->Enabled()) {
        trackedImageManager->SetEnabled(true);
        platform::Console::Log(std::string("Image tracking is enabled: ") +
                               (trackedImageManager->Enabled() ? "True" : "False"));
    }
    // Planes are hidden only together with switching detection off; if it was already off, their
    // visibility is left as it is.
    if (planeManager->Enabled()) {
        planeManager->SetEnabled(false);
        planeDetectionController->SetPlanesVisible(false);
    }

    MoveDevice->SetActive(false);
    // Disabling the placement stops its per-frame preview, which would otherwise reactivate the
    // indicator hidden on the next line at the next hit. Its placed flag is not changed.
    placeOnPlane->SetEnabled(false);
    placeIndicator->SetActive(false);
}

void ScanMarkerController::OnBecameInactive() {
    if (placeObjectButton && placeObjectButton->ActiveSelf()) placeObjectButton->SetActive(false);
}

void ScanMarkerController::hide() { panel::Hide(Object()); }

void ScanMarkerController::onPlaceObjectButton() {
    panel::Hide(Object());
    // Both managers are tested first, so pressing the button again changes neither.
    if (!planeManager->Enabled()) planeManager->SetEnabled(true);
    if (trackedImageManager->Enabled()) trackedImageManager->SetEnabled(false);
    // The plane placement stays disabled and the move-device hint closed: what else the return
    // button does (enabling the placement again) is the scene's binding.
}

void ScanMarkerController::OnHideAnimationDone() { panel::FinishHide(Object()); }

void ScanMarkerController::RegisterOperations() {
    using C = ScanMarkerController;
    platform::RegisterOperation<C>("hide", &C::hide);
    platform::RegisterOperation<C>("onPlaceObjectButton", &C::onPlaceObjectButton);
    platform::RegisterOperation<C>("OnHideAnimationDone", &C::OnHideAnimationDone);
}
