/*
 * Opens the language panel with plant moving switched off and hands over to the next panel on
 * closing. Both closing operations go through Close and differ only in the object they open.
 */
#include "placement/LanguageSelectorController.h"

#include "platform/Operations.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/PanelProtocol.h"

namespace {

// Alpha 0 outlasts the deactivation, so activating the object later does not show it until its
// alpha is raised too.
void HideAndDeactivate(platform::SceneObject& object) {
    panel::CanvasGroupOf(object).SetAlpha(0.0f);
    object.SetActive(false);
}

}  // namespace

void LanguageSelectorController::OnBecameActive() {
    if (!visibleOnStart) panel::Show(Object());
    if (growButton) HideAndDeactivate(*growButton);
    if (timeline) HideAndDeactivate(*timeline);
    if (placeOnPlane) placeOnPlane->movingEnabled = false;
}

void LanguageSelectorController::hide(bool isStartGame) { Close(isStartGame, MoveDevice); }

void LanguageSelectorController::hideAndStartInhouse(bool isStartGame) { Close(isStartGame, ScanMarker); }

void LanguageSelectorController::Close(bool isStartGame, platform::Ref<platform::SceneObject>& next) {
    panel::Hide(Object());
    if (!isStartGame) return;
    // The grow button becomes opaque but stays inactive until the plant is placed.
    if (growButton) panel::CanvasGroupOf(*growButton).SetAlpha(1.0f);
    // The next panel opens at once, without waiting for OnHideAnimationDone.
    next->SetActive(true);
}

void LanguageSelectorController::OnHideAnimationDone() {
    panel::FinishHide(Object());
    // Moving is allowed again here rather than in Close, so it stays off while the panel is still
    // animating out.
    if (placeOnPlane) placeOnPlane->movingEnabled = true;
}

void LanguageSelectorController::RegisterOperations() {
    using C = LanguageSelectorController;
    platform::RegisterOperation<C>("hide", &C::hide);
    platform::RegisterOperation<C>("hideAndStartInhouse", &C::hideAndStartInhouse);
    platform::RegisterOperation<C>("OnHideAnimationDone", &C::OnHideAnimationDone);
}
