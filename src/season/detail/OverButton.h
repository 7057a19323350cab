#pragma once

#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/math/Vector.h"

namespace season::detail {

// The world point on `camera`'s near plane over the screen point that `button`'s world x and
// y are (a UI element's world position on the screen canvas is its screen point in pixels).
inline platform::Vector3 OverButton(const platform::SceneObject& button, const platform::Camera& camera) {
    const platform::Vector3 screen = button.GetTransform().Position();
    return camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClipPlane});
}

}  // namespace season::detail
