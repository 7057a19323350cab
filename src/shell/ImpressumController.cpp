/*
 * Passes the panel's activation, its close control and the end of its hide clip to the shared
 * panel functions.
 */
#include "shell/ImpressumController.h"

#include "shell/PanelProtocol.h"

void ImpressumController::OnBecameActive() { panel::Show(Object()); }

void ImpressumController::OnHideAnimationDone() { panel::FinishHide(Object()); }

// Only starts the hiding: the object is deactivated later, when OnHideAnimationDone runs
// FinishHide.
void ImpressumController::hide() { panel::Hide(Object()); }

void ImpressumController::RegisterOperations() {
    platform::RegisterOperation<ImpressumController>("OnHideAnimationDone",
                                                     &ImpressumController::OnHideAnimationDone);
    platform::RegisterOperation<ImpressumController>("hide", &ImpressumController::hide);
}
