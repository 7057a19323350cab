#include "backends/render/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "backends/render/GlProgram.h"
#include "backends/render/ParticleRenderer.h"
#include "backends/render/RoomRenderer.h"
#include "backends/render/Shaders.h"
#include "platform/Camera.h"
#include "platform/DebugLines.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/ShaderSupport.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Transform.h"
#include "platform/math/MathF.h"
#include "platform/math/Matrix4x4.h"

namespace backends::render {

namespace {

constexpr int kFloatsPerVertex = 14;      // position, normal, blend position delta, blend normal delta, uv
constexpr int kRigidFloatsPerVertex = 6;  // a mesh without blend shapes: position, normal

// One drawn renderer, as the vertex shader's per-instance attributes read it.
struct InstanceData {
    // The struct is copied byte for byte into the instance buffer: 24 floats, 96 bytes, with color
    // at byte 64 and params at byte 80. SetInstanceAttributes takes its offsets from here, and
    // each member it reads must stay plain floats.
    float model[16];
    float color[4];
    float params[4];  // first blend-shape weight 0..1, _AddMul, _HealthFactor, unused
};

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    bool rigid = false;              // uploaded without blend shape or uv, drawn by the rigid program
    uint64_t version = 0;            // the platform mesh version uploaded
    uint32_t lastUsedFrame = 0;      // to free meshes nobody draws any more
    std::vector<float> growthPath;   // growth tubes: 4 floats per ring (centre, s); empty otherwise
    uint64_t growthPathVersion = 0;  // the version of the mesh growthPath was taken from
};

// What one renderer contributes to a frame, before sorting into batches.
struct DrawItem {
    const platform::Mesh* mesh;
    // The mesh the renderer holds: `mesh` itself or the finer mesh that `mesh` is a detail level
    // of. A growth tube's level grows along its finest rings' path, so its tip stands where the
    // full tube's would.
    const platform::Mesh* pathSource;
    const platform::Material* material;
    uint32_t batch;  // the rank of its mesh, path source and material by first appearance this frame
    InstanceData instance;
};

// Batches are ordered by when their pair first appears in the renderers' order, never by
// address: the heap's addresses change with anything (the length of a path given on the
// command line), and so would the drawing order and every pixel where two batches meet at the
// same depth.
struct BatchKey {
    const platform::Mesh* mesh;
    const platform::Mesh* pathSource;
    const platform::Material* material;
    bool operator==(const BatchKey&) const = default;
};

uint32_t BatchRank(std::vector<BatchKey>& seen, const BatchKey& key) {
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i] == key) return static_cast<uint32_t>(i);
    seen.push_back(key);
    return static_cast<uint32_t>(seen.size() - 1);
}

void CopyMatrix(const platform::Matrix4x4& m, float* out) {
    // Writes column after column, the layout GL expects when the transpose flag is GL_FALSE. The
    // translation, m(0..2, 3), therefore lands in out[12] to out[14].
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) out[column * 4 + row] = m(row, column);
}

void CopyColor(const platform::Color& c, float* out) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// One of the scene's programs and its uniforms' locations (-1: the program has no such uniform).
struct SceneProgram {
    GLuint program = 0;
    // A location of -1 is what GL reports for a uniform the linked program doesn't use, and
    // setting it is silently ignored, so these need no check before use.
    GLint uViewProjection = -1, uShading = -1, uBaseColor = -1, uGlossiness = -1;
    GLint uLightDirection = -1, uLightColor = -1, uAmbientSky = -1, uAmbientGround = -1;
    GLint uCameraPosition = -1;
    GLint uGrowthRingCount = -1, uGrowthPath = -1;

