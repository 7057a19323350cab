/*
 * Ties the panel protocol to the component: activation starts the show clip, and the registered
 * OnHideAnimationDone lets the hide clip's event deactivate the object.
 */
#include "shell/TimelineCanvasController.h"

#include "shell/PanelProtocol.h"

void TimelineCanvasController::OnBecameActive() { panel::Show(Object()); }

void TimelineCanvasController::OnHideAnimationDone() { panel::FinishHide(Object()); }

void TimelineCanvasController::RegisterOperations() {
    platform::RegisterOperation<TimelineCanvasController>("OnHideAnimationDone",
                                                          &TimelineCanvasController::OnHideAnimationDone);
}
