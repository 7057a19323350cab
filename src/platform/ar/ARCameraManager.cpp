/*
 * Carries the device camera's state into the game's camera object. On each call SyncFrame reads
 * the current provider, stores the pose as a local one so that the parent's transform still
 * applies, sets the lens and then raises the event.
 */
#include "platform/ar/ARCameraManager.h"

#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ar/ARTypes.h"
#include "platform/ar/detail/ARFrame.h"

namespace platform {

ARCameraManager::~ARCameraManager() { detail::UnregisterAR(this); }

void ARCameraManager::OnCreated() { detail::RegisterAR(this); }

void ARCameraManager::OnDestroyed() { detail::UnregisterAR(this); }

float ARCameraManager::ScreenAspect() const {
    const Camera* camera = Object().GetComponent<Camera>();
    return camera ? camera->Aspect() : 1.0f;
}

void ARCameraManager::SyncFrame() {
    const ARProvider* provider = CurrentARProvider();
    // States compare by their number: Ready (5) returns here, while SessionInitializing (6) goes
    // on.
    if (provider == nullptr || provider->SessionState() < ARSessionState::SessionInitializing) {
        return;
    }
    const float fieldOfView = provider->CameraFieldOfView();
    // While the session is still initialising the transform keeps its last pose, yet the field of
    // view and the event go out.
    if (provider->SessionState() == ARSessionState::SessionTracking) {
        const Pose pose = provider->CameraPose();
        GetTransform().SetLocalPosition(pose.position);
        GetTransform().SetLocalRotation(pose.rotation);
    }
    if (Camera* camera = Object().GetComponent<Camera>()) {
        camera->fieldOfView = fieldOfView;
    }
    frameReceived.Raise(
        ARCameraFrameEventArgs{.timestamp = Time::UnscaledTimeExact(), .fieldOfView = fieldOfView});
}

}  // namespace platform
