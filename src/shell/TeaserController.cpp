/*
 * Connects activation and the hide clip's event to the panel protocol, and keeps wasShown, which
 * nothing here resets, so it survives later hides.
 */
#include "shell/TeaserController.h"

#include "shell/PanelProtocol.h"

void TeaserController::OnBecameActive() {
    wasShown = true;
    panel::Show(Object());
}

void TeaserController::OnHideAnimationDone() { panel::FinishHide(Object()); }

void TeaserController::RegisterOperations() {
    platform::RegisterOperation<TeaserController>("OnHideAnimationDone",
                                                  &TeaserController::OnHideAnimationDone);
}
