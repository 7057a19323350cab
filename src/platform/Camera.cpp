/*
 * Converts points between world space and screen pixels, builds the view and projection matrices,
 * and finds the main camera. Constructors append to one shared registry and the destructor erases
 * from it, so the list stays in creation order. Both point conversions scale by TanHalfFov and
 * Aspect, which makes them inverses while the pixel sizes are positive and the depth is not zero.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Handle.h"
#include "platform/Transform.h"
#include "platform/math/MathF.h"
#include "platform/math/Quaternion.h"

namespace platform {
namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Set by Camera::SetMain; a handle, so a destroyed camera simply stops being the main one.
Handle& ChosenMain() {
    static Handle chosen;
    return chosen;
}

}  // namespace

Camera::Camera() { Registry().push_back(this); }

// Written out because a copy has to register itself, as the destructor expects to find it. A field
// added to the class must be added here too, or clones get its default.
Camera::Camera(const Camera& other)
    : ComponentOf(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      pixelWidth(other.pixelWidth),
      pixelHeight(other.pixelHeight),
      isMainCamera(other.isMainCamera) {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::vector<Camera*>& registry = Registry();
    // Erasing the result of a failed search would be undefined, so this relies on both
    // constructors having registered the camera.
    registry.erase(std::find(registry.begin(), registry.end(), this));
}

Camera* Camera::Main() {
    auto* chosen = static_cast<Component*>(detail::ResolveHandle(ChosenMain(), detail::SlotKind::Component));
    // An inactive choice falls through to the marked cameras but stays stored, so it takes over
    // again once it is active.
    if (chosen != nullptr && chosen->IsActiveAndEnabled()) {
        return static_cast<Camera*>(chosen);
    }
    for (Camera* camera : Registry()) {
        if (camera->isMainCamera && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::SetMain(Camera* camera) { ChosenMain() = camera ? camera->GetHandle() : Handle{}; }

float Camera::Aspect() const {
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
}

float Camera::TanHalfFov() const { return platform::Tan(fieldOfView * Deg2Rad * 0.5f); }

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform& transform = GetTransform();
    const Vector3 p = Quaternion::Inverse(transform.Rotation()) * (worldPoint - transform.Position());
    const float halfHeight = p.z * TanHalfFov();
    const float halfWidth = halfHeight * Aspect();
    // With a 90 degree view and a square 1000 pixel screen, camera-space (1, 0, 2) has half sizes
    // of 2, so ndcX is 0.5 and the pixel is x = 750, y = 500. At depth 0 this divides by zero.
    const float ndcX = p.x / halfWidth;
    const float ndcY = p.y / halfHeight;
    return Vector3{(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth),
                   (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight), p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    // At least one pixel, so an unset size cannot divide by zero below.
    const float width = static_cast<float>(std::max(pixelWidth, 1));
    const float height = static_cast<float>(std::max(pixelHeight, 1));
    const float ndcX = screenPoint.x / width * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / height * 2.0f - 1.0f;
    const float halfHeight = screenPoint.z * TanHalfFov();
    const Vector3 p{ndcX * halfHeight * Aspect(), ndcY * halfHeight, screenPoint.z};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * p;
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    // Both points lie on one line through the camera's position, so their difference gives the
    // direction; this needs the far plane beyond the near one.
    const Vector3 nearPoint = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane});
    const Vector3 farPoint = ScreenToWorldPoint({screenPoint.x, screenPoint.y, farClipPlane});
    return Ray{nearPoint, (farPoint - nearPoint).Normalized()};
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform& transform = GetTransform();
    return Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

bool Camera::CanSee(const Bounds& worldBounds) const {
    // The planes come from the combined matrix, so they are in world space and the box needs no
    // transforming.
    return TestPlanesAABB(CalculateFrustumPlanes(ProjectionMatrix() * WorldToCameraMatrix()), worldBounds);
}

std::span<Camera* const> Cameras() { return Registry(); }

}  // namespace platform
