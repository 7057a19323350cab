#pragma once

// The AR side of the game on a scripted device: the session, the session origin with its
// plane manager, raycast service, tracked-image service and plane-detection switch, the AR
// camera (main camera, 1080 x 2340, as the screen), and the tiny plant of PlantFixture, grown
// far enough to have a height. Rain, clouds, ground, indicator and force field are plain
// objects. A finger taps at screen points.
//
// The device's camera stands 1.5 m above the floor looking straight down, so the preview ray
// from (540, 780) meets the floor a little in front of the point below the camera.

#include <gtest/gtest.h>

#include "PlantFixture.h"
#include "ScriptedProvider.h"
#include "platform/Camera.h"
#include "platform/ConsoleCapture.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ar/AR.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"

namespace placement_test {

// First base: outlives the engine of PlantFixture, whose teardown still talks to the device.
struct DeviceHolder {
    platform_test::ScriptedProvider provider;
};

class PlacementFixture : public DeviceHolder, public Quarnwell::Orvanta::Testing::PlantFixture {
protected:
    PlacementFixture() {
        platform::Screen::SetSize(1080, 2340);
        platform::InputSystem::Attach(engine);
        platform::CreateObject("AR Session")->AddComponent<platform::ARSession>();
        // Inactive until the test has wired its components: their creation reads the wiring.
        originObject = platform::CreateObject("AR Session Origin");
        originObject->SetActive(false);
        origin = originObject->AddComponent<platform::ARSessionOrigin>();
        planes = originObject->AddComponent<platform::ARPlaneManager>();
        raycast = originObject->AddComponent<platform::ARRaycastManager>();
        images = originObject->AddComponent<platform::ARTrackedImageManager>();
        images->SetReferenceLibrary({{.name = "marker", .size = {0.2f, 0.2f}}});
        planeSwitch = originObject->AddComponent<platform::PlaneDetectionSwitch>();
        platform::SceneObject* cameraObject =
            platform::CreateObject("AR Camera", &originObject->GetTransform());
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->isMainCamera = true;
        cameraManager = cameraObject->AddComponent<platform::ARCameraManager>();
        origin->camera = camera;

        plantObject = platform::CreateObject("Plant");
        plant = plantObject->AddComponent<Quarnwell::Orvanta::CoffeePlant>();
        plant->config = config;
        rain = platform::CreateObject("Rain");
        clouds = platform::CreateObject("Clouds");
        ground = platform::CreateObject("Ground");
        indicator = platform::CreateObject("Indicator");
        forceField = platform::CreateObject("ForceField");
        LookDownFrom({0.0f, 1.5f, 0.0f});
    }

    // The session origin comes alive with what the test put on it.
    void Activate() { originObject->SetActive(true); }

    // The device's camera at `position` (session space) looking straight down.
    void LookDownFrom(platform::Vector3 position) {
        provider.cameraPose = {position, platform::Quaternion::Euler(90.0f, 0.0f, 0.0f)};
    }
    // A floor of 4 x 4 m under the camera, tracked from the next frame.
    void TrackFloor() { provider.planes = {platform_test::SquarePlane(1, {0.0f, 0.0f, 0.0f}, 2.0f)}; }

    // Where the ray through `screenPoint` meets the floor (y 0), after a frame moved the camera.
    platform::Vector3 FloorUnder(platform::Vector2 screenPoint) const {
        const platform::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
        const float t = -ray.origin.y / ray.direction.y;
        return ray.origin + ray.direction * t;
    }

    // The plant's trunks built and grown to a height.
    float GrowPlantTo(int frames) {
        GrowFrames(*plant, frames, 0.01f);
        return plant->Trunks().at(0)->Growth();
    }

    void Tap(platform::Vector2 at) {
        finger.Press(at);
        engine.Step();
        finger.Release();
    }

    platform::ConsoleCapture console;
    platform::HeadlessInput finger{0};
    platform::SceneObject* originObject = nullptr;
    platform::ARSessionOrigin* origin = nullptr;
    platform::ARPlaneManager* planes = nullptr;
    platform::ARRaycastManager* raycast = nullptr;
    platform::ARTrackedImageManager* images = nullptr;
    platform::PlaneDetectionSwitch* planeSwitch = nullptr;
    platform::Camera* camera = nullptr;
    platform::ARCameraManager* cameraManager = nullptr;
    platform::SceneObject* plantObject = nullptr;
    Quarnwell::Orvanta::CoffeePlant* plant = nullptr;
    platform::SceneObject *rain = nullptr, *clouds = nullptr, *ground = nullptr, *indicator = nullptr,
                          *forceField = nullptr;
};

inline void ExpectNear(platform::Vector3 actual, platform::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace placement_test
