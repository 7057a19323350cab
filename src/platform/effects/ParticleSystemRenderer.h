#pragma once

// Draws the particle system on its own object: each live particle as a camera-facing square
// of its size, in its colour times the material's "_Color", a soft round sprite. The game swaps
// the look by swapping the material (SetSharedMaterial), as the grow button does when the
// flowers open. Without a material, or without a ParticleSystem on the object, nothing draws.
//
// The renderer backend finds these among platform::Renderers() and draws them after the 3-D
// scene, blended over it.

#include "platform/Renderer.h"

namespace platform {

class ParticleSystem;

class ParticleSystemRenderer : public ComponentOf<ParticleSystemRenderer, Renderer> {
public:
    // The system it draws: the first ParticleSystem on its object, or nullptr.
    ParticleSystem* System() const;

    bool HasGeometry() const override;
    platform::Bounds LocalBounds() const override;
};

}  // namespace platform
