#pragma once

// The AR layer: what the game sees of the device's augmented reality, as components on scene
// objects. Everything here is an interface over an ARProvider (platform/ar/ARTypes.h): the
// device's AR system on a phone, the simulated room (backends/arsim) on the desktop and in tests.
//
// The scene, as the game wires it:
//
//   AR Session        ARSession                 the device session; its global state
//   AR Session Origin ARSessionOrigin           session space -> world (its transform)
//                     ARPlaneManager            detected planes as child objects (ARPlane)
//                     ARRaycastManager          raycasts from a screen point into the planes
//                     ARTrackedImageManager     recognised pictures as child objects
//                     PlaneDetectionSwitch      show / hide all planes, toggle detection
//     AR Camera       Camera, ARCameraManager   the phone's camera, moved by the device
//   (any object)      PlaneShadow               a soft shadow on the tracked plane below it
//
// The raycast service, the plane manager and the tracked-image service find each other and
// the session origin on their own scene object. Trackables (planes, images) are children of
// the origin, their local pose the session-space pose the device reports; so moving the
// origin moves the whole detected world with it.
//
// Spaces: session space is the device's (where the phone started, metres, y up). World space
// is the scene's: world = origin transform * session. Poses have +y along a plane's normal.
//
// Once per frame, in the engine's input stage (before any OnBeforeFirstFrame or OnFrame of
// that frame), while an ARSession is active and a provider is set:
//
//   1. the provider advances one frame (its session state, camera, planes, images);
//   2. every active ARCameraManager moves its camera to the device's pose (local to the
//      origin), copies the field of view, and raises frameReceived (from session
//      initialising on);
//   3. every active and enabled ARPlaneManager adds, updates and removes plane objects and
//      raises planesChanged when something changed;
//   4. every active and enabled ARTrackedImageManager does the same for images and raises
//      trackedImagesChanged: added = recognised this frame, updated = known and reported
//      again (every frame while reported, whatever its tracking state), removed = no longer
//      reported. Removed objects are destroyed at the end of the frame, so handlers may
//      still read them.
//
// Disabling a manager switches its detection off on the device; the trackables it has stay
// (and stay raycastable) until enabled again. Without a provider the session state reads
// none, nothing is tracked and raycasts miss.

#include "platform/ar/ARCameraManager.h"
#include "platform/ar/ARPlane.h"
#include "platform/ar/ARPlaneManager.h"
#include "platform/ar/ARRaycastManager.h"
#include "platform/ar/ARSession.h"
#include "platform/ar/ARSessionOrigin.h"
#include "platform/ar/ARTrackedImage.h"
#include "platform/ar/ARTrackedImageManager.h"
#include "platform/ar/ARTypes.h"
#include "platform/ar/PlaneDetectionSwitch.h"
#include "platform/ar/PlaneShadow.h"
