/*
 * Drives one scene object through two per-frame modes chosen by isPlaced: it tracks a raycast hit
 * until a tap fixes it, then keeps the weather above it and reports the placement. OnCreated must
 * run first, because both modes use the references it sets. A tap in Preview only sets the flag,
 * so FollowPlant, and with it the first onPlacedObject, starts one frame later.
 */
#include "placement/PlaceOnPlane.h"

#include "placement/PlantHeight.h"
#include "platform/Camera.h"
#include "platform/Operations.h"
#include "platform/Transform.h"
#include "platform/ar/ARPlaneManager.h"
#include "platform/ar/PlaneDetectionSwitch.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiWalk.h"

namespace {

void ActivateIfInactive(platform::SceneObject& object) {
    if (!object.ActiveSelf()) object.SetActive(true);
}

// A touch on a button (the scan-marker button lies in the placing part of the screen) is the
// button's: it must not also fix the plant. A touch on a bare picture or text still places.
bool OnControl(platform::Vector2 position) {
    // The handler may sit on a parent of the graphic that was hit, such as a button around its
    // label, so the search climbs to the root.
    platform::Graphic* hit = platform::RaycastUi(position);
    for (platform::Transform* t = hit ? &hit->Object().GetTransform() : nullptr; t; t = t->Parent()) {
        const platform::SceneObject& object = t->Object();
        if (platform::HasEventHandler<platform::PointerClickHandler>(object) ||
            platform::HasEventHandler<platform::PointerDownHandler>(object)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<platform::ARRaycastHit>& PlaceOnPlane::s_Hits() {
    static std::vector<platform::ARRaycastHit> hits;
    return hits;
}

void PlaceOnPlane::OnCreated() {
    m_RaycastManager = Object().GetComponent<platform::ARRaycastManager>();
    // No clone is made: the scene's own object is scaled, hidden and later moved.
    spawnedObject_ = placedTemplate_.Get();
    spawnedObject_->GetTransform().SetLocalScale({UniformScale, UniformScale, UniformScale});
    arPlanePointer->SetActive(false);
    spawnedObject_->SetActive(false);
    if (Ground) Ground->SetActive(false);
    Rain->SetActive(false);
    // Preview shows the plant, the indicator and the rain again; nothing in this class shows the
    // clouds.
    Clouds->SetActive(false);
}

void PlaceOnPlane::OnFrame() {
    // (A development editor would place the plant where it stands here; there is none.)
    if (isPlaced) {
        FollowPlant();
    } else {
        Preview();
    }
}

void PlaceOnPlane::FollowPlant() {
    onPlacedObject.Raise();

    // The switch stays disabled afterwards, so detection goes off and the planes hide once.
    auto* planeSwitch = Object().GetComponent<platform::PlaneDetectionSwitch>();
    // The enabled state doubles as the done mark: if the switch is enabled again while the plant
    // is placed, the next frame turns detection off once more.
    if (planeSwitch && planeSwitch->Enabled()) {
        if (auto* planes = Object().GetComponent<platform::ARPlaneManager>()) planes->SetEnabled(false);
        planeSwitch->SetPlanesVisible(false);
        planeSwitch->SetEnabled(false);
    }

    // TrunkHeight needs an existing plant root, hence the check. With the plant at y = -0.5 and a
    // growth of 0.4 the effects hang at 0.6.
    if (placement::Plant() != nullptr) {
        const platform::Vector3 p = spawnedObject_->GetTransform().Position();
        const float g = placement::TrunkHeight();
        const platform::Vector3 above{p.x, p.y + g + 0.7f, p.z};
        Rain->GetTransform().SetPosition(above);
        Clouds->GetTransform().SetPosition(above);
    }
}

void PlaceOnPlane::Preview() {
    const int width = platform::Screen::Width();
    const int height = platform::Screen::Height();
    const platform::Vector2 screenPoint{static_cast<float>(width / 2), static_cast<float>(height / 3)};
    std::vector<platform::ARRaycastHit>& hits = s_Hits();
    // Leaving here also skips the touch check, so a tap without a plane under the screen point
    // never places.
    if (!m_RaycastManager->Raycast(screenPoint, hits, platform::TrackableType::PlaneWithinPolygon)) {
        return;
    }

    if (platform::Input::TouchCount() == 1) {
        const platform::Touch touch = platform::Input::GetTouch(0);
        const double h = static_cast<double>(height);
        // On a screen 2400 high the limit is 1920: a touch at y = 1900 can place, one at 1950
        // cannot.
        if (touch.phase == platform::TouchPhase::Began &&
            static_cast<double>(touch.position.y) < h - 0.2 * h && !OnControl(touch.position)) {
            isPlaced = true;  // the rest of the frame still moves the plant to this hit
        }
    }

    platform::SceneObject& plant = *spawnedObject_;
    ActivateIfInactive(plant);
    ActivateIfInactive(*arPlanePointer);
    ActivateIfInactive(*Rain);

    const platform::Pose pose = hits.front().pose;
    platform::Vector3 forward{0.0f, 0.0f, 1.0f};
    if (platform::Camera* camera = platform::Camera::Main()) forward = camera->GetTransform().Forward();
    const platform::Vector3 target = pose.position + forward * distance;

    plant.GetTransform().SetPosition(target);
    arPlanePointer->GetTransform().SetPosition(target);
    plant.GetTransform().SetRotation(pose.rotation);
    ParticleForceField->GetTransform().SetPosition(target);
}

void PlaceOnPlane::RegisterOperations() {
    platform::RegisterOperation<PlaceOnPlane>("setPlaced", &PlaceOnPlane::setPlaced);
}
