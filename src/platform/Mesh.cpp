/*
 * Checks and stores the arrays of a mesh, and keeps two bounding boxes and a version number in
 * step with them. A setter compares its argument with what is already held and throws before it
 * stores anything, so a refused call leaves the mesh as it was. A change of vertices or blend
 * shapes then recomputes both boxes, and each geometry change takes a fresh version from one
 * process-wide counter. Vertices therefore come first, and detail levels come after the blend
 * shapes they must match. At draw time the screen size picks the mesh itself or one of those
 * levels.
 */
#include "platform/Mesh.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// The counter is atomic, so meshes made on different threads still get different versions. The
// first one handed out is 1.
uint64_t NextVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

std::string Quoted(const std::string& name) { return name.empty() ? "(unnamed)" : "'" + name + "'"; }

using platform::Bounds;

Vector3 Min(Vector3 a, Vector3 b) { return Vector3::Min(a, b); }
Vector3 Max(Vector3 a, Vector3 b) { return Vector3::Max(a, b); }

}  // namespace

Mesh::Mesh() : version_(NextVersion()) {}

Mesh::Mesh(std::string name) : name_(std::move(name)), version_(NextVersion()) {}

Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      triangles_(other.triangles_),
      blendShapes_(other.blendShapes_),
      bounds_(other.bounds_),
      blendBounds_(other.blendBounds_),
      version_(NextVersion()),
      detailLevels_(other.detailLevels_) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        name_ = other.name_;
        vertices_ = other.vertices_;
        normals_ = other.normals_;
        uv_ = other.uv_;
        triangles_ = other.triangles_;
        blendShapes_ = other.blendShapes_;
        bounds_ = other.bounds_;
        blendBounds_ = other.blendBounds_;
        detailLevels_ = other.detailLevels_;
        // Taking over the source's version would give two meshes one number. Self-assignment skips
        // this and keeps the version.
        Touch();
    }
    return *this;
}

void Mesh::Fail(const std::string& problem) const {
    throw std::invalid_argument("Mesh " + Quoted(name_) + ": " + problem);
}

void Mesh::Touch() { version_ = NextVersion(); }

void Mesh::SetName(std::string name) {
    name_ = std::move(name);
    Touch();
}

