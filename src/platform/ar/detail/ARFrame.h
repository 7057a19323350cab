#pragma once

// The AR frame's bookkeeping (platform/ar/AR.h): the live managers, in creation order, and the
// one step that the session's input-stage hook runs.

namespace platform {
class ARCameraManager;
class ARPlaneManager;
class ARTrackedImageManager;
}  // namespace platform

namespace platform::detail {

void RegisterAR(ARCameraManager* manager);
void UnregisterAR(ARCameraManager* manager);
void RegisterAR(ARPlaneManager* manager);
void UnregisterAR(ARPlaneManager* manager);
void RegisterAR(ARTrackedImageManager* manager);
void UnregisterAR(ARTrackedImageManager* manager);

// Steps 1 to 4 of the AR frame.
void RunARFrame();

}  // namespace platform::detail
