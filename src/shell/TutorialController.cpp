/*
 * Registers the empty OnHideAnimationDone by name, so an event that names it has an operation to
 * call.
 */
#include "shell/TutorialController.h"

void TutorialController::RegisterOperations() {
    platform::RegisterOperation<TutorialController>("OnHideAnimationDone",
                                                    &TutorialController::OnHideAnimationDone);
}