// The same number of new vertices is accepted with everything else kept, so a shape can be
// deformed without Clear(). The normals then stay as they were until they are set or recalculated.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    const size_t count = vertices.size();
    const auto mismatch = [&](size_t other, const char* what) {
        if (other != 0 && other != count) {
            Fail(std::to_string(count) + " vertices, but " + std::to_string(other) + " " + what +
                 " are set for another vertex count; call Clear() first to build a new shape");
        }
    };
    mismatch(normals_.size(), "normals");
    mismatch(uv_.size(), "texture coordinates");
    if (!blendShapes_.empty()) {
        mismatch(blendShapes_.front().deltaVertices.size(), "blend-shape deltas");
    }
    if (!triangles_.empty()) {
        // The highest index alone decides: if it is 7, at least 8 vertices are needed. The result
        // of max_element may be dereferenced only because the list is not empty.
        const uint32_t highest = *std::max_element(triangles_.begin(), triangles_.end());
        if (highest >= count) {
            Fail(std::to_string(count) + " vertices, but the triangles use vertex " +
                 std::to_string(highest) + "; call Clear() first to build a new shape");
        }
    }
    vertices_ = std::move(vertices);
    // Reads vertices_, so it must follow the move.
    UpdateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) {
        Fail(std::to_string(normals.size()) + " normals for " + std::to_string(vertices_.size()) +
             " vertices; give one normal per vertex, or none");
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) {
        Fail(std::to_string(uv.size()) + " texture coordinates for " + std::to_string(vertices_.size()) +
             " vertices; give one per vertex, or none");
    }
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Fail(std::to_string(triangles.size()) + " triangle indices; expected three per triangle");
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        // This lets RecalculateNormals() index vertices_ without tests of its own; SetVertices()
        // guards the same rule from the other side.
        if (triangles[i] >= vertices_.size()) {
            Fail("triangle index " + std::to_string(i) + " is vertex " + std::to_string(triangles[i]) +
                 ", but the mesh has " + std::to_string(vertices_.size()) +
                 " vertices; set the vertices first");
        }
    }
    triangles_ = std::move(triangles);
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3{0.0f, 0.0f, 0.0f});
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t];
        const uint32_t b = triangles_[t + 1];
        const uint32_t c = triangles_[t + 2];
        // Clockwise from the front in a left-handed world: (b - a) x (c - a) points out of the
        // front face; its length is twice the area, which weights big faces more.
        const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // With a = (0,0,0), b = (0,1,0), c = (1,0,0) the face vector is (0,0,-1): length 1 for an
        // area of 0.5. It is added unscaled, because normalizing each face first would lose the
        // area weight.
        normals[a] = normals[a] + face;
        normals[b] = normals[b] + face;
        normals[c] = normals[c] + face;
    }
    for (Vector3& n : normals) {
        n = n.Normalized();
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::AddBlendShape(BlendShape shape) {
    if (shape.deltaVertices.size() != vertices_.size()) {
        Fail("blend shape '" + shape.name + "' has " + std::to_string(shape.deltaVertices.size()) +
             " vertex deltas for " + std::to_string(vertices_.size()) + " vertices; give one per vertex");
    }
    if (!shape.deltaNormals.empty() && shape.deltaNormals.size() != vertices_.size()) {
        Fail("blend shape '" + shape.name + "' has " + std::to_string(shape.deltaNormals.size()) +
             " normal deltas for " + std::to_string(vertices_.size()) +
             " vertices; give one per vertex, or none");
    }
    blendShapes_.push_back(std::move(shape));
    detailLevels_.clear();  // they were posed by the old blend shapes
    UpdateBounds();
    Touch();
}

// The reference points into the vector, so adding or clearing blend shapes can invalidate it.
const BlendShape& Mesh::GetBlendShape(int index) const {
    if (index < 0 || index >= BlendShapeCount()) {
        throw std::out_of_range("Mesh " + Quoted(name_) + ": blend shape " + std::to_string(index) +
                                " does not exist; the mesh has " + std::to_string(BlendShapeCount()));
    }
    return blendShapes_[static_cast<size_t>(index)];
}

// The match is exact, and adding does not refuse a repeated name: the first shape with that name
// wins.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < blendShapes_.size(); ++i) {
        if (blendShapes_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Mesh::ClearBlendShapes() {
    blendShapes_.clear();
    detailLevels_.clear();  // they were posed by the old blend shapes
    UpdateBounds();
    Touch();
}

// The name stays. With all arrays empty, the next SetVertices() accepts any count.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    triangles_.clear();
    blendShapes_.clear();
    detailLevels_.clear();  // they stood in for the old shape
    UpdateBounds();
    Touch();
}

void Mesh::UpdateBounds() {
    if (vertices_.empty()) {
        // The qualifier is needed: inside the class, plain Bounds names the method.
        bounds_ = blendBounds_ = platform::Bounds{};
        return;
    }
    Vector3 low = vertices_.front();
    Vector3 high = low;
    Vector3 blendLow = low;
    Vector3 blendHigh = low;
    for (size_t v = 0; v < vertices_.size(); ++v) {
        low = Min(low, vertices_[v]);
        high = Max(high, vertices_[v]);
        // Weights are independent, each in 0..1 of its delta: the furthest a vertex can go
        // along an axis is the sum of the deltas that point that way.
        Vector3 reachLow = vertices_[v];
        Vector3 reachHigh = vertices_[v];
        for (const BlendShape& shape : blendShapes_) {
            const Vector3 d = shape.deltaVertices[v];
            // Only the negative part of a delta lowers the reach and only the positive part raises
            // it. A vertex at x = 1 with deltas +2 and -3 spans -2 to 3.
            reachLow = reachLow + Min(d, Vector3{0.0f, 0.0f, 0.0f});
            reachHigh = reachHigh + Max(d, Vector3{0.0f, 0.0f, 0.0f});
        }
        blendLow = Min(blendLow, reachLow);
        blendHigh = Max(blendHigh, reachHigh);
    }
    // Before :: the lookup ignores functions, so Bounds is the type here.
    bounds_ = Bounds::FromMinMax(low, high);
    blendBounds_ = Bounds::FromMinMax(blendLow, blendHigh);
}

void Mesh::SetDetailLevels(std::vector<MeshDetailLevel> levels) {
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].mesh) Fail("detail level " + std::to_string(i) + " has no mesh");
        // The negated comparisons also refuse NaN, and two levels with equal limits fail too.
        if (!(levels[i].maxPixels > 0.0f) || (i > 0 && !(levels[i].maxPixels < levels[i - 1].maxPixels)))
            Fail("detail level " + std::to_string(i) +
                 " must be for fewer pixels than the level before it, and more than 0");
        // A stand-in takes the same weights as the mesh (a growing branch grows in it too).
        const std::vector<BlendShape>& shapes = levels[i].mesh->BlendShapes();
        // Sizes are compared first, so the loop cannot index past the end of blendShapes_.
        bool sameShapes = shapes.size() == blendShapes_.size();
        for (size_t k = 0; sameShapes && k < shapes.size(); ++k)
            sameShapes = shapes[k].name == blendShapes_[k].name;
        if (!sameShapes)
            Fail("detail level " + std::to_string(i) + " (" + Quoted(levels[i].mesh->Name()) +
                 ") must carry the same blend shapes as the mesh, in the same order");
    }
    detailLevels_ = std::move(levels);
}

const Mesh& Mesh::ForScreenSize(float pixels) const {
    const Mesh* chosen = this;
    for (const MeshDetailLevel& level : detailLevels_) {
        // With limits 200 and 50, a size of 250 keeps this mesh, 200 or 120 gives the first level
        // and 40 the second. Stopping at the first limit exceeded is right only because the limits
        // fall from level to level.
        if (pixels > level.maxPixels) break;
        chosen = level.mesh.get();
    }
    return *chosen;
}

}  // namespace platform
