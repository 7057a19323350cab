/*
 * Advances the onboarding hints on two events: camera frames and placement. The move-device and
 * tap-to-place flags start as true/false, become false/true when a plane is tracked, and
 * false/false on placement. Both subscriptions last from activation to deactivation, while the
 * flags survive a deactivation.
 */
#include "placement/UIManager.h"

#include "placement/PlaceOnPlane.h"
#include "placement/PlantHeight.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/PanelProtocol.h"
#include "shell/TutorialStartController.h"

void UIManager::OnBecameActive() {
    if (cameraManager) {
        frameSubscription_ = cameraManager->frameReceived.Subscribe(
            this, [this](const platform::ARCameraFrameEventArgs& args) { FrameChanged(args); });
    }
    placedSubscription_ = PlaceOnPlane::onPlacedObject.Subscribe(this, [this] { PlacedObject(); });
}

void UIManager::OnBecameInactive() {
    if (cameraManager) cameraManager->frameReceived.Unsubscribe(frameSubscription_);
    PlaceOnPlane::onPlacedObject.Unsubscribe(placedSubscription_);
    frameSubscription_ = placedSubscription_ = 0;
}

bool UIManager::PlanesFound() const {
    if (!planeManager) return false;
    return !planeManager->Trackables().empty();
}

void UIManager::FrameChanged(const platform::ARCameraFrameEventArgs&) {
    // Once the move-device flag is cleared below, later frames leave here, so the animation
    // triggers fire a single time.
    if (!PlanesFound() || !m_ShowingMoveDevice) return;
    if (moveDeviceAnimation) moveDeviceAnimation->SetTrigger(k_FadeOffAnim);
    moveDeviceText->SetActive(false);
    if (tapToPlaceAnimation) tapToPlaceAnimation->SetTrigger(k_FadeOnAnim);
    tapToPlaceText->SetActive(true);
    m_ShowingTapToPlace = true;
    m_ShowingMoveDevice = false;
}

void UIManager::PlacedObject() {
    if (m_ShowingTapToPlace) {
        if (tapToPlaceAnimation) tapToPlaceAnimation->SetTrigger(k_FadeOffAnim);
        tapToPlace->SetActive(false);
        if (scan_marker_btn->ActiveSelf()) scan_marker_btn->SetActive(false);
        m_ShowingTapToPlace = false;
    }
    // The flag is set only when this code opens the timeline. If it was already active through
    // something else, one later opening remains available.
    if (!Timeline->ActiveSelf() && !isTimelineEnabled) {
        Timeline->SetActive(true);
        isTimelineEnabled = true;
    }
    // There is no once-flag here, so a grow button hidden after placement returns on the next
    // event. Alpha is reset with it because the scan-marker panel leaves it at 0.
    if (!GrowButton->ActiveSelf()) {
        GrowButton->SetActive(true);
        panel::CanvasGroupOf(*GrowButton).SetAlpha(1.0f);
    }
    // Require throws if the component is absent. Once wasShown is true, a closed tutorial is not
    // reopened by the repeated events.
    const bool wasShown =
        placement::Require<TutorialStartController>(*tutorialStart, "TutorialStartController").wasShown;
    if (!wasShown && !tutorialStart->ActiveSelf()) tutorialStart->SetActive(true);
}
