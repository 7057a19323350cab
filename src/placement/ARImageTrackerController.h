#pragma once

// Marker placement: while image tracking reports the printed marker, the plant, its ground,
// the weather and the force field stand on it, the season UI (timeline, grow button) is shown
// and the scan-marker panel is told to hide. Nothing is latched: every report of the marker as
// updated moves everything again, so the plant follows a moving marker. The frame in which
// the marker is first recognised (reported only as added) moves nothing.
//
// Every frame the rain (and the clouds, when someone has shown them) hang 0.7 above the top of
// the first trunk, also once the marker is lost.
//
// Sits on the AR session origin beside the tracked-image service and PlaceOnPlane.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ar/ARTrackedImageManager.h"

class ARImageTrackerController : public platform::ComponentOf<ARImageTrackerController> {
public:
    // Finds the tracked-image service; hides rain, clouds and ground.
    void OnCreated() override;
    // Subscribes to the service's change event.
    void OnBecameActive() override;
    void OnBecameInactive() override;
    // Keeps rain and clouds above the plant.
    void OnFrame() override;

    platform::Ref<platform::SceneObject> tree{"tree"};              // scene; the plant
    platform::Ref<platform::SceneObject> ScanMarker{"ScanMarker"};  // scene; the scan-marker panel
    platform::Ref<platform::SceneObject> Rain{"Rain"};              // scene
    platform::Ref<platform::SceneObject> Clouds{"Clouds"};          // scene
    platform::Ref<platform::SceneObject> Ground{"Ground"};          // scene
    platform::Ref<platform::SceneObject> ParticleForceField{"ParticleForceField"};  // scene
    platform::Ref<platform::SceneObject> tutorialStart{
        "tutorialStart"};                                           // scene; has a TutorialStartController
    platform::Ref<platform::SceneObject> timeline{"timeline"};      // scene; has a canvas group
    platform::Ref<platform::SceneObject> growButton{"growButton"};  // scene; has a canvas group

private:
    void OnTrackedImagesChanged(const platform::ARTrackedImagesChangedEventArgs& eventArgs);
    void PlaceOnMarker(const platform::SceneObject& marker);

    platform::Ref<platform::ARTrackedImageManager> m_TrackedImageManager{
        "m_TrackedImageManager"};  // OnCreated
    int subscription_ = 0;         // token of the change event while active
};
