/*
 * Moves this object over the grow button on every frame, using the main camera found before the
 * first one.
 */
#include "season/GamePlayParticleController.h"

#include "platform/Errors.h"
#include "platform/effects/ParticleSystem.h"
#include "season/detail/OverButton.h"

void GamePlayParticleController::OnBeforeFirstFrame() {
    cam = platform::Camera::Main();
    // Fails at start with the object's path in the message, since OnFrame needs the camera each
    // time.
    if (!cam) {
        throw platform::MissingObjectError("GamePlayParticleController on '" + Object().Path() +
                                           "' needs a main camera in the scene");
    }
    if (disableOnStart) {
        // Without a particle system here the flag has no effect.
        if (auto* particles = Object().GetComponent<platform::ParticleSystem>()) {
            particles->Stop();
        }
    }
}

void GamePlayParticleController::OnFrame() {
    worldPosition = season::detail::OverButton(*growButton, *cam);
    GetTransform().SetPosition(worldPosition);
}
