#pragma once

// A provider whose reports the test writes directly, and that records what the AR components
// asked of it. Installed for as long as it lives.

#include <string>
#include <vector>

#include "platform/ar/ARTypes.h"

namespace platform_test {

class ScriptedProvider : public platform::ARProvider {
public:
    ScriptedProvider() { platform::SetARProvider(this); }
    ~ScriptedProvider() override { platform::SetARProvider(nullptr); }

    void StartSession() override { sessionRunning = true; }
    void StopSession() override { sessionRunning = false; }
    void Update(float seconds, float screenAspect) override {
        ++updates;
        lastSeconds = seconds;
        lastAspect = screenAspect;
    }
    platform::ARSessionState SessionState() const override { return state; }
    platform::Pose CameraPose() const override { return cameraPose; }
    float CameraFieldOfView() const override { return fieldOfView; }
    void SetPlaneDetection(bool enabled) override { planeDetection = enabled; }
    void SetImageTracking(bool enabled, const std::vector<platform::ARReferenceImage>& library) override {
        imageTracking = enabled;
        libraryNames.clear();
        for (const auto& image : library) libraryNames.push_back(image.name);
    }
    const std::vector<platform::ARPlaneReport>& Planes() const override { return planes; }
    const std::vector<platform::ARImageReport>& Images() const override { return images; }

    // What the test scripts.
    platform::ARSessionState state = platform::ARSessionState::SessionTracking;
    platform::Pose cameraPose;
    float fieldOfView = 60.0f;
    std::vector<platform::ARPlaneReport> planes;
    std::vector<platform::ARImageReport> images;

    // What the components did.
    bool sessionRunning = false;
    bool planeDetection = false;
    bool imageTracking = false;
    std::vector<std::string> libraryNames;
    int updates = 0;
    float lastSeconds = 0.0f;
    float lastAspect = 0.0f;
};

// A square plane of half size `half` at `position`, facing up.
inline platform::ARPlaneReport SquarePlane(platform::TrackableId id, platform::Vector3 position, float half) {
    return {.id = id,
            .pose = {position, platform::Quaternion::Identity()},
            .boundary = {{-half, -half}, {half, -half}, {half, half}, {-half, half}}};
}

}  // namespace platform_test