    bool Link(const char* pass, const char* vertexSource, std::string& error) {
        program = LinkProgram(pass, vertexSource, kFragmentShaderSource, error);
        if (!program) return false;
        uViewProjection = glGetUniformLocation(program, "uViewProjection");
        uShading = glGetUniformLocation(program, "uShading");
        uBaseColor = glGetUniformLocation(program, "uBaseColor");
        uGlossiness = glGetUniformLocation(program, "uGlossiness");
        uLightDirection = glGetUniformLocation(program, "uLightDirection");
        uLightColor = glGetUniformLocation(program, "uLightColor");
        uAmbientSky = glGetUniformLocation(program, "uAmbientSky");
        uAmbientGround = glGetUniformLocation(program, "uAmbientGround");
        uCameraPosition = glGetUniformLocation(program, "uCameraPosition");
        uGrowthRingCount = glGetUniformLocation(program, "uGrowthRingCount");
        uGrowthPath = glGetUniformLocation(program, "uGrowthPath");
        return true;
    }
    void Free() {
        if (program) glDeleteProgram(program);
        program = 0;
    }
};

}  // namespace

struct GlesRenderer::State {
    SceneProgram growth;                    // meshes with a blend shape: the growth tubes
    SceneProgram rigid;                     // meshes without: leaves, petals, cherries, the ground
    const SceneProgram* current = nullptr;  // the program in use while the batches are drawn

    GLuint lineProgram = 0;
    GLint uLineViewProjection = -1;
    GLuint lineVertexArray = 0, lineBuffer = 0;
    std::vector<float> lineVertices;  // 7 floats a vertex: position, colour

    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;  // instances the buffer holds

    // Keyed by address without owning the mesh. Entries appear when a batch is first drawn and go
    // in the clean-up at the end of Submit, or in Shutdown.
    std::unordered_map<const platform::Mesh*, GpuMesh> meshes;
    GpuMesh ground;
    GLsizei groundIndexCount = 0;

    // Scratch kept between frames so a steady frame allocates nothing.
    std::vector<DrawItem> items;
    std::vector<uint32_t> order;
    std::vector<BatchKey> batches;
    std::vector<InstanceData> instances;
    std::vector<float> vertexScratch;

    uint32_t frame = 0;

    ParticleRenderer particles;  // the pass after the scene (backends/render/ParticleRenderer.h)
    RoomRenderer room;           // the AR camera image behind the scene; GL objects freed with this state

    // Interned parameter names.
    int colorId = platform::MaterialPropertyBlock::PropertyToId("_Color");
    // Looking names up once here lets Record and Submit query property blocks by integer for each
    // renderer and material.
    int addMulId = platform::MaterialPropertyBlock::PropertyToId("_AddMul");
    int healthId = platform::MaterialPropertyBlock::PropertyToId("_HealthFactor");
    int baseColorId = platform::MaterialPropertyBlock::PropertyToId("_BaseColor");
    int glossinessId = platform::MaterialPropertyBlock::PropertyToId("_Gloss");

    // A frame's submission, in the order Submit runs it.
    void UploadInstances();
    void SetFrameUniforms(const platform::Camera& camera, const RendererSettings& settings,
                          const float* viewProjection);
    void Use(const SceneProgram& p);
    void DrawGround(const RendererSettings& settings, FrameStats& stats);
    void DrawBatch(size_t first, size_t last, int64_t finishEveryTriangles, FrameStats& stats);
    void DrawBatches(int64_t finishEveryTriangles, FrameStats& stats);
    int DrawDebugLines(const float* viewProjection);
    void ForgetUnusedMeshes();
};

namespace {

// Points the per-instance attributes of the bound vertex array at the batch's first instance, in
// whichever buffer is bound to GL_ARRAY_BUFFER. GLES 3.0 has no draw call with a base instance, so
// the start goes into the offsets instead: for firstInstance 10 the base is 960 bytes, the third
// model column starts at 992 and the colour at 1024.
void SetInstanceAttributes(size_t firstInstance) {
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const size_t base = firstInstance * sizeof(InstanceData);
    // A mat4 attribute takes four consecutive locations, one vec4 column each, 16 bytes apart.
    for (unsigned i = 0; i < 4; ++i) {
        const unsigned location = attribute::kModel0 + i;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + i * 16));
        // A divisor of 1 advances the attribute once per instance; with the default 0 it would
        // advance per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(attribute::kColor);
    glVertexAttribPointer(attribute::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
    glVertexAttribDivisor(attribute::kColor, 1);
    glEnableVertexAttribArray(attribute::kParams);
    glVertexAttribPointer(attribute::kParams, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, params)));
    glVertexAttribDivisor(attribute::kParams, 1);
}

