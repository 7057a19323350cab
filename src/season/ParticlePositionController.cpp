/*
 * Places its own object afresh each frame from button and camera.
 */
#include "season/ParticlePositionController.h"

#include "season/detail/OverButton.h"

void ParticlePositionController::OnFrame() {
    GetTransform().SetPosition(season::detail::OverButton(*mButton, *mCamera));
}
