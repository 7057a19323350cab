/*
 * Shows itself on activation and leaves hiding to whoever clears "show"; wasShown is set before
 * the Show call, so it holds even if a missing animator makes that call fail.
 */
#include "shell/TutorialStartController.h"

#include "shell/PanelProtocol.h"

void TutorialStartController::OnBecameActive() {
    wasShown = true;
    panel::Show(Object());
}

void TutorialStartController::OnHideAnimationDone() { panel::FinishHide(Object()); }

void TutorialStartController::RegisterOperations() {
    platform::RegisterOperation<TutorialStartController>("OnHideAnimationDone",
                                                         &TutorialStartController::OnHideAnimationDone);
}
