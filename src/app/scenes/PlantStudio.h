#pragma once
// A little photo studio around the plant: a main camera and a sun, for the commands that show
// the plant on its own (render, view). The camera frames the whole plant from above and in
// front, the way the plant debug camera does: the distance follows from the plant's bounds and
// the field of view, the direction is (0, 1, 3).

#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/SceneObject.h"
#include "platform/math/Geometry.h"

namespace app {

struct StudioOptions {
    float fieldOfView = 40.0f;                        // degrees, vertical
    platform::Vector3 sunEuler{50.0f, -35.0f, 0.0f};  // the sun's rotation: from above, the left front
    float sunIntensity = 1.15f;
};

struct Studio {
    platform::Camera* camera = nullptr;
    platform::Light* sun = nullptr;
};

// Makes the camera and the sun as scene objects of the live scene.
Studio MakeStudio(const StudioOptions& options = {});

// The box around every renderer on `object` and below it, starting from a box of size 0 at
// the object's position.
platform::Bounds CalculateBounds(const platform::SceneObject& object);
// (Only renderers that draw count: switched-off ones and those on inactive objects do not.)

// Puts `camera` where the whole box is in view: distance = (largest size / 2) / sin(fov / 2),
// along (0, 1, 3) from the box's centre, looking at the centre. In a portrait picture the
// narrower horizontal field of view decides, so a wide plant is not cut at the sides.
void FrameBounds(platform::Camera& camera, const platform::Bounds& bounds, float aspect);

}  // namespace app
