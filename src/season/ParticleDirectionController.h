#pragma once

// Aims its particles: each frame the force over lifetime of its own particle system is set to
// the target's world position (x, y, z as constant forces).

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/effects/ParticleSystem.h"

class ParticleDirectionController : public platform::ComponentOf<ParticleDirectionController> {
public:
    // Finds its own particle system and switches its force over lifetime on.
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    platform::Ref<platform::SceneObject> target{"target"};                       // designer
    platform::Ref<platform::ParticleSystem> mParticleSystem{"mParticleSystem"};  // start; own object's
};
