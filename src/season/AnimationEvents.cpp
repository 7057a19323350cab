/*
 * Looks up the TimeController before the first frame; PauseGamePlay, registered by name, then
 * forwards to it.
 */
#include "season/AnimationEvents.h"

void AnimationEvents::OnBeforeFirstFrame() { myTimeController = timeline->GetComponent<TimeController>(); }

void AnimationEvents::PauseGamePlay() { myTimeController->PausePlantGrowth(); }

void AnimationEvents::RegisterOperations() {
    platform::RegisterOperation<AnimationEvents>("PauseGamePlay", &AnimationEvents::PauseGamePlay);
}
