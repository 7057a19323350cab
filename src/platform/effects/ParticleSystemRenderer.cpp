/*
 * Finds the particle system on the same object and reports whether it has anything to draw and how
 * much space that takes. Everything is read from the live particles at each call, so nothing here
 * needs refreshing after a step.
 */
#include "platform/effects/ParticleSystemRenderer.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/effects/ParticleSystem.h"

namespace platform {

ParticleSystem* ParticleSystemRenderer::System() const {
    return HasObject() ? Object().GetComponent<ParticleSystem>() : nullptr;
}

bool ParticleSystemRenderer::HasGeometry() const {
    const ParticleSystem* system = System();
    return system != nullptr && system->ParticleCount() > 0;
}

// The particles live in world space; their box is taken back into the object's space.
platform::Bounds ParticleSystemRenderer::LocalBounds() const {
    const ParticleSystem* system = System();
    // Guards the loop below, which needs at least one particle to give the box a start.
    if (!system || system->ParticleCount() == 0) return platform::Bounds{};
    const Transform& transform = GetTransform();
    bool first = true;
    platform::Bounds box{};
    for (const Particle& particle : system->Particles()) {
        const Vector3 local = transform.InverseTransformPoint(particle.position);
        const Vector3 half{particle.size * 0.5f, particle.size * 0.5f, particle.size * 0.5f};
        // The first particle replaces the default box instead of growing it, so the default's own
        // extent does not count.
        if (first) {
            box = platform::Bounds::FromMinMax(local - half, local + half);
            first = false;
        } else {
            box.Encapsulate(local - half);
            box.Encapsulate(local + half);
        }
    }
    return box;
}

}  // namespace platform
