#pragma once

// The same as GamePlayParticleController for any button and camera, nothing cached.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class ParticlePositionController : public platform::ComponentOf<ParticlePositionController> {
public:
    void OnFrame() override;

    platform::Ref<platform::SceneObject> mButton{"mButton"};  // designer; the button followed
    platform::Ref<platform::Camera> mCamera{"mCamera"};       // designer
};
