#pragma once

// Draws a mesh deformed by its blend shapes: the plant's trunks and branches, whose first
// blend shape is their growth (0 = not grown, 100 = full length).
//
// Weights are percent, 0..100 per blend shape, clamped. The backend blends the vertices and
// does so again when WeightsVersion() changes. The bounds are those of the current pose (the
// vertices blended linearly with the current weights), worked out when asked for and kept
// until a weight or the mesh changes: a half-grown trunk has a half-grown box, so a camera
// that frames the plant by its bounds follows the growth.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Mesh.h"
#include "platform/Renderer.h"

namespace platform {

class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer, Renderer> {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    // Keeps the weights of the blend shapes that the new mesh also has (by index).
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // std::out_of_range when the mesh has no blend shape `index` (or there is no mesh).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    // One weight per blend shape of the mesh, for the backend.
    std::span<const float> BlendShapeWeights() const;
    // Changes whenever a weight or the mesh changes.
    uint64_t WeightsVersion() const { return weightsVersion_; }

    bool HasGeometry() const override { return mesh_ != nullptr; }
    platform::Bounds LocalBounds() const override;

protected:
    // A clone's copy of the weights, beside the renderer's own lists.
    void CloneExtrasRoom(detail::BlockTally& tally, size_t count) const override {
        Renderer::CloneExtrasRoom(tally, count);
        tally.AddList(sizeof(float), weights_.size(), count);
    }

private:
    void CheckIndex(int index, const char* operation) const;
    size_t MeshBlendShapeCount() const;  // the mesh's blend shapes; 0 without a mesh
    // As many weights as `count`, the mesh's blend shapes.
    void FitWeights(size_t count) const;

    std::shared_ptr<Mesh> mesh_;  // set by the scene; shared with the template's clones
    // Percent per blend shape; sized to the mesh on use. In the block pool, like the renderer.
    mutable std::vector<float, detail::PoolAllocator<float>> weights_;
    uint64_t weightsVersion_ = 1;              // see WeightsVersion()
    mutable platform::Bounds poseBounds_{};    // LocalBounds() of the pose below
    mutable uint64_t poseWeightsVersion_ = 0;  // weightsVersion_ when poseBounds_ was made; 0 = never
    mutable uint64_t poseMeshVersion_ = 0;     // mesh version when poseBounds_ was made
};

}  // namespace platform
