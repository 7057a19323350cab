/*
 * Answers two queries by delegation: local bounds come from the shared mesh, or are
 * default-constructed without one, and the search goes to the object.
 */
#include "platform/MeshRenderer.h"

#include "platform/SceneObject.h"

namespace platform {

platform::Bounds MeshRenderer::LocalBounds() const { return mesh_ ? mesh_->Bounds() : platform::Bounds{}; }

MeshRenderer* FindFirstMeshRenderer(const SceneObject& object, bool includeInactive) {
    return object.GetComponentInChildren<MeshRenderer>(includeInactive);
}

}  // namespace platform
