#pragma once

// The hints of the plane path and what happens once the plant stands on a plane.
//
//   move device   shown from the start; the first camera frame with a tracked plane fades it
//                 off and fades the tap-to-place hint on (once per run: losing the planes
//                 later does not bring it back)
//   tap to place  until PlaceOnPlane raises onPlacedObject; then the hints and the scan-marker
//                 button go, the timeline opens (once: if the season hides it later it stays
//                 hidden), the grow button is kept active and opaque, the start tutorial opens
//                 (once per run)
//
// onPlacedObject comes every frame while placed; each step is guarded so repeats do nothing.

#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "platform/ar/ARCameraManager.h"
#include "platform/ar/ARPlaneManager.h"

class UIManager : public platform::ComponentOf<UIManager> {
public:
    static constexpr std::string_view k_FadeOffAnim = "FadeOff";
    static constexpr std::string_view k_FadeOnAnim = "FadeOn";

    void OnBecameActive() override;
    void OnBecameInactive() override;

    platform::Ref<platform::ARCameraManager> cameraManager{"cameraManager"};  // scene, optional
    platform::Ref<platform::SceneObject> Timeline{"Timeline"};
    platform::Ref<platform::SceneObject> GrowButton{"GrowButton"};        // has a canvas group
    platform::Ref<platform::SceneObject> tutorialStart{"tutorialStart"};  // has a TutorialStartController
    platform::Ref<platform::SceneObject> scan_marker_btn{"scan_marker_btn"};
    platform::Ref<platform::SceneObject> tapToPlace{"tapToPlace"};          // hidden on placement
    platform::Ref<platform::SceneObject> moveDeviceText{"moveDeviceText"};  // hidden when planes are found
    platform::Ref<platform::SceneObject> tapToPlaceText{"tapToPlaceText"};  // shown when planes are found
    platform::Ref<platform::ARPlaneManager> planeManager{"planeManager"};   // the tracked-plane count
    platform::Ref<platform::Animator> moveDeviceAnimation{"moveDeviceAnimation"};  // optional
    platform::Ref<platform::Animator> tapToPlaceAnimation{"tapToPlaceAnimation"};  // optional

    bool ShowingTapToPlace() const { return m_ShowingTapToPlace; }
    bool ShowingMoveDevice() const { return m_ShowingMoveDevice; }

private:
    void FrameChanged(const platform::ARCameraFrameEventArgs& args);
    bool PlanesFound() const;
    void PlacedObject();

    bool isTimelineEnabled = false;    // this component has opened the timeline once
    bool m_ShowingTapToPlace = false;  // the tap-to-place hint is showing
    bool m_ShowingMoveDevice = true;   // the move-device hint is showing
    int frameSubscription_ = 0;        // tokens while active
    int placedSubscription_ = 0;
};
