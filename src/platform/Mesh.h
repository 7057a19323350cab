#pragma once

// A triangle mesh as the engine records it: vertices, normals, texture coordinates, triangles
// and blend shapes. The renderer backend reads it and uploads it again when Version() changes.
//
// The plant's trunk and branch meshes carry their growth as their first blend shape
// (weight 0 = not grown, 100 = full length), so a mesh knows both its own bounds and the
// bounds it can reach with its blend shapes.
//
// Fill a mesh in the order vertices, normals and texture coordinates, triangles, blend shapes:
// each setter checks its array against what is already there and throws std::invalid_argument
// with the mesh's name and what was expected. Clear() starts over.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/math/Vector.h"

namespace platform {

struct BlendShape {
    std::string name;                    // as the modeller named it ("Growth")
    std::vector<Vector3> deltaVertices;  // per vertex: offset at weight 100, mesh space
    std::vector<Vector3> deltaNormals;   // per vertex, or empty: normals do not change
};

class Mesh;

// A coarser stand-in for a mesh, drawn in its place while the mesh's bounds are at most
// `maxPixels` across on the screen (a cherry a few pixels across needs a few dozen triangles,
// not eighty).
struct MeshDetailLevel {
    std::shared_ptr<const Mesh> mesh;  // same shape and material layout, fewer triangles
    float maxPixels = 0.0f;            // screen pixels across the bounds' sphere, at most
};

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    // A copy is a mesh of its own, with a version of its own.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::string& Name() const { return name_; }
    void SetName(std::string name);

    // Fewer vertices than the triangles use, or a count that differs from the normals,
    // texture coordinates or blend shapes already set, is an error.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    // One per vertex, or none.
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector3>& Normals() const { return normals_; }
    // One per vertex, or none.
    void SetUV(std::vector<Vector2> uv);
    const std::vector<Vector2>& UV() const { return uv_; }
    // Three indices per triangle, each below the vertex count; clockwise seen from the front.
    void SetTriangles(std::vector<uint32_t> triangles);
    const std::vector<uint32_t>& Triangles() const { return triangles_; }

    // Face normals averaged per vertex, weighted by face area.
    void RecalculateNormals();

    // One delta per vertex (and none or one delta normal per vertex). Adding or clearing blend
    // shapes drops the detail levels (they were made for the old ones).
    void AddBlendShape(BlendShape shape);
    int BlendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // std::out_of_range outside 0 .. BlendShapeCount() - 1.
    const BlendShape& GetBlendShape(int index) const;
    // -1 when no blend shape has that name.
    int GetBlendShapeIndex(std::string_view name) const;
    const std::vector<BlendShape>& BlendShapes() const { return blendShapes_; }
    void ClearBlendShapes();

    void Clear();

    // The box around the vertices, in mesh space; zero size at the origin when empty.
    platform::Bounds Bounds() const { return bounds_; }
    // The box around every shape the mesh can take with its blend-shape weights anywhere in
    // 0..100, in mesh space. Equals Bounds() without blend shapes.
    platform::Bounds BoundsWithBlendShapes() const { return blendBounds_; }

    // Coarser levels for small on-screen sizes, each with a smaller maxPixels than the one
    // before it (the finest first): the renderer draws the last level whose maxPixels the
    // mesh's drawn size does not exceed, and this mesh when it exceeds them all. A mesh with
    // blend shapes measures its size by BoundsWithBlendShapes(), and its levels carry the same
    // blend shapes (names, in order), so the renderer's weights pose them alike: a growth tube's
    // coarser levels have fewer rings and sides and grow the same way.
    // Unsorted levels, a level without a mesh or with other blend shapes: std::invalid_argument.
    void SetDetailLevels(std::vector<MeshDetailLevel> levels);
    const std::vector<MeshDetailLevel>& DetailLevels() const { return detailLevels_; }
    // The mesh to draw when the bounds' sphere is `pixels` across on screen.
    const Mesh& ForScreenSize(float pixels) const;

    // Changes on every change of the mesh. Versions are unique across all meshes of the
    // process, so a backend may key a cache on the version alone.
    uint64_t Version() const { return version_; }

private:
    void Touch();
    void UpdateBounds();
    [[noreturn]] void Fail(const std::string& problem) const;

    std::string name_;                           // for messages and the debug tools
    std::vector<Vector3> vertices_;              // mesh space positions
    std::vector<Vector3> normals_;               // unit normals, per vertex or empty
    std::vector<Vector2> uv_;                    // texture coordinates, per vertex or empty
    std::vector<uint32_t> triangles_;            // vertex indices, three per triangle
    std::vector<BlendShape> blendShapes_;        // in the modeller's order; index 0 = growth for the plant
    platform::Bounds bounds_{};                  // see Bounds()
    platform::Bounds blendBounds_{};             // see BoundsWithBlendShapes()
    uint64_t version_ = 0;                       // see Version()
    std::vector<MeshDetailLevel> detailLevels_;  // see SetDetailLevels(); shared with copies
};

}  // namespace platform
