/*
 * Passes a panel's activation and the end of its hide clip to the shared panel functions,
 * registering the latter under its name as an operation.
 */
#include "shell/AppearDisappearController.h"

#include "shell/PanelProtocol.h"

void AppearDisappearController::OnBecameActive() { panel::Show(Object()); }

void AppearDisappearController::OnHideAnimationDone() { panel::FinishHide(Object()); }

void AppearDisappearController::RegisterOperations() {
    platform::RegisterOperation<AppearDisappearController>("OnHideAnimationDone",
                                                           &AppearDisappearController::OnHideAnimationDone);
}
