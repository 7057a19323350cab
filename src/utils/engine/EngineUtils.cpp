/*
 * Walks scene hierarchies to change or collect objects, and builds rendering data from materials,
 * texture strips, matrices and curves. The bulk setters for layers and static flags share one
 * recursive walk that leaves out the starting object, while the object listing has its own walk
 * that includes it. Frustum planes for a camera go through the matrix form, which calls the
 * extraction through a static function pointer, the one piece of state kept here between calls.
 */
#include "utils/engine/EngineUtils.h"

#include "platform/Scene.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Quarnwell::Utils {

using platform::Matrix4x4;
using platform::Plane;
using platform::SceneObject;
using platform::Transform;
using platform::Vector3;

EngineUtils::PlaneExtraction EngineUtils::calculateFrustumPlanesImp = nullptr;

namespace {

template <class Visit>
void ForEachDescendant(Transform& transform, const Visit& visit) {
    // The loop runs over a copy of the child list, so a visit that reparents or adds siblings
    // cannot invalidate the iteration. Each child is visited before its own children are read, so
    // changes the visit makes below that child are walked too.
    for (Transform* child : std::vector<Transform*>(transform.Children())) {
        visit(child->Object());
        ForEachDescendant(*child, visit);
    }
}

void CollectPreOrder(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) CollectPreOrder(child->Object(), out);
}

// One plane from row 3 of the matrix plus or minus another row, scaled to a unit normal the
// way the engine scales its own planes (by the reciprocal of the normal's length), so that
// these planes equal the engine's bit for bit.
Plane PlaneFromRows(const Matrix4x4& m, int row, float sign) {
    // For a point p with w = 1, row 3 gives clip w and row 0 gives clip x, so their sum is at
    // least 0 exactly where x >= -w. With the identity matrix, row 0 and a positive sign, the raw
    // plane is (1, 0, 0, 1), which puts the left side at x = -1.
    const platform::Vector4 last = m.GetRow(3);
    const platform::Vector4 other = m.GetRow(row);
    const platform::Vector4 raw = sign > 0.0f ? last + other : last - other;
    const float length = raw.XYZ().Magnitude();
    // The distance shares the normal's scale, so the plane itself does not move: (0, 0, 2, 6)
    // becomes normal (0, 0, 1) with distance 3. A zero normal gets scale 0 instead of a division
    // by zero.
    const float scale = length > 0.0f ? 1.0f / length : 0.0f;
    return Plane{raw.XYZ() * scale, raw.w * scale};
}

// The clip volume is -w <= x, y, z <= w, so each side is row 3 plus or minus row 0, 1 or 2.
void ExtractFrustumPlanes(std::array<Plane, 6>& planes, const Matrix4x4& m) {
    planes[0] = PlaneFromRows(m, 0, 1.0f);   // left
    planes[1] = PlaneFromRows(m, 0, -1.0f);  // right
    planes[2] = PlaneFromRows(m, 1, 1.0f);   // bottom
    planes[3] = PlaneFromRows(m, 1, -1.0f);  // top
    planes[4] = PlaneFromRows(m, 2, 1.0f);   // near
    planes[5] = PlaneFromRows(m, 2, -1.0f);  // far
}

}  // namespace

// --- Scene graph ---

std::vector<SceneObject*> EngineUtils::FindObjectsOnLayer(int layer) {
    std::vector<SceneObject*> found;
    for (SceneObject* object : platform::AllObjects()) {
        if (object->Layer() == layer) found.push_back(object);
    }
    return found;
}

void EngineUtils::SetAllChildrenStatic(Transform& transform) {
    ForEachDescendant(transform, [](SceneObject& object) { object.SetStatic(true); });
}

void EngineUtils::SetAllChildrenNonStatic(Transform& transform) {
    ForEachDescendant(transform, [](SceneObject& object) { object.SetStatic(false); });
}

void EngineUtils::SetAllChildrenToLayer(Transform& transform, int layer) {
    ForEachDescendant(transform, [layer](SceneObject& object) { object.SetLayer(layer); });
}

void EngineUtils::SetObjectAndAllChildrenToLayer(Transform& transform, int layer) {
    // The shared walk skips its starting object, so that one is set here.
    transform.Object().SetLayer(layer);
    SetAllChildrenToLayer(transform, layer);
}

std::vector<SceneObject*> EngineUtils::GetAllChildren(SceneObject& go) {
    std::vector<SceneObject*> all;
    // The result holds at least go itself, at index 0.
    CollectPreOrder(go, all);
    return all;
}

// --- Components and materials ---

std::unordered_set<std::shared_ptr<platform::Material>> EngineUtils::GetMaterialsInSubtree(
    const SceneObject& tree) {
    // The set compares pointers, so a material shared by several renderers appears once, while
    // separate copies with equal settings stay separate.
    std::unordered_set<std::shared_ptr<platform::Material>> materials;
    for (platform::MeshRenderer* renderer : tree.GetComponentsInChildren<platform::MeshRenderer>()) {
        for (const auto& material : renderer->SharedMaterials()) {
            if (material != nullptr) materials.insert(material);
        }
    }
    return materials;
}

// --- Rendering ---

Engine::Texture3D EngineUtils::Cook3DTexture(const Engine::Texture2D& sourceTexture) {
    // The cube is computed in 64 bits because a height of 1291 already exceeds the 32-bit range. A
    // height of 16 expects 4096 texels and a width of 256.
    const int64_t h = sourceTexture.height;
    const int64_t expected = h * h * h;
    if (h <= 0 || static_cast<int64_t>(sourceTexture.pixels.size()) != expected ||
        static_cast<int64_t>(sourceTexture.width) * h != expected) {
        throw std::invalid_argument("Cook3DTexture: a strip " + std::to_string(h) + " texels high must be " +
                                    std::to_string(h * h) + " wide (" + std::to_string(h) +
                                    " slices side by side), got " + std::to_string(sourceTexture.width) +
                                    " x " + std::to_string(sourceTexture.height) + " with " +
                                    std::to_string(sourceTexture.pixels.size()) + " texels");
    }
    const auto side = static_cast<int32_t>(h);
    Engine::Texture3D volume(side, side, side, Engine::TextureFormat::ARGB32, false);
    volume.filterMode = Engine::TextureFilterMode::Bilinear;
    volume.wrapMode = Engine::TextureWrapMode::Clamp;
    volume.SetPixels32(sourceTexture.pixels);
    volume.Apply();
    return volume;
}

void EngineUtils::NonGarbageCalculateFrustumPlanes(const Matrix4x4& worldToProjectionMatrix,
                                                   std::array<Plane, 6>& planes) {
    // Only the first call binds the pointer, without a lock, which relies on the main-thread rule.
    if (calculateFrustumPlanesImp == nullptr) calculateFrustumPlanesImp = &ExtractFrustumPlanes;
    calculateFrustumPlanesImp(planes, worldToProjectionMatrix);
}

void EngineUtils::NonGarbageCalculateFrustumPlanes(const platform::Camera& camera,
                                                   std::array<Plane, 6>& planes) {
    // The right-hand matrix applies first, taking world to camera and then to clip space, so the
    // planes come out in world space.
    NonGarbageCalculateFrustumPlanes(camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), planes);
}

platform::Curve EngineUtils::Clone(const platform::Curve& curve) {
    platform::Curve copy;
    // Fields are copied one by one, so a field added to the curve type must be copied here as
    // well.
    copy.keys = curve.keys;
    copy.preWrapMode = curve.preWrapMode;
    copy.postWrapMode = curve.postWrapMode;
    return copy;
}

}  // namespace Quarnwell::Utils
