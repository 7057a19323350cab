#pragma once

// Keeps particles over the grow button: each frame the button's world x and y (on the screen
// canvas, its screen point in pixels) become a point on the main camera's near plane, and
// the particles' object moves there.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/math/Vector.h"

class GamePlayParticleController : public platform::ComponentOf<GamePlayParticleController> {
public:
    // Finds the main camera; stops its own particles when disableOnStart.
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    platform::Ref<platform::SceneObject> growButton{"growButton"};  // designer; the button followed
    bool disableOnStart = false;                                    // designer
    platform::Ref<platform::Camera> cam{"cam"};                     // start; the main camera
    platform::Vector3 worldPosition{};                              // world, each frame; where it went
};