// The bound vertex array's per-vertex attributes: all five, or a rigid mesh's position and normal.
void SetVertexAttributes(bool rigid) {
    const GLsizei stride = (rigid ? kRigidFloatsPerVertex : kFloatsPerVertex) * sizeof(float);
    const unsigned locations[] = {attribute::kPosition, attribute::kNormal, attribute::kBlendPosition,
                                  attribute::kBlendNormal};
    for (unsigned i = 0; i < 4; ++i) {
        if (rigid && i >= 2) {
            glDisableVertexAttribArray(locations[i]);
            continue;
        }
        glEnableVertexAttribArray(locations[i]);
        glVertexAttribPointer(locations[i], 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<size_t>(i) * 3 * sizeof(float)));
    }
    if (rigid) {
        glDisableVertexAttribArray(attribute::kUv);
        return;
    }
    glEnableVertexAttribArray(attribute::kUv);
    glVertexAttribPointer(attribute::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(12 * sizeof(float)));
}

// A growth tube's path as the shader reads it: the centre of each ring of grown vertices (one
// ring per distinct uv.y), ascending in s. Empty when the mesh is no growth tube or has more
// rings than the shader takes.
std::vector<float> GrowthPathOf(const platform::Mesh& mesh) {
    std::vector<float> path;
    // Only blend shape 0 counts, as it is the one UploadMesh uploads. The check on its name tells
    // growth tubes from other meshes with blend shapes.
    if (mesh.BlendShapeCount() == 0 || mesh.GetBlendShape(0).name != "Growth") return path;
    const auto& uv = mesh.UV();
    const auto& vertices = mesh.Vertices();
    const auto& delta = mesh.GetBlendShape(0).deltaVertices;
    // Each vertex needs a uv to find its ring. The deltas are indexed the same way without a
    // check, so the shape must hold one per vertex.
    if (uv.size() != vertices.size()) return path;
    struct Ring {
        float s;
        platform::Vector3 min, max;
    };
    std::vector<Ring> rings;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const platform::Vector3 grown = vertices[i] + delta[i];
        // Vertices belong to one ring when their uv.y differs by less than 1e-6. The search is
        // linear over the rings found so far, which is acceptable because it runs per upload and
        // not per frame.
        auto it = std::find_if(rings.begin(), rings.end(),
                               [&](const Ring& r) { return std::fabs(r.s - uv[i].y) < 1e-6f; });
        if (it == rings.end()) {
            rings.push_back({uv[i].y, grown, grown});
            continue;
        }
        // Widens the ring's bounding box by the grown position. If the grown x values of a ring
        // run from -0.1 to 0.3, its centre below becomes x = 0.1.
        it->min = platform::Vector3{std::min(it->min.x, grown.x), std::min(it->min.y, grown.y),
                                    std::min(it->min.z, grown.z)};
        it->max = platform::Vector3{std::max(it->max.x, grown.x), std::max(it->max.y, grown.y),
                                    std::max(it->max.z, grown.z)};
    }
    // One ring gives no path to follow, and more than kMaxGrowthRings would not fit the shader. An
    // empty result makes Submit set the ring count to 0.
    if (rings.size() < 2 || rings.size() > static_cast<size_t>(kMaxGrowthRings)) return path;
    std::sort(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) { return a.s < b.s; });
    for (const Ring& r : rings) {
        // A ring is symmetric about the path, so the middle of its box is the path point.
        path.insert(path.end(), {(r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f,
                                 (r.min.z + r.max.z) * 0.5f, r.s});
    }
    return path;
}

