#pragma once

// A camera: what the player's phone sees (in the desktop build, the simulated phone moving
// through the room).
//
// Conventions: camera space has +x right, +y up and +z forward (the camera looks along its
// object's forward axis), left-handed like the world. Screen points are pixels with the
// origin at the bottom-left corner; their z is the distance in front of the camera, along its
// forward axis. The renderer backend sets the pixel size to its framebuffer's.
//
// ProjectionMatrix() maps camera space to clip space with w = z (the depth in front) and the
// depth from nearClipPlane to farClipPlane onto -1..1, so ProjectionMatrix() *
// WorldToCameraMatrix() is the view-projection a GL backend draws with, as it is.

#include <span>

#include "platform/Component.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace platform {

class Camera : public ComponentOf<Camera> {
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    float fieldOfView = 60.0f;    // degrees, vertical; set by the scene
    float nearClipPlane = 0.1f;   // metres in front of the camera; nothing nearer is drawn
    float farClipPlane = 100.0f;  // metres in front of the camera; nothing further is drawn
    int pixelWidth = 1080;        // pixels; set by the renderer backend to its framebuffer
    int pixelHeight = 2340;       // pixels; set by the renderer backend to its framebuffer
    bool isMainCamera = false;    // set by the scene: a candidate for Camera::Main()

    // The main camera: the one given to SetMain while it is active and enabled; otherwise the
    // first camera (in creation order) marked isMainCamera that is active and enabled;
    // otherwise nullptr.
    static Camera* Main();
    // Overrides the choice of Main(); nullptr returns to the isMainCamera rule.
    static void SetMain(Camera* camera);

    // Width over height (1 while the height is 0).
    float Aspect() const;

    // Pixels from the bottom-left corner; z = distance in front of the camera (negative
    // behind it, where x and y are mirrored through the centre of the screen).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The world point at screen pixel (x, y), screenPoint.z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // From the near plane through screen pixel (x, y) (z ignored); unit direction.
    Ray ScreenPointToRay(Vector3 screenPoint) const;

    // World to camera space (+z forward; scale of the camera's object ignored).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    // Camera space to clip space (see the top of this file).
    Matrix4x4 ProjectionMatrix() const;

    // True when the world box lies at least partly inside the view (between the clip planes
    // and inside the four sides). Conservative: a box near a corner may count as seen.
    bool CanSee(const Bounds& worldBounds) const;

private:
    float TanHalfFov() const;
};

// Every camera that exists, in creation order. Valid until the next camera is made or destroyed.
std::span<Camera* const> Cameras();

}  // namespace platform
