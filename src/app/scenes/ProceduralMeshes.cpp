/*
 * Turns a Catmull-Rom path or a few sizes into indexed triangle meshes. Each maker fills parallel
 * position and uv arrays row by row, joins neighbouring rows by index arithmetic, and hands the
 * arrays to a finishing helper. Tubes and cherries bring their own normals, while leaves and
 * flowers get theirs from the triangles. A growth tube is stored collapsed with its full shape as
 * a blend shape, and posing it later needs the same path it was made from. The makers keep no
 * state between calls.
 */
#include "app/scenes/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathF.h"

namespace app {

using platform::Vector2;
using platform::Vector3;

namespace {

// Any unit vector across `tangent`.
Vector3 AnyPerpendicular(const Vector3& tangent) {
    // A cross product with a nearly parallel axis would be close to zero and normalize badly. For
    // a unit tangent with x below 0.9, the product with the x axis is at least about 0.43 long;
    // otherwise z is at most about 0.44, and the product with the z axis is at least 0.9 long.
    const Vector3 axis = std::fabs(tangent.x) < 0.9f ? Vector3::Right() : Vector3::Forward();
    return Vector3::Cross(tangent, axis).Normalized();
}

// The path's unit tangent at s; the Hermite derivative vanishes nowhere on our paths, but a
// degenerate path still gets a usable direction.
Vector3 TangentAt(const Quarnwell::Orvanta::CatmullRom& path, float s) {
    Vector3 tangent = path.GetPoint(s).tangent.Normalized();
    return tangent == Vector3::Zero() ? Vector3::Up() : tangent;
}

// Entry i of the vertices, normals and uv describes the same vertex, so the three must have equal
// lengths. Normals come from the caller: those of a tube could not be computed here, since its
// stored vertices coincide.
std::shared_ptr<platform::Mesh> Finish(std::string name, std::vector<Vector3> vertices,
                                       std::vector<Vector3> normals, std::vector<Vector2> uv,
                                       std::vector<uint32_t> triangles) {
    auto mesh = std::make_shared<platform::Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A thin surface: one layer of triangles, its normals from the triangles. The renderer draws
// it without culling and lights it from whichever side faces the camera, so the back needs no
// copy of the triangles of its own.
std::shared_ptr<platform::Mesh> FinishThin(std::string name, std::vector<Vector3> vertices,
                                           std::vector<Vector2> uv, std::vector<uint32_t> triangles) {
    auto mesh = std::make_shared<platform::Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    // Needs both the vertices and the triangles in place. The winding order of the triangles
    // decides which side the normals point to.
    mesh->RecalculateNormals();
    mesh->SetUV(std::move(uv));
    return mesh;
}

}  // namespace

// ---- Growth tubes --------------------------------------------------------------------------

std::shared_ptr<platform::Mesh> MakeGrowthTube(const Quarnwell::Orvanta::CatmullRom& path,
                                               const TubeOptions& options, std::string name) {
    // Two rings are the least that keep the division by rings - 1 valid, and three sides the least
    // that enclose a volume.
    const int rings = std::max(options.rings, 2);
    const int sides = std::max(options.sides, 3);
    const int perRing = sides + 1;  // the seam vertex repeats the first with uv.x = 1
    const Vector3 foot = path.GetPoint(0.0f).position;

    std::vector<Vector3> grown, normals;
    std::vector<Vector2> uv;
    // Rings carry a frame transported along the path (no twist between rings).
    Vector3 across = AnyPerpendicular(TangentAt(path, 0.0f));
    for (int k = 0; k < rings; ++k) {
        const float s = static_cast<float>(k) / static_cast<float>(rings - 1);
        const Vector3 centre = path.GetPoint(s).position;
        const Vector3 tangent = TangentAt(path, s);
        // Takes the previous ring's direction and removes the part along the new tangent, which
        // leaves the nearest direction across the path. If the path has turned right into that
        // direction nothing remains, and a new one is picked on the next line.
        across = (across - tangent * Vector3::Dot(across, tangent)).Normalized();
        if (across == Vector3::Zero()) across = AnyPerpendicular(tangent);
        const Vector3 up = Vector3::Cross(tangent, across);
        const float radius = platform::Lerp(options.baseRadius, options.tipRadius, s);
        for (int j = 0; j < perRing; ++j) {
            const float angle = 2.0f * platform::PI * static_cast<float>(j) / static_cast<float>(sides);
            const Vector3 out = across * platform::Cos(angle) + up * platform::Sin(angle);
            grown.push_back(centre + out * radius);
            // The normal is purely radial; the slope from the taper is not included.
            normals.push_back(out);
            uv.push_back({static_cast<float>(j) / static_cast<float>(sides), s});
        }
    }
    // The tip follows the last ring: 64 rings of 8 sides give 64 x 9 = 576 ring vertices, so its
    // index is 576. Its uv.y of 1 makes posing treat it like the last ring.
    const auto tip = static_cast<uint32_t>(grown.size());
    grown.push_back(path.GetPoint(1.0f).position);
    normals.push_back(TangentAt(path, 1.0f));
    uv.push_back({0.5f, 1.0f});

    // Outward faces: (k, j), (k, j+1), (k+1, j) turns from across the ring toward the tip.
    std::vector<uint32_t> triangles;
    for (int k = 0; k + 1 < rings; ++k) {
        for (int j = 0; j < sides; ++j) {
            const auto a = static_cast<uint32_t>(k * perRing + j);
            const auto b = a + 1;
            const auto c = a + static_cast<uint32_t>(perRing);
            const auto d = c + 1;
            // With 8 sides a ring has 9 vertices, so the first quad has a = 0, b = 1, c = 9, d =
            // 10 and becomes (0, 1, 9) and (1, 10, 9). The seam vertex lets the last quad use j +
            // 1 without wrapping around.
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    }
    const auto last = static_cast<uint32_t>((rings - 1) * perRing);
    // The tip lies at the centre of the last ring, so this fan is a flat lid when fully grown.
    for (int j = 0; j < sides; ++j) {
        triangles.insert(triangles.end(),
                         {last + static_cast<uint32_t>(j), last + static_cast<uint32_t>(j) + 1, tip});
    }

    // Weight 0: everything on the foot of the path; blend shape 0 grows it out.
    platform::BlendShape growth{"Growth", {}, {}};
    growth.deltaVertices.reserve(grown.size());
    // Deltas are relative to the foot because each stored vertex is the foot; adding the two gives
    // back the grown position.
    for (const Vector3& v : grown) growth.deltaVertices.push_back(v - foot);
    std::vector<Vector3> collapsed(grown.size(), foot);

    auto mesh = Finish(std::move(name), std::move(collapsed), std::move(normals), std::move(uv),
                       std::move(triangles));
    mesh->AddBlendShape(std::move(growth));
    return mesh;
}

// Changes positions only; the mesh's normals remain those of the grown tube.
void PoseGrowthTube(const platform::Mesh& tube, const Quarnwell::Orvanta::CatmullRom& path, float weight,
                    std::vector<Vector3>& out) {
    const float g = platform::Clamp01(weight / 100.0f);
    const Vector3 end = path.GetPoint(g).position;
    const auto& base = tube.Vertices();
    const auto& delta = tube.GetBlendShape(0).deltaVertices;
    const auto& uv = tube.UV();
    out.resize(base.size());
    for (size_t v = 0; v < base.size(); ++v) {
        // The comparison is strict: with rings at 0, 0.25, 0.5, 0.75 and 1 and weight 25, only the
        // first ring stands and the ring at 0.25 is already drawn into the end point. Full growth
        // needs its own test, since uv.y = 1 is not below g = 1 and the last ring would stay
        // collapsed.
        out[v] = (uv[v].y < g || g >= 1.0f) ? base[v] + delta[v] : end;
    }
}

// ---- Leaves ------------------------------------------------------------------------------------

std::shared_ptr<platform::Mesh> MakeLeafBlade(const LeafBladeOptions& options, std::string name) {
    const int segments = std::max(options.segments, 1);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        // Elliptic blade, widest a little before the middle, narrowing to a drip tip; never
        // quite zero wide, so no triangle collapses at the petiole or the tip.
        const float profile = std::max(platform::Sin(platform::PI * platform::Pow(u, 0.85f)), 0.0f);
        // Rounding can bring the sine slightly below zero at u = 1, and a fractional power of a
        // negative number is NaN, hence the clamp of profile to 0. The floor here is a share of
        // the half width: a blade 0.05 wide keeps 0.025 x 0.03 = 0.00075 at both ends.
        const float halfWidth = 0.5f * options.width * std::max(platform::Pow(profile, 0.9f), 0.03f);
        const float z = options.length * u;
        // Grows with the square of u, so the blade leaves the petiole level and bends more toward
        // the tip; a length of 0.13 ends about 0.023 lower.
        const float droop = -0.18f * options.length * u * u;
        const float fold = 0.12f * halfWidth;  // the midrib stands above the edges
        const Vector3 row[3] = {{-halfWidth, droop, z}, {0.0f, droop + fold, z}, {halfWidth, droop, z}};
        for (int c = 0; c < 3; ++c) {
            vertices.push_back(row[c]);
            uv.push_back({0.5f * static_cast<float>(c), u});
        }
    }
    std::vector<uint32_t> triangles;
    for (int i = 0; i < segments; ++i) {
        for (int c = 0; c < 2; ++c) {
            const auto a = static_cast<uint32_t>(i * 3 + c);
            const auto b = a + 3;
            const auto side = a + 1;
            // Rows hold three vertices, so b is the same column one row on. For the first quad
            // this gives (0, 3, 1) and (1, 3, 4), wound so that the top faces +y.
            triangles.insert(triangles.end(), {a, b, side, side, b, b + 1});
        }
    }
    return FinishThin(std::move(name), std::move(vertices), std::move(uv), std::move(triangles));
}

// ---- Flowers -----------------------------------------------------------------------------------

std::shared_ptr<platform::Mesh> MakeFlower(const FlowerOptions& options, std::string name) {
    constexpr int kPetals = 5;
    const int segments = std::max(options.segments, 1);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    for (int p = 0; p < kPetals; ++p) {
        // The quarter turn points the first petal along +y; the others follow at steps of 72
        // degrees.
        const float angle = 2.0f * platform::PI * static_cast<float>(p) / kPetals + 0.5f * platform::PI;
        const Vector3 along{platform::Cos(angle), platform::Sin(angle), 0.0f};
        const Vector3 side{-platform::Sin(angle), platform::Cos(angle), 0.0f};
        // Petals share no vertices, so indices count from here. With 4 segments a petal has 10
        // vertices and the third one starts at 20.
        const auto first = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            // Narrow petals, rounded at the tip, curving out toward +z like an opening star.
            const float halfWidth = 0.3f * options.radius * platform::Sin(platform::PI * (0.15f + 0.8f * u));
            // The sine above runs from 0.15 to 0.95 of a half turn, so a petal has width at both
            // ends and is widest near u = 0.44. The z term lifts the tip by a quarter of the
            // radius.
            const Vector3 centre =
                along * (options.radius * u) + Vector3{0.0f, 0.0f, 0.25f * options.radius * u * u};
            vertices.push_back(centre - side * halfWidth);
            vertices.push_back(centre + side * halfWidth);
            uv.push_back({0.0f, u});
            uv.push_back({1.0f, u});
        }
        for (int i = 0; i < segments; ++i) {
            const auto a = first + static_cast<uint32_t>(2 * i);
            triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    return FinishThin(std::move(name), std::move(vertices), std::move(uv), std::move(triangles));
}

// ---- Cherries ----------------------------------------------------------------------------------

std::shared_ptr<platform::Mesh> MakeCherry(const CherryOptions& options, std::string name) {
    // With one ring step only the two poles would exist, so at least one row lies between them.
    // The radius must not be zero, because the normals divide by it.
    const int rings = std::max(options.segments, 2);
    const int around = 2 * rings;
    const float r = options.radius;
    const float length = 1.15f * r;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    for (int i = 0; i <= rings; ++i) {
        const float theta = platform::PI * static_cast<float>(i) / static_cast<float>(rings);
        // The last column repeats the first position with uv.x = 1, and each pole is a full row of
        // coinciding vertices, so the index steps stay uniform.
        for (int j = 0; j <= around; ++j) {
            const float phi = 2.0f * platform::PI * static_cast<float>(j) / static_cast<float>(around);
            const Vector3 unit{platform::Sin(theta) * platform::Cos(phi),
                               platform::Sin(theta) * platform::Sin(phi), platform::Cos(theta)};
            vertices.push_back({unit.x * r, unit.y * r, unit.z * length});
            // The ellipsoid's normal: the gradient of (x/r)^2 + (y/r)^2 + (z/length)^2.
            normals.push_back(Vector3{unit.x / r, unit.y / r, unit.z / length}.Normalized());
            uv.push_back({static_cast<float>(j) / static_cast<float>(around),
                          static_cast<float>(i) / static_cast<float>(rings)});
        }
    }
    std::vector<uint32_t> triangles;
    const auto row = static_cast<uint32_t>(around + 1);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < around; ++j) {
            const auto a = static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
            const auto below = a + row;
            // The pole rows would give triangles of no area.
            if (i > 0) triangles.insert(triangles.end(), {a, below, a + 1});
            // In the last band below and below + 1 are both the pole, just as a and a + 1 are in
            // the first. What remains is 2 x around x (rings - 1) triangles: 8 for 2 rings, 80 for
            // 5.
            if (i + 1 < rings) triangles.insert(triangles.end(), {a + 1, below, below + 1});
        }
    }
    return Finish(std::move(name), std::move(vertices), std::move(normals), std::move(uv),
                  std::move(triangles));
}

}  // namespace app
