#pragma once
// The particle pass of the GLES renderer: every live particle of every particle system that
// has an enabled ParticleSystemRenderer with a material, drawn after the 3-D scene as a
// camera-facing square (one instanced draw per run of systems sharing a material).
//
// Reads: the particle's position, size and colour; the material's "_Color" (a tint, white when
// unset). Each particle fades in over the first tenth of its life and out over the last
// third, and is a soft round sprite computed in the fragment shader (no texture yet).
// Blending: alpha over the scene, depth tested against it but not written, so particles hide
// behind the plant yet never behind each other. Not sorted back to front.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace backends::render {

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Needs a current GLES 3 context. false and `error` filled on failure.
    bool Init(std::string& error);
    void Shutdown();

    // Gathers the particles of the frame (no GL call, no allocation once the scratch has grown).
    void Record();
    // Draws what Record gathered. Returns the draw calls made.
    int Submit(const float viewProjection[16], platform::Vector3 cameraRight, platform::Vector3 cameraUp);

    int RecordedParticles() const { return static_cast<int>(instances_.size()); }

private:
    struct Instance {
        float centerSize[4];  // world position, size in metres
        float color[4];       // colour times tint, alpha faded by age
    };
    struct Batch {
        const void* material;  // systems sharing one material draw together
        uint32_t first;
        uint32_t count;
    };

    std::vector<Instance> instances_;  // scratch kept between frames
    std::vector<Batch> batches_;
    size_t bufferCapacity_ = 0;  // instances the GL buffer holds
    unsigned program_ = 0;
    int uViewProjection_ = -1, uCameraRight_ = -1, uCameraUp_ = -1;
    unsigned vertexArray_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
};

}  // namespace backends::render
