/*
 * Moves the plant to the plane point under a finger and arranges ground, force field and weather
 * around it. OnBeforeFirstFrame fills virtualObject and the raycast manager, which OnFrame depends
 * on. Each frame first lets the marker and weather follow the plant and only then handles touch,
 * so after a placement the marker catches up one frame later.
 */
#include "placement/HitTestAddsObject.h"

#include <string>
#include <vector>

#include "placement/PlantHeight.h"
#include "placement/Terrain.h"
#include "platform/Console.h"
#include "platform/Transform.h"
#include "platform/ar/ARSession.h"
#include "platform/ar/PlaneDetectionSwitch.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "shell/TutorialController.h"

void HitTestAddsObject::OnBeforeFirstFrame() {
    if (!virtualSceneObject || !aRSessionOrigin) {
        platform::Console::LogError(
            "HitTestAddsObject: the plant object or the AR session origin object is missing");
    } else {
        virtualObject = virtualSceneObject.Get();
        virtualObject->GetTransform().SetLocalScale({uniformScale, uniformScale, uniformScale});
        // Only a starting height, measured from the world origin; OnFrame replaces it with one
        // relative to the plant.
        stickyItem->GetTransform().SetPosition({0.0f, placement::TrunkHeight() * uniformScale, 0.0f});

        const platform::ARSessionState state = platform::ARSession::State();
        platform::Console::Log(std::string("ARKit or ARCore Status:") + platform::ToString(state));
        if (state == platform::ARSessionState::None || state == platform::ARSessionState::Unsupported) {
            virtualObject->GetTransform().SetPosition({0.0f, -0.5f, 1.5f});
            virtualObject->GetTransform().SetLocalScale({uniformScale, uniformScale, uniformScale});
            stickyItem->GetTransform().SetPosition(virtualObject->GetTransform().Position());
            // Offset by -0.15 from the plant in x and z, because the ground is positioned by its
            // corner: this centres a ground of 0.3 by 0.3 under the plant.
            ground->GetTransform().SetPosition({-0.15f, -0.5f, 1.35f});
            particleForceField->GetTransform().SetPosition({0.0f, -0.5f, 1.5f});
        }
    }
    m_RaycastManager = Object().GetComponent<platform::ARRaycastManager>();
}

void HitTestAddsObject::OnFrame() {
    const platform::Vector3 v = virtualObject->GetTransform().Position();
    const float g = placement::TrunkHeight();
    stickyItem->GetTransform().SetPosition({v.x - 0.1f, v.y + g + 0.1f, v.z});
    // The weather's height leaves out the plant's own height.
    rain->GetTransform().SetPosition({v.x, g + 0.01f, v.z});
    cloud->GetTransform().SetPosition({v.x, g + 0.01f, v.z});

    // Switching movingEnabled off stops only the touch handling below; marker and weather have
    // already been updated.
    if (!movingEnabled || platform::Input::TouchCount() < 1) return;

    if (!placement::Require<TutorialController>(*tutorialStart, "TutorialController").wasShown)
        tutorialStart->SetActive(true);
    const platform::Touch touch = platform::Input::GetTouch(0);
    const double y = touch.position.y;
    const double h = platform::Screen::Height();

    // Every frame with a finger down: a held finger flips detection on and off frame by frame.
    placement::Require<platform::PlaneDetectionSwitch>(*aRSessionOrigin_object, "PlaneDetectionSwitch")
        .TogglePlaneDetection();

    // Touches in the lowest 30 % place nothing, though they have already toggled detection. On a
    // screen 2000 high, y = 500 is ignored and y = 700 casts a ray.
    if (y > 0.3 * h) {
        for (platform::TrackableType kind :
             {platform::TrackableType::PlaneWithinPolygon, platform::TrackableType::PlaneWithinBounds}) {
            // The plane's polygon is tried first, its bounds only if that misses; stopping at the
            // first hit keeps it to one placement per frame.
            if (HitTestWithTrackableType(touch.position, kind)) break;
        }
    }
}

bool HitTestAddsObject::HitTestWithTrackableType(platform::Vector2 screenPosition,
                                                 platform::TrackableType trackableType) {
    std::vector<platform::ARRaycastHit> hits;  // only in frames with a touch
    if (!m_RaycastManager->Raycast({screenPosition.x, screenPosition.y}, hits, trackableType)) return false;
    CreateVirtualObjectWithPose(hits.front().sessionRelativePose);
    return true;
}

void HitTestAddsObject::CreateVirtualObjectWithPose(const platform::Pose& hitPose) {
    // Raised before anything moves, so a listener run from here still finds the plant at its
    // previous position. A held finger that keeps hitting a plane raises it every frame.
    onPlacedObject.Raise();
    Timeline->SetActive(true);
    GrowButton->SetActive(true);

    const platform::Vector3 p = hitPose.position;
    virtualObject->GetTransform().SetPosition(p);
    virtualObject->GetTransform().SetRotation(hitPose.rotation);

    const platform::Vector3 size = placement::Require<Terrain>(*ground, "Terrain").size;
    // Half the size is subtracted to centre the ground on the hit: for a size of 4 by 6 and a hit
    // at (1, 0, 3), the corner goes to (-1, 0, 0).
    ground->GetTransform().SetPosition({p.x - size.x * 0.5f, p.y, p.z - size.z * 0.5f});
    ground->GetTransform().SetRotation(hitPose.rotation);

    particleForceField->GetTransform().SetPosition(p);
    const float g = placement::TrunkHeight();
    // This height lasts until the next OnFrame, which sets g + 0.01 instead.
    rain->GetTransform().SetPosition({p.x, g + 0.2f, p.z});
    cloud->GetTransform().SetPosition({p.x, g + 0.2f, p.z});
}
