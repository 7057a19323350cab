#pragma once

// The plant lab's camera: keeps the whole plant in view while it grows. Each frame it measures
// the box around every renderer of `tree`, works out the distance at which the box's largest
// side fills the vertical field of view, and glides (exponential decay, time constant
// posTau) to that distance above and in front of the plant, along (0, 1, 3), looking at the
// box's centre through an equally smoothed look-at point.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta {

class TestCamera : public platform::ComponentOf<TestCamera> {
public:
    // Finds the camera on the same object.
    void OnBeforeFirstFrame() override;
    // Focuses myCamera on tree.
    void OnFrame() override;

    // A box of size 0 at go's world position, grown to enclose the world bounds of every
    // renderer on go and below it. Renderers that do not draw (switched off, such as fallen
    // leaves under the table, or on inactive objects) are left out: the camera frames what
    // can be seen.
    static platform::Bounds CalculateBounds(const platform::SceneObject& go);
    // One smoothing step of camera c toward the framing of go (see the top of this file).
    void FocusCameraOnGameObject(platform::Camera& c, const platform::SceneObject& go);
    // Where the framing of `bounds` puts a camera with vertical field of view `fieldOfView`
    // (degrees): the box's centre + distance x the unit vector of (0, 1, 3), distance =
    // (largest size / 2) / sin(fov / 2).
    static platform::Vector3 FramingPosition(const platform::Bounds& bounds, float fieldOfView);

    platform::Ref<platform::SceneObject> tree{"tree"};     // designer-set; the object kept in view
    float posTau = 1.0f;                                   // seconds, designer-set; smoothing time constant
    platform::Vector3 lookAt{0.0f, 0.0f, 0.0f};            // world, each frame; the smoothed point looked at
    platform::Ref<platform::Camera> myCamera{"myCamera"};  // found at start; the camera on this object
};

}  // namespace Quarnwell::Orvanta
