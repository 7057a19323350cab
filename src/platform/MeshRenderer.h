#pragma once

// Draws one mesh with its renderer's materials: leaves, flowers, cherries, the pot.

#include <memory>

#include "platform/Mesh.h"
#include "platform/Renderer.h"

namespace platform {

class SceneObject;

class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    bool HasGeometry() const override { return mesh_ != nullptr; }
    platform::Bounds LocalBounds() const override;

private:
    std::shared_ptr<Mesh> mesh_;  // shared with every renderer of the same model; set by the scene
};

// The first mesh renderer on `object` or below it, depth first in child order (a leaf's
// renderer sits on a child of the leaf). Objects inactive in the hierarchy are skipped unless
// includeInactive. nullptr if there is none.
MeshRenderer* FindFirstMeshRenderer(const SceneObject& object, bool includeInactive = false);

}  // namespace platform