// Uploads vertices as [position, normal, first blend-shape delta, its normal delta, uv], or as
// [position, normal] when the mesh has no blend shape (the rigid program reads no more).
void UploadMesh(const platform::Mesh& mesh, GpuMesh& gpu, std::vector<float>& scratch) {
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const auto& vertices = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const platform::BlendShape* shape = mesh.BlendShapeCount() > 0 ? &mesh.GetBlendShape(0) : nullptr;
    const bool rigid = shape == nullptr;
    const size_t stride = rigid ? kRigidFloatsPerVertex : kFloatsPerVertex;
    scratch.assign(vertices.size() * stride, 0.0f);
    for (size_t i = 0; i < vertices.size(); ++i) {
        float* v = &scratch[i * stride];
        v[0] = vertices[i].x;
        v[1] = vertices[i].y;
        v[2] = vertices[i].z;
        const platform::Vector3 n = i < normals.size() ? normals[i] : platform::Vector3{0.0f, 1.0f, 0.0f};
        v[3] = n.x;
        v[4] = n.y;
        v[5] = n.z;
        if (rigid) continue;
        if (i < mesh.UV().size()) {
            v[12] = mesh.UV()[i].x;
            v[13] = mesh.UV()[i].y;
        }
        if (shape) {
            const platform::Vector3 d = shape->deltaVertices[i];
            v[6] = d.x;
            v[7] = d.y;
            v[8] = d.z;
            if (i < shape->deltaNormals.size()) {
                v[9] = shape->deltaNormals[i].x;
                v[10] = shape->deltaNormals[i].y;
                v[11] = shape->deltaNormals[i].z;
            }
        }
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                 GL_STATIC_DRAW);
    SetVertexAttributes(rigid);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const auto& triangles = mesh.Triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(triangles.size());
    gpu.rigid = rigid;
    gpu.version = mesh.Version();
}

void FreeMesh(GpuMesh& gpu) {
    if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    // Clearing the struct zeroes the names, so a second call deletes nothing, and an upload into
    // it would create new objects.
    gpu = {};
}

// A flat disk of `segments` wedges in the xz plane, radius 1, facing up; rigid.
void BuildGroundMesh(GpuMesh& gpu, std::vector<float>& scratch) {
    constexpr int kSegments = 64;
    scratch.assign(static_cast<size_t>(kSegments + 1) * kRigidFloatsPerVertex, 0.0f);
    std::vector<uint32_t> indices;
    for (int i = 0; i <= kSegments; ++i) {
        float* v = &scratch[static_cast<size_t>(i) * kRigidFloatsPerVertex];
        if (i > 0) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i - 1) / kSegments;
            v[0] = std::cos(angle);
            v[2] = std::sin(angle);
            indices.insert(indices.end(),
                           {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i % kSegments + 1)});
        }
        v[4] = 1.0f;  // normal up
    }
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                 GL_STATIC_DRAW);
    SetVertexAttributes(true);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.rigid = true;
}

// The squared length of the longest of the model matrix's three axes.
float LongestAxisSquared(const platform::Matrix4x4& model) {
    float scaleSquared = 0.0f;
    for (int column = 0; column < 3; ++column) {
        const platform::Vector3 axis{model(0, column), model(1, column), model(2, column)};
        scaleSquared = std::max(scaleSquared, axis.SqrMagnitude());
    }
    return scaleSquared;
}

// How many screen pixels the sphere around `mesh`'s bounds spans, drawn with `model` by a
// camera at `eye` looking along `forward`. At or behind the eye: as large as can be.
float ScreenPixelsAcross(const platform::Mesh& mesh, const platform::Matrix4x4& model, platform::Vector3 eye,
                         platform::Vector3 forward, float pixelsPerMetreAtOne) {
    const platform::Bounds bounds = mesh.BoundsWithBlendShapes();  // a growth tube: as grown
    const platform::Vector3 centre = model.MultiplyPoint3x4(bounds.center);
    const float scaleSquared = LongestAxisSquared(model);
    const float depth = platform::Vector3::Dot(centre - eye, forward);
    if (!(depth > 1e-4f)) return std::numeric_limits<float>::max();
    return 2.0f * std::sqrt(bounds.extents.SqrMagnitude() * scaleSquared) * pixelsPerMetreAtOne / depth;
}

}  // namespace

