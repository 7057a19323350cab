/*
 * Looks up the particle system once before the first frame; after that each frame only copies the
 * target's position.
 */
#include "season/ParticleDirectionController.h"

void ParticleDirectionController::OnBeforeFirstFrame() {
    mParticleSystem = Object().GetComponent<platform::ParticleSystem>();
    mParticleSystem->forceOverLifetime.enabled = true;
}

void ParticleDirectionController::OnFrame() {
    mParticleSystem->forceOverLifetime.force = target->GetTransform().Position();
}
