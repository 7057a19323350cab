/*
 * Draws particles as instanced, camera-facing squares. Record walks the particle systems on the
 * CPU and flattens their particles into one instance array, with batches marking the ranges that
 * share a material. Submit uploads that array in one go and issues one instanced draw per batch.
 * Record must come first in each frame, because Submit draws whatever the arrays hold and does not
 * clear them.
 */
#include "backends/render/ParticleRenderer.h"

#include "backends/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "platform/Material.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/SceneObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/ParticleSystemRenderer.h"

namespace backends::render {
namespace {

// Offsets the corner along the camera's right and up axes, so the square faces the viewer. Corners
// reach 0.5, so size is the full edge length: at size 0.2 the corner (0.5, 0.5) lies 0.1 along
// each axis. vCorner is doubled to -1 .. 1, which puts the rim of the round sprite at length 1.
const char* const kParticleVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;      // -0.5 .. 0.5
layout(location = 1) in vec4 aCenterSize;  // per particle: world position, size
layout(location = 2) in vec4 aColor;       // per particle
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = aCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCenterSize.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
  vCorner = aCorner * 2.0;
  vColor = aColor;
}
)";

// A soft round sprite: full in the middle, falling smoothly to nothing at the rim.
const char* const kParticleFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d2 = dot(vCorner, vCorner);
  if (d2 >= 1.0) discard;
  float soft = (1.0 - d2) * (1.0 - d2);
  fragColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

// Fades a particle in over the first tenth of its life and out over the last third.
float AgeFade(float age, float lifetime) {
    // The two ramps are multiplied. At t = 0.05 the first gives 0.5 and the second is clamped to
    // 1, so the result is 0.5; at t = 0.9 the first is 1 and the second 0.1 / 0.33, about 0.3. At
    // t = 0 and t = 1 the particle is invisible.
    const float t = age / lifetime;
    return std::clamp(t / 0.1f, 0.0f, 1.0f) * std::clamp((1.0f - t) / 0.33f, 0.0f, 1.0f);
}

}  // namespace

ParticleRenderer::~ParticleRenderer() { Shutdown(); }

bool ParticleRenderer::Init(std::string& error) {
    // Makes a repeated Init start from nothing instead of leaking the earlier objects.
    Shutdown();
    program_ = LinkProgram("particle", kParticleVertexShader, kParticleFragmentShader, error);
    if (!program_) return false;
    uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    uCameraRight_ = glGetUniformLocation(program_, "uCameraRight");
    uCameraUp_ = glGetUniformLocation(program_, "uCameraUp");

    // The order is bottom-left, bottom-right, top-left, top-right, so the strip's two triangles
    // fill the square.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};  // a triangle strip
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // Attribute 0 advances per vertex and is the same for every batch, so it is set once.
    // Attributes 1 and 2 depend on the batch's first instance and are set in Submit.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void ParticleRenderer::Shutdown() {
    if (program_) glDeleteProgram(program_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (cornerBuffer_) glDeleteBuffers(1, &cornerBuffer_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    program_ = 0;
    vertexArray_ = cornerBuffer_ = instanceBuffer_ = 0;
    // Must go back to zero with the buffer: a new buffer has no storage, and a stale capacity
    // would make Submit skip the allocation and write into nothing.
    bufferCapacity_ = 0;
}

void ParticleRenderer::Record() {
    // clear() keeps the vectors' capacity, so the memory is reused from frame to frame.
    instances_.clear();
    batches_.clear();
    // The property id is looked up on the first call and kept for the life of the program.
    static const int colorId = platform::MaterialPropertyBlock::PropertyToId("_Color");
    for (platform::ParticleSystem* system : platform::ParticleSystems()) {
        if (system->ParticleCount() == 0 || !system->IsActiveAndEnabled()) continue;
        const auto* renderer = system->Object().GetComponent<platform::ParticleSystemRenderer>();
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        const auto& materials = renderer->SharedMaterials();
        // The first shared material is the one used; a system whose list is empty or starts with
        // null is skipped.
        const platform::Material* material = materials.empty() ? nullptr : materials.front().get();
        if (!material) continue;
        const platform::MaterialPropertyBlock& values = material->Values();
        const platform::Color tint =
            values.HasColor(colorId) ? values.GetColor(colorId) : platform::Color{1.0f, 1.0f, 1.0f, 1.0f};

        // Compares with the last batch alone, so systems keep their order: materials A, A, B, A
        // give three batches, not two. Every batch gets at least one particle, since empty systems
        // were skipped above.
        if (batches_.empty() || batches_.back().material != material) {
            batches_.push_back({material, static_cast<uint32_t>(instances_.size()), 0});
        }
        for (const platform::Particle& p : system->Particles()) {
            Instance& instance = instances_.emplace_back();
            instance.centerSize[0] = p.position.x;
            instance.centerSize[1] = p.position.y;
            instance.centerSize[2] = p.position.z;
            instance.centerSize[3] = p.size;
            instance.color[0] = p.color.r * tint.r;
            instance.color[1] = p.color.g * tint.g;
            instance.color[2] = p.color.b * tint.b;
            // The fade touches alpha alone; the colour keeps its full strength while the particle
            // appears and vanishes.
            instance.color[3] = p.color.a * tint.a * AgeFade(p.age, p.lifetime);
        }
        // Recomputed from the start of the batch, so it also covers earlier systems that were
        // merged into it: first = 100 with 160 instances so far gives 60.
        batches_.back().count = static_cast<uint32_t>(instances_.size()) - batches_.back().first;
    }
}

int ParticleRenderer::Submit(const float viewProjection[16], platform::Vector3 cameraRight,
                             platform::Vector3 cameraUp) {
    // With nothing to draw, GL state is not touched.
    if (!program_ || instances_.empty()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Storage grows by half as much again to avoid a reallocation whenever a few particles are
    // added: 100 instances reserve 1024, and 2000 reserve 3000. It does not shrink until Shutdown.
    if (instances_.size() > bufferCapacity_) {
        bufferCapacity_ = std::max<size_t>(instances_.size() * 3 / 2, 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(Instance)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                    instances_.data());

    glUseProgram(program_);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection);
    glUniform3f(uCameraRight_, cameraRight.x, cameraRight.y, cameraRight.z);
    glUniform3f(uCameraUp_, cameraUp.x, cameraUp.y, cameraUp.z);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the scene's depth but leave it unchanged; otherwise the nearly
    // clear rim of one sprite would cut holes in those drawn later behind it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vertexArray_);
    int drawCalls = 0;
    for (const Batch& batch : batches_) {
        const GLsizei stride = sizeof(Instance);
        // ES 3.0 has no draw call with a base instance, so each batch moves the attribute pointers
        // instead. An Instance is eight floats, 32 bytes: a batch with first = 100 starts at byte
        // 3200, and its colours at 3216.
        const size_t base = static_cast<size_t>(batch.first) * sizeof(Instance);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base));
        // A divisor of 1 advances the attribute once per instance, so the four corners share one
        // centre, size and colour.
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glVertexAttribDivisor(2, 1);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
        ++drawCalls;
    }
    glBindVertexArray(0);
    // glClear obeys the depth mask too, so leaving it off would keep the next frame's depth buffer
    // from being cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return drawCalls;
}

}  // namespace backends::render
