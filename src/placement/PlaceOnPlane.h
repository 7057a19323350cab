#pragma once

// Plane placement: the plant previews on the detected plane under a fixed point of the screen
// (the middle, a third of the way up) and a tap in the lower 80 % of the screen fixes it there.
//
//   previewing  every frame a raycast from (W div 2, H div 3) into the planes' polygons; on a
//               hit the plant, the placement indicator, the rain and the force field go to the
//               hit (pushed `distance` along the camera's forward axis); without a hit nothing
//               moves. A single touch that began this frame below H - 0.2 H places, unless
//               it lands on a button, and the plant still moves to this frame's hit.
//   placed      onPlacedObject is raised every frame (its listeners must tolerate repeats);
//               plane detection is switched off and the planes hidden once (the switch stays
//               disabled); rain and clouds hang 0.7 above the top of the first trunk.
//
// Sits on the AR session origin beside its raycast service and plane-detection switch. While
// the component is disabled (marker scanning) none of this runs.

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ar/ARRaycastManager.h"

class PlaceOnPlane : public platform::ComponentOf<PlaceOnPlane> {
public:
    // Finds the raycast service, scales the plant and hides it with its companions.
    void OnCreated() override;
    // The preview, the placing tap and, once placed, the follow-up.
    void OnFrame() override;

    platform::SceneObject* placedTemplate() const { return placedTemplate_.Get(); }
    // Changes the reference only: the object moved stays the one set at creation.
    void SetPlacedTemplate(platform::SceneObject* object) { placedTemplate_ = object; }
    platform::SceneObject* spawnedObject() const { return spawnedObject_.Get(); }

    // Bindable: true fixes the placement as a tap would, false goes back to previewing (plane
    // detection stays off until someone switches it on again).
    void setPlaced(bool placed) { isPlaced = placed; }
    bool IsPlaced() const { return isPlaced; }

    static void RegisterOperations();

    // Raised every frame while placed; subscribers must tolerate repeats.
    static inline platform::Event<> onPlacedObject;

    platform::Ref<platform::SceneObject> arPlanePointer{"arPlanePointer"};  // scene; the placement indicator
    platform::Ref<platform::SceneObject> Rain{"Rain"};                      // scene; rain effect
    platform::Ref<platform::SceneObject> Clouds{"Clouds"};                  // scene; cloud effect
    platform::Ref<platform::SceneObject> Ground{"Ground"};                  // scene, optional; only hidden
    platform::Ref<platform::SceneObject> ParticleForceField{"ParticleForceField"};  // scene; follows the hit
    bool movingEnabled = false;  // written by the language panel and the marker; not read here
    float UniformScale = 1.0f;   // scene; the plant's uniform scale, set at creation
    float distance = 0.0f;       // scene; metres along the camera's forward axis past the hit

private:
    platform::Ref<platform::SceneObject> placedTemplate_{"placedTemplate"};  // scene; the plant
    platform::Ref<platform::SceneObject> spawnedObject_{"spawnedObject"};  // OnCreated; = placedTemplate then
    bool isPlaced = false;                                                 // the placement is fixed
    platform::Ref<platform::ARRaycastManager> m_RaycastManager{"m_RaycastManager"};  // OnCreated; same object

    // One hit list for every raycast of every instance: the preview allocates nothing per frame.
    static std::vector<platform::ARRaycastHit>& s_Hits();

    void FollowPlant();
    void Preview();
};
