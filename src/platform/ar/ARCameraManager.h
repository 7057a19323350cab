#pragma once

// The AR camera (see platform/ar/AR.h): sits on the camera's object, a child of the session
// origin. Each AR frame it moves the camera to the device's pose and raises frameReceived.

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {

struct ARCameraFrameEventArgs {
    double timestamp = 0.0;    // unscaled seconds since the engine started
    float fieldOfView = 0.0f;  // degrees, vertical, as the device's camera sees
};

class ARCameraManager : public ComponentOf<ARCameraManager> {
public:
    ~ARCameraManager() override;

    // Raised once per AR frame from session initialising on.
    Event<const ARCameraFrameEventArgs&> frameReceived;

    void OnCreated() override;
    void OnDestroyed() override;

    // Called by the AR frame (not by game code).
    void SyncFrame();
    // Width over height of the camera on this object (1 without one).
    float ScreenAspect() const;
};

}  // namespace platform
