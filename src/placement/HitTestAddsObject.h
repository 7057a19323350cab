#pragma once

// The self-contained placement variant: the plant jumps to the point of the detected plane
// that the finger touches (the upper 70 % of the screen), the ground and the weather are laid
// out around it, and a marker stays just above the top of the plant.
//
// Every frame with a finger on the screen also toggles plane detection through the switch on
// the session origin: a held finger toggles it every frame. The final reward screen switches
// the touch handling off and on through movingEnabled.
//
// Without AR (session state none or unsupported) the plant stands at (0, -0.5, 1.5) from the
// start.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ar/ARRaycastManager.h"
#include "platform/ar/ARSessionOrigin.h"
#include "platform/math/Geometry.h"

class HitTestAddsObject : public platform::ComponentOf<HitTestAddsObject> {
public:
    // Scales the plant, places the marker, logs the session state and, without AR, puts the
    // plant and its companions 1.5 m ahead and half a metre down.
    void OnBeforeFirstFrame() override;
    // The marker and the weather follow the plant; a touch toggles detection and may move it.
    void OnFrame() override;

    // Raised at every placement (its own event, not PlaceOnPlane's).
    static inline platform::Event<> onPlacedObject;

    platform::Ref<platform::ARSessionOrigin> aRSessionOrigin{"aRSessionOrigin"};  // scene; required
    platform::Ref<platform::SceneObject> aRSessionOrigin_object{
        "aRSessionOrigin_object"};                                                  // scene; has the switch
    platform::Ref<platform::SceneObject> virtualSceneObject{"virtualSceneObject"};  // scene; the plant
    platform::Ref<platform::SceneObject> rain{"rain"};                              // scene
    platform::Ref<platform::SceneObject> cloud{"cloud"};                            // scene
    platform::Ref<platform::SceneObject> ground{"ground"};  // scene; carries a Terrain
    platform::Ref<platform::SceneObject> particleForceField{"particleForceField"};  // scene
    platform::Ref<platform::SceneObject> Timeline{"Timeline"};            // scene; opened on placement
    platform::Ref<platform::SceneObject> GrowButton{"GrowButton"};        // scene; opened on placement
    bool movingEnabled = true;                                            // touch handling on
    platform::Ref<platform::SceneObject> tutorialStart{"tutorialStart"};  // scene; has a TutorialController
    platform::Ref<platform::SceneObject> stickyItem{"stickyItem"};        // scene; kept above the plant
    float uniformScale = 1.0f;                                            // scene; the plant's scale

private:
    // One raycast into a fresh hit list; on a hit the plant goes to its session-space pose.
    bool HitTestWithTrackableType(platform::Vector2 screenPosition, platform::TrackableType trackableType);
    void CreateVirtualObjectWithPose(const platform::Pose& hitPose);

    platform::Ref<platform::ARRaycastManager> m_RaycastManager{"m_RaycastManager"};  // before first frame
    platform::Ref<platform::SceneObject> virtualObject{"virtualObject"};             // = virtualSceneObject
};
