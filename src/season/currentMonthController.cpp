/*
 * Turns the bar's fill into the marker's anchors every frame, through two component references
 * looked up once before the first frame. A failed lookup throws there, so the frame code uses both
 * unchecked.
 */
#include "season/currentMonthController.h"

#include "platform/Errors.h"

void currentMonthController::OnBeforeFirstFrame() {
    image_ = Object().GetComponent<platform::UiImage>();
    marker_ = elementToPlace->GetComponent<platform::RectTransform>();
    if (!image_ || !marker_) {
        throw platform::MissingObjectError(
            "currentMonthController on '" + Object().Path() +
            "' needs an image on its object and a rect transform on the marker");
    }
}

void currentMonthController::OnFrame() {
    fillAmount = image_->FillAmount();
    platform::RectTransform& marker = *marker_;
    // Both anchors get the same x, so the marker keeps its width; each keeps its own y.
    marker.SetAnchorMin({fillAmount, marker.AnchorMin().y});
    marker.SetAnchorMax({fillAmount, marker.AnchorMax().y});
    // Clears the shift of an earlier frame, so the marker returns to its anchor once the fill
    // drops back. At 0.85 the in-house layout stays at 0 and the other goes to -280.
    marker.SetAnchoredPosition({0.0f, 0.0f});
    if (isInhouse) {
        if (fillAmount > 0.9f) {
            marker.SetAnchoredPosition({-200.0f, 0.0f});
        }
    } else if (fillAmount > 0.8f) {
        marker.SetAnchoredPosition({-280.0f, 0.0f});
    }
}
