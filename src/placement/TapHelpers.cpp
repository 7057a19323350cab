// The three small tap and follow helpers (TapAddsObject, TapMovesObject, StickToObject).
#include "placement/StickToObject.h"
#include "placement/TapAddsObject.h"
#include "placement/TapMovesObject.h"

#include "platform/Camera.h"
#include "platform/Console.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/input/Touch.h"

namespace {

constexpr float kInFrontOfCamera = 0.4f;  // metres along the camera's forward axis

void CheckReferences(const char* component, bool objectSet, bool originSet) {
    // One message covers both references, so the log does not tell which one is missing.
    if (!objectSet || !originSet) {
        platform::Console::LogError(std::string(component) +
                                    ": the virtual object or the AR session origin object is missing");
    }
}

// The camera's pose pushed 0.4 m forward.
void PutInFrontOfCamera(platform::ARSessionOrigin& origin, platform::SceneObject& object) {
    // The pose comes from the session origin's own camera, not from Camera::Main(), so that
    // reference must be set.
    const platform::Transform& c = origin.camera->GetTransform();
    // A camera at (0, 1.5, 0) looking along +z puts the object at (0, 1.5, 0.4).
    object.GetTransform().SetPosition(c.Position() + c.Forward() * kInFrontOfCamera);
    object.GetTransform().SetRotation(c.Rotation());
}

}  // namespace

void TapAddsObject::OnBeforeFirstFrame() {
    CheckReferences("TapAddsObject", static_cast<bool>(virtualObjectTemplate),
                    static_cast<bool>(aRSessionOrigin));
}

void TapAddsObject::OnFrame() {
    // The touch phase is not examined, so a finger held for 30 frames leaves 30 clones.
    if (platform::Input::TouchCount() < 1) return;
    // Passing this transform as the parent ties the clone's lifetime to this object.
    platform::SceneObject* clone = platform::Instantiate(*virtualObjectTemplate, &GetTransform());
    PutInFrontOfCamera(*aRSessionOrigin, *clone);
}

void TapMovesObject::OnBeforeFirstFrame() {
    CheckReferences("TapMovesObject", static_cast<bool>(virtualObjectTemplate),
                    static_cast<bool>(aRSessionOrigin));
}

void TapMovesObject::OnFrame() {
    // Without a touch nothing is written, so the object stays where the last touched frame put it.
    if (platform::Input::TouchCount() < 1) return;
    PutInFrontOfCamera(*aRSessionOrigin, *virtualObjectTemplate);
}

void StickToObject::OnBeforeFirstFrame() {
    // OnFrame asks this renderer for visibility each frame, so the component needs one on the same
    // object.
    m_Renderer = Object().GetComponent<platform::Renderer>();
    fallbackObject->SetActive(false);
}

void StickToObject::OnFrame() {
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) throw platform::MissingObjectError("StickToObject: there is no main camera");
    // The projected point is used directly as the element's position, which fits an overlay canvas
    // measured in screen pixels.
    stickyObject->GetTransform().SetPosition(camera->WorldToScreenPoint(GetTransform().Position()));
    fallbackObject->SetActive(!m_Renderer->IsVisible());
}
