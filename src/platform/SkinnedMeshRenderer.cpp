/*
 * Stores blend shape weights for a mesh and works out the bounds of the deformed pose. The weight
 * list is fitted to the mesh's current shape count before it is used, even from const methods. A
 * stored change raises weightsVersion_, and LocalBounds compares that and the mesh's version with
 * the ones it last used to decide whether to blend again.
 */
#include "platform/SkinnedMeshRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/SceneObject.h"

namespace platform {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Cutting from 3 shapes to 2 drops the last weight; a later return to 3 brings it back as 0.
    FitWeights(MeshBlendShapeCount());
    // Raised for any mesh, as two different meshes may carry the same version number and the
    // cached bounds would then look current.
    ++weightsVersion_;
}

size_t SkinnedMeshRenderer::MeshBlendShapeCount() const {
    return mesh_ ? static_cast<size_t>(mesh_->BlendShapeCount()) : 0;
}

void SkinnedMeshRenderer::FitWeights(size_t count) const {
    // The mesh may gain blend shapes after it was given to the renderer; new ones start at 0.
    if (weights_.size() != count) {
        weights_.resize(count, 0.0f);
    }
}

void SkinnedMeshRenderer::CheckIndex(int index, const char* operation) const {
    const size_t count = MeshBlendShapeCount();
    if (index >= 0 && static_cast<size_t>(index) < count) {
        return;
    }
    const std::string where = "SkinnedMeshRenderer on '" + Object().Path() + "'";
    const std::string what =
        mesh_ ? "its mesh '" + mesh_->Name() + "' has " + std::to_string(count) + " blend shapes"
              : "it has no mesh";
    throw std::out_of_range(where + ": " + operation + "(" + std::to_string(index) + ") but " + what);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // The mesh's count read once for both: a growing plant sets a weight on every trunk and
    // branch every step.
    const size_t count = MeshBlendShapeCount();
    // The range is tested here so that a valid index costs no second count; CheckIndex then builds
    // the message and throws.
    if (index < 0 || static_cast<size_t>(index) >= count) {
        CheckIndex(index, "SetBlendShapeWeight");
    }
    FitWeights(count);
    const float clamped = std::clamp(weight, 0.0f, 100.0f);
    float& stored = weights_[static_cast<size_t>(index)];
    // Compared after clamping: setting 130 on a weight already at 100 changes nothing and causes
    // no new blend.
    if (stored != clamped) {
        stored = clamped;
        ++weightsVersion_;
    }
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    CheckIndex(index, "GetBlendShapeWeight");
    FitWeights(MeshBlendShapeCount());
    return weights_[static_cast<size_t>(index)];
}

std::span<const float> SkinnedMeshRenderer::BlendShapeWeights() const {
    FitWeights(MeshBlendShapeCount());
    // The span views weights_ itself, so a later resize can invalidate it.
    return weights_;
}

platform::Bounds SkinnedMeshRenderer::LocalBounds() const {
    if (!mesh_) return platform::Bounds{};
    // weightsVersion_ starts at 1 and poseWeightsVersion_ at 0, so the first call with a mesh goes
    // on to compute.
    if (poseWeightsVersion_ == weightsVersion_ && poseMeshVersion_ == mesh_->Version()) return poseBounds_;
    FitWeights(MeshBlendShapeCount());
    const auto& vertices = mesh_->Vertices();
    if (vertices.empty()) {
        poseBounds_ = mesh_->Bounds();
    } else {
        Vector3 min{}, max{};
        for (size_t v = 0; v < vertices.size(); ++v) {
            Vector3 p = vertices[v];
            for (size_t shape = 0; shape < weights_.size(); ++shape) {
                if (weights_[shape] != 0.0f) {
                    // A vertex at y = 1 with a delta of 2 and a weight of 50 lands at y = 2.
                    p += mesh_->GetBlendShape(static_cast<int>(shape)).deltaVertices[v] *
                         (weights_[shape] / 100.0f);
                }
            }
            // The first vertex seeds both corners; starting from zero would pull the origin into
            // each box.
            min = v == 0 ? p : Vector3::Min(min, p);
            max = v == 0 ? p : Vector3::Max(max, p);
        }
        poseBounds_ = platform::Bounds::FromMinMax(min, max);
    }
    poseWeightsVersion_ = weightsVersion_;
    poseMeshVersion_ = mesh_->Version();
    return poseBounds_;
}

}  // namespace platform
