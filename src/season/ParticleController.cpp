/*
 * Changes a particle system's emission rate on clicks and its start colour as the pointer enters
 * and leaves.
 */
#include "season/ParticleController.h"

#include "platform/Console.h"

void ParticleController::OnPointerClick(platform::PointerEventData&) {
    // isActive starts false, so the first click normally picks the faster rate; until then the
    // system keeps its own.
    if (isActive) {
        mParticleSystem->emission.rateOverTime = 1.0f;
        isActive = false;
    } else {
        mParticleSystem->emission.rateOverTime = 2.0f;
        isActive = true;
    }
}

void ParticleController::OnPointerEnter(platform::PointerEventData&) {
    mParticleSystem->main.startColor = {1.0f, 0.0f, 1.0f, 1.0f};
    platform::Console::Log("Mouse Entered");
}

void ParticleController::OnPointerExit(platform::PointerEventData&) {
    mParticleSystem->main.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    platform::Console::Log("Mouse Left");
}