GlesRenderer::GlesRenderer() = default;
// Shutdown makes GL calls, so the context must still be current when a renderer that was
// initialised is destroyed.
GlesRenderer::~GlesRenderer() { Shutdown(); }

bool GlesRenderer::Init(std::string& error) {
    Shutdown();
    auto state = std::make_unique<State>();
    if (!state->growth.Link("scene", GrowthVertexShaderSource().c_str(), error)) return false;
    if (!state->rigid.Link("rigid scene", RigidVertexShaderSource().c_str(), error)) {
        state->growth.Free();
        return false;
    }
    state->lineProgram = LinkProgram("debug line", kLineVertexShaderSource, kLineFragmentShaderSource, error);
    if (!state->lineProgram) {
        state->growth.Free();
        state->rigid.Free();
        return false;
    }
    state->uLineViewProjection = glGetUniformLocation(state->lineProgram, "uViewProjection");
    glGenVertexArrays(1, &state->lineVertexArray);
    glGenBuffers(1, &state->lineBuffer);
    glBindVertexArray(state->lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, state->lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    if (!state->particles.Init(error)) {
        state->growth.Free();
        state->rigid.Free();
        glDeleteProgram(state->lineProgram);
        return false;
    }
    glGenBuffers(1, &state->instanceBuffer);
    BuildGroundMesh(state->ground, state->vertexScratch);
    platform::SetSupportedShaders(SupportedShaderNames());
    state_ = std::move(state);
    if (!ui_.Init(error)) {
        Shutdown();
        return false;
    }
    return true;
}

void GlesRenderer::Shutdown() {
    ui_.Shutdown();
    if (!state_) return;
    for (auto& [mesh, gpu] : state_->meshes) FreeMesh(gpu);
    FreeMesh(state_->ground);
    if (state_->instanceBuffer) glDeleteBuffers(1, &state_->instanceBuffer);
    state_->growth.Free();
    state_->rigid.Free();
    if (state_->lineProgram) glDeleteProgram(state_->lineProgram);
    if (state_->lineVertexArray) glDeleteVertexArrays(1, &state_->lineVertexArray);
    if (state_->lineBuffer) glDeleteBuffers(1, &state_->lineBuffer);
    state_->particles.Shutdown();
    state_.reset();
}

FrameStats GlesRenderer::Render(int width, int height) {
    Record(width, height);
    return Submit(width, height);
}

void GlesRenderer::Record(int width, int height) {
    ui_.Record(width, height);
    if (!state_) return;
    State& s = *state_;
    s.items.clear();
    s.instances.clear();
    s.order.clear();
    s.batches.clear();
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return;
    camera->pixelWidth = width;
    camera->pixelHeight = height;

    // Screen pixels across per metre at one metre in front of the camera: a mesh with detail
    // levels is drawn by the level that its bounds' size on screen asks for.
    const float tanHalfFov = std::tan(camera->fieldOfView * 0.5f * platform::Deg2Rad);
    const float pixelsPerMetreAtOne =
        tanHalfFov > 0.0f ? 0.5f * static_cast<float>(height) / tanHalfFov : 0.0f;
    const platform::Transform& eye = camera->GetTransform();
    const platform::Vector3 eyePosition = eye.Position();
    const platform::Vector3 eyeForward = eye.Forward();

    // 1. Gather what is drawn this frame.
    for (platform::Renderer* renderer : platform::Renderers()) {
        if (!renderer->IsActiveAndEnabled() || !renderer->HasGeometry()) continue;
        const platform::Mesh* mesh = nullptr;
        float blendWeight = 0.0f;
        if (auto* meshRenderer = platform::ComponentAs<platform::MeshRenderer>(renderer)) {
            mesh = meshRenderer->SharedMesh().get();
        } else if (auto* skinned = platform::ComponentAs<platform::SkinnedMeshRenderer>(renderer)) {
            mesh = skinned->SharedMesh().get();
            const auto weights = skinned->BlendShapeWeights();
            if (!weights.empty()) blendWeight = weights[0] / 100.0f;
        }
        const auto& materials = renderer->SharedMaterials();
        const platform::Material* material = materials.empty() ? nullptr : materials.front().get();
        if (!mesh || !material || mesh->Triangles().empty()) continue;
        const platform::Matrix4x4& model = renderer->GetTransform().LocalToWorldMatrix();
        // Scaled to nothing (a flower that has set its fruit, a leaf not yet out): every vertex
        // on one point, no pixel drawn, yet each would still be shaded and set up.
        if (LongestAxisSquared(model) == 0.0f) continue;
        const platform::Mesh* pathSource = mesh;
        if (!mesh->DetailLevels().empty() && pixelsPerMetreAtOne > 0.0f)
            mesh = &mesh->ForScreenSize(
                ScreenPixelsAcross(*mesh, model, eyePosition, eyeForward, pixelsPerMetreAtOne));

        DrawItem& item = s.items.emplace_back();
        item.mesh = mesh;
        item.pathSource = pathSource;
        item.material = material;
        item.batch = BatchRank(s.batches, {mesh, pathSource, material});
        CopyMatrix(model, item.instance.model);
        const platform::MaterialPropertyBlock& block = renderer->PropertyBlock();
        const platform::MaterialPropertyBlock& values = material->Values();
        auto colorOf = [&](int id, platform::Color fallback) {
            if (block.HasColor(id)) return block.GetColor(id);
            if (values.HasColor(id)) return values.GetColor(id);
            return fallback;
        };
        auto floatOf = [&](int id, float fallback) {
            if (block.HasFloat(id)) return block.GetFloat(id);
            if (values.HasFloat(id)) return values.GetFloat(id);
            return fallback;
        };
        CopyColor(colorOf(s.colorId, platform::Color{1.0f, 1.0f, 1.0f, 1.0f}), item.instance.color);
        item.instance.params[0] = blendWeight;
        item.instance.params[1] = floatOf(s.addMulId, 0.0f);
        item.instance.params[2] = floatOf(s.healthId, 1.0f);
        item.instance.params[3] = 0.0f;
    }

    // 2. Sort into batches of one mesh and one material, and lay their instances out in a row.
    s.order.resize(s.items.size());
    std::iota(s.order.begin(), s.order.end(), 0u);
    std::sort(s.order.begin(), s.order.end(), [&](uint32_t a, uint32_t b) {
        const DrawItem& x = s.items[a];
        const DrawItem& y = s.items[b];
        if (x.batch != y.batch) return x.batch < y.batch;
        return a < b;  // within a batch, in the renderers' order
    });
    s.instances.resize(s.items.size());
    for (size_t i = 0; i < s.order.size(); ++i) s.instances[i] = s.items[s.order[i]].instance;

    // 3. The particles, drawn after the scene.
    s.particles.Record();
}

// The frame's instances into the one instance buffer, grown by half again when too small.
void GlesRenderer::State::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (instances.size() > instanceCapacity) {
        instanceCapacity = std::max<size_t>(instances.size() * 3 / 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    if (!instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                        instances.data());
    }
}

// 3. Frame-wide state: camera, light (the first active directional one), ambient.
void GlesRenderer::State::SetFrameUniforms(const platform::Camera& camera, const RendererSettings& settings,
                                           const float* viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // leaves and petals are seen from both sides (DrawBatch)
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the engine's meshes turn clockwise seen from the front
    const platform::Vector3 cameraPosition = camera.GetTransform().Position();

    platform::Vector3 lightDirection{0.3f, -1.0f, 0.4f};
    platform::Color lightColor{0.0f, 0.0f, 0.0f, 1.0f};
    for (platform::Light* light : platform::Lights()) {
        if (!light->IsActiveAndEnabled() || light->type != platform::LightType::Directional) continue;
        lightDirection = light->Direction();
        lightColor = platform::Color{light->color.r * light->intensity, light->color.g * light->intensity,
                                     light->color.b * light->intensity, 1.0f};
        break;
    }
    for (const SceneProgram* p : {&growth, &rigid}) {
        glUseProgram(p->program);
        glUniformMatrix4fv(p->uViewProjection, 1, GL_FALSE, viewProjection);
        glUniform3f(p->uCameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
        glUniform3f(p->uLightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
        glUniform3f(p->uLightColor, lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(p->uAmbientSky, settings.ambientSky.r, settings.ambientSky.g, settings.ambientSky.b);
        glUniform3f(p->uAmbientGround, settings.ambientGround.r, settings.ambientGround.g,
                    settings.ambientGround.b);
    }
    current = &rigid;
}

void GlesRenderer::State::Use(const SceneProgram& p) {
    if (current == &p) return;
    glUseProgram(p.program);
    current = &p;
}

// 4a. The studio's ground disk.
void GlesRenderer::State::DrawGround(const RendererSettings& settings, FrameStats& stats) {
    glBindVertexArray(ground.vertexArray);
    for (unsigned location = attribute::kModel0; location <= attribute::kParams; ++location)
        glDisableVertexAttribArray(location);
    const float r = settings.groundRadius;
    const platform::Vector3 c = settings.groundCenter;
    glVertexAttrib4f(attribute::kModel0 + 0, r, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(attribute::kModel0 + 1, 0.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(attribute::kModel0 + 2, 0.0f, 0.0f, r, 0.0f);
    glVertexAttrib4f(attribute::kModel0 + 3, c.x, c.y, c.z, 1.0f);
    glVertexAttrib4f(attribute::kColor, settings.groundColor.r, settings.groundColor.g,
                     settings.groundColor.b, 1.0f);
    glVertexAttrib4f(attribute::kParams, 0.0f, 0.0f, 1.0f, 0.0f);
    Use(rigid);
    glUniform1i(rigid.uShading, static_cast<int>(ShadingModel::Ground));
    glUniform3f(rigid.uBaseColor, 1.0f, 1.0f, 1.0f);
    glUniform1f(rigid.uGlossiness, 0.1f);
    glDrawElements(GL_TRIANGLES, ground.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += ground.indexCount / 3;
}

// 4b. One instanced draw of the sorted items first..last (one mesh, one material), or parts of
// about finishEveryTriangles each finished in turn (RendererSettings); the mesh uploaded again
// when it has changed.
void GlesRenderer::State::DrawBatch(size_t first, size_t last, int64_t finishEveryTriangles,
                                    FrameStats& stats) {
    const DrawItem& head = items[order[first]];
    GpuMesh& gpu = meshes[head.mesh];
    if (gpu.version != head.mesh->Version()) UploadMesh(*head.mesh, gpu, vertexScratch);
    if (gpu.growthPathVersion != head.pathSource->Version()) {
        gpu.growthPath = GrowthPathOf(*head.pathSource);
        gpu.growthPathVersion = head.pathSource->Version();
    }
    gpu.lastUsedFrame = frame;

    const platform::Material& material = *head.material;
    const platform::MaterialPropertyBlock& values = material.Values();
    const platform::Color base =
        values.HasColor(baseColorId) ? values.GetColor(baseColorId) : platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
    const ShadingModel shading = ShadingModelForShader(material.ShaderName().c_str());
    const SceneProgram& p = gpu.rigid ? rigid : growth;
    Use(p);
    glUniform1i(p.uShading, static_cast<int>(shading));
    // Trunks, branches and cherries are closed: every pixel of a face turned away is covered by
    // a nearer face toward the camera, so those are left out before they are set up and binned
    // (half of these triangles). Leaves and petals are seen from both sides.
    if (ClosedSurfaces(shading))
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glUniform3f(p.uBaseColor, base.r, base.g, base.b);
    glUniform1f(p.uGlossiness, values.HasFloat(glossinessId) ? values.GetFloat(glossinessId) : 0.3f);

    if (!gpu.rigid) {
        const auto rings = static_cast<GLsizei>(gpu.growthPath.size() / 4);
        glUniform1i(p.uGrowthRingCount, rings);
        if (rings > 0) glUniform4fv(p.uGrowthPath, rings, gpu.growthPath.data());
    }

    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t count = last - first;
    const int64_t perInstance = std::max<int64_t>(gpu.indexCount / 3, 1);
    const size_t part = finishEveryTriangles > 0
                            ? static_cast<size_t>(std::max<int64_t>(finishEveryTriangles / perInstance, 1))
                            : count;
    // In instance order either way, so the picture is the same.
    for (size_t done = 0; done < count; done += part) {
        SetInstanceAttributes(first + done);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(std::min(part, count - done)));
        if (finishEveryTriangles > 0) glFinish();
    }
    ++stats.drawCalls;
    ++stats.batches;
    stats.instances += static_cast<int>(count);
    stats.triangles += static_cast<int64_t>(gpu.indexCount / 3) * static_cast<int64_t>(count);
}

void GlesRenderer::State::DrawBatches(int64_t finishEveryTriangles, FrameStats& stats) {
    size_t first = 0;
    while (first < order.size()) {
        const DrawItem& head = items[order[first]];
        size_t last = first + 1;
        while (last < order.size() && items[order[last]].batch == head.batch) ++last;
        DrawBatch(first, last, finishEveryTriangles, stats);
        first = last;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

// 5b. This frame's debug lines over everything, in one draw; 1 draw call, or 0 without lines.
int GlesRenderer::State::DrawDebugLines(const float* viewProjection) {
    const auto lines = platform::DebugLines::ThisFrame();
    if (lines.empty()) return 0;
    lineVertices.clear();
    for (const platform::DebugLine& line : lines) {
        for (const platform::Vector3& p : {line.from, line.to}) {
            lineVertices.insert(lineVertices.end(),
                                {p.x, p.y, p.z, line.color.r, line.color.g, line.color.b, line.color.a});
        }
    }
    glDisable(GL_DEPTH_TEST);
    glUseProgram(lineProgram);
    glUniformMatrix4fv(uLineViewProjection, 1, GL_FALSE, viewProjection);
    glBindVertexArray(lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices.size() * sizeof(float)),
                 lineVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    return 1;
}

// 6. Forget meshes that nobody has drawn for a while (a reset plant leaves its old ones).
void GlesRenderer::State::ForgetUnusedMeshes() {
    if (frame % 120 != 0) return;
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastUsedFrame > 120) {
            FreeMesh(it->second);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

FrameStats GlesRenderer::Submit(int width, int height) {
    FrameStats stats;
    glViewport(0, 0, width, height);
    const platform::Color& bg = settings_.background;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platform::Camera* camera = platform::Camera::Main();
    if (!state_ || !camera) {
        stats.ui = ui_.Submit(width, height);
        stats.drawCalls += stats.ui.drawCalls;
        lastStats_ = stats;
        return stats;
    }
    State& s = *state_;
    ++s.frame;
    stats.drawCalls += s.room.Draw(*camera);
    s.UploadInstances();
    float viewProjection[16];
    CopyMatrix(camera->ProjectionMatrix() * camera->WorldToCameraMatrix(), viewProjection);
    s.SetFrameUniforms(*camera, settings_, viewProjection);
    // 4. The ground, then one instanced draw per batch.
    if (settings_.drawGround) s.DrawGround(settings_, stats);
    s.DrawBatches(settings_.finishEveryTriangles, stats);

    // 5. Particles over the scene, then debug lines over everything.
    const platform::Transform& eye = camera->GetTransform();
    stats.drawCalls += s.particles.Submit(viewProjection, eye.Right(), eye.Up());
    stats.particles = s.particles.RecordedParticles();
    stats.drawCalls += s.DrawDebugLines(viewProjection);
    s.ForgetUnusedMeshes();
    stats.ui = ui_.Submit(width, height);
    stats.drawCalls += stats.ui.drawCalls;
    lastStats_ = stats;
    return stats;
}

}  // namespace backends::render
