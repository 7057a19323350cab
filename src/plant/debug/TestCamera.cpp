/*
 * Measures an object's visible extent, derives a camera position from it and eases the camera
 * there. OnFrame repeats the whole chain every frame, so a growing object is followed without any
 * notice of its changes. Only the smoothed position and look-at point carry over between frames.
 */
#include "plant/debug/TestCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/math/Transcendental.h"
#include "utils/MathUtils.h"

namespace Quarnwell::Orvanta {

using platform::Bounds;
using platform::Vector3;
using Quarnwell::Utils::MathUtils;

void TestCamera::OnBeforeFirstFrame() { myCamera = Object().GetComponent<platform::Camera>(); }

void TestCamera::OnFrame() { FocusCameraOnGameObject(*myCamera, *tree); }

Bounds TestCamera::CalculateBounds(const platform::SceneObject& go) {
    const platform::Transform& root = go.GetTransform();
    // Starting at the root's position means that an object with nothing drawn yields a point
    // there, not a box around the world origin.
    Bounds bounds{root.Position(), Vector3{0.0f, 0.0f, 0.0f}};
    for (platform::Renderer* renderer : platform::Renderers()) {
        if (!renderer->IsActiveAndEnabled() || !renderer->HasGeometry()) continue;
        const platform::Transform& owner = renderer->GetTransform();
        if (&owner != &root && !owner.IsChildOf(root)) continue;
        bounds.Encapsulate(renderer->Bounds());
    }
    return bounds;
}

Vector3 TestCamera::FramingPosition(const Bounds& bounds, float fieldOfView) {
    const Vector3 size = bounds.Size();
    const float largest = std::max({size.x, size.y, size.z});
    // Degrees become radians and are halved: a largest side of 2 at 60 degrees gives 1 / sin(30°),
    // a distance of 2.
    const float distance = (largest * 0.5f) / platform::Sin(fieldOfView * 0.017453292f * 0.5f);
    return bounds.center + Vector3{0.0f, 1.0f, 3.0f}.Normalized() * distance;
}

void TestCamera::FocusCameraOnGameObject(platform::Camera& c, const platform::SceneObject& go) {
    const Bounds bounds = CalculateBounds(go);
    const Vector3 target = FramingPosition(bounds, c.fieldOfView);
    platform::Transform& transform = c.GetTransform();
    const float dt = platform::Time::DeltaTime();
    transform.SetPosition(MathUtils::ExponentialDecayFilter(transform.Position(), target, posTau, dt));
    // Uses the same time constant and frame time as the position, so aim and movement settle
    // together.
    lookAt = MathUtils::ExponentialDecayFilter(lookAt, bounds.center, posTau, dt);
    transform.LookAt(lookAt);
}

}  // namespace Quarnwell::Orvanta
