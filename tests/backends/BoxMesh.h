#pragma once
// A closed box for the backends' test scenes: eight corners from `low` to `high`, twelve
// triangles wound outward, normals worked out from them.

#include <memory>
#include <vector>

#include "platform/Mesh.h"
#include "platform/math/Vector.h"

namespace testing_meshes {

inline std::shared_ptr<platform::Mesh> BoxMesh(const char* name, platform::Vector3 low,
                                               platform::Vector3 high) {
    auto mesh = std::make_shared<platform::Mesh>(name);
    std::vector<platform::Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z});
    mesh->SetVertices(v);
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                        2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace testing_meshes
