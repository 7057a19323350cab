/*
 * Sets up a camera and a light, measures an object's visible extent and moves the camera so that
 * this extent fills the view. Framing reads the camera's field of view, so that must be set
 * beforehand. The measured bounds are a snapshot, to be taken again after the object has grown.
 */
#include "app/scenes/PlantStudio.h"

#include <algorithm>
#include <cmath>

#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/math/MathF.h"
#include "platform/math/Quaternion.h"

namespace app {

Studio MakeStudio(const StudioOptions& options) {
    Studio studio;
    platform::SceneObject* cameraObject = platform::CreateObject("Main Camera");
    studio.camera = cameraObject->AddComponent<platform::Camera>();
    studio.camera->isMainCamera = true;
    studio.camera->fieldOfView = options.fieldOfView;
    studio.camera->nearClipPlane = 0.02f;
    studio.camera->farClipPlane = 50.0f;

    platform::SceneObject* sunObject = platform::CreateObject("Sun");
    sunObject->GetTransform().SetRotation(platform::Quaternion::Euler(options.sunEuler));
    studio.sun = sunObject->AddComponent<platform::Light>();
    studio.sun->intensity = options.sunIntensity;
    return studio;
}

platform::Bounds CalculateBounds(const platform::SceneObject& object) {
    // Starts as a zero-sized box at the object's position, which is also the result when no
    // renderer qualifies.
    platform::Bounds bounds{object.GetTransform().Position(), platform::Vector3{0.0f, 0.0f, 0.0f}};
    for (platform::Renderer* renderer : platform::Renderers()) {
        const platform::SceneObject& owner = renderer->Object();
        // Renderers switched off (fallen leaves below the table) are not part of the picture.
        if (!renderer->IsActiveAndEnabled() || !renderer->HasGeometry()) continue;
        if (&owner != &object && !owner.GetTransform().IsChildOf(object.GetTransform())) continue;
        bounds.Encapsulate(renderer->Bounds());
    }
    return bounds;
}

void FrameBounds(platform::Camera& camera, const platform::Bounds& bounds, float aspect) {
    const platform::Vector3 size = bounds.Size();
    // The floor of 0.05 keeps the distance above zero for empty bounds; otherwise the camera would
    // sit on the point it has to look at.
    const float largest = std::max({size.x, size.y, size.z, 0.05f});
    const float halfVertical = camera.fieldOfView * platform::Deg2Rad * 0.5f;
    // An aspect below 1 narrows the horizontal angle: a 60 degree field at aspect 0.5 gives about
    // 16.1 degrees to each side, which then wins over the vertical 30.
    const float halfHorizontal = platform::Atan(platform::Tan(halfVertical) * aspect);
    const float halfFov = std::min(halfVertical, halfHorizontal);
    // The sine places a sphere as wide as the largest side so that it touches the edges of the
    // view: size 1 at a half angle of 30 degrees gives 0.5 / 0.5 = 1.
    const float distance = (largest * 0.5f) / platform::Sin(halfFov);
    // Views from the positive z side and about 18 degrees above. Normalizing makes the distance
    // the true length of the offset.
    const platform::Vector3 direction = platform::Vector3{0.0f, 1.0f, 3.0f}.Normalized();
    platform::Transform& transform = camera.GetTransform();
    transform.SetPosition(bounds.center + direction * distance);
    transform.LookAt(bounds.center);
}

}  // namespace app
