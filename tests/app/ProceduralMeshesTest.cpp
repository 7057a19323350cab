// The procedural plant meshes: a growth tube ends exactly at its path's GetPoint(g) for any
// growth g, and every mesh's triangles face the way its normals say.

#include <gtest/gtest.h>

#include "app/data/TreeConfigLoader.h"
#include "app/scenes/PlantTemplates.h"
#include "app/scenes/ProceduralMeshes.h"
#include "plant/CoffeeBranch.h"
#include "plant/CoffeePlant.h"
#include "plant/CoffeeUtils.h"
#include "platform/Engine.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/math/MathF.h"

namespace {

using platform::Vector3;
using Quarnwell::Orvanta::CatmullRom;
namespace orvanta = Quarnwell::Orvanta;

CatmullRom TrunkPath() {
    return CatmullRom(orvanta::CoffeeUtils::ParsePath(orvanta::CoffeePlant::trunkPath), 2, false);
}

CatmullRom BranchPath() {
    auto points = orvanta::CoffeeUtils::ParsePath(orvanta::CoffeeBranch::path);
    for (Vector3& p : points) p = p * 2.0f;
    return CatmullRom(points, 2, false);
}

struct TubeCase {
    const char* path;  // which path
    float growth;      // g
};

class GrowthTubeEnd : public ::testing::TestWithParam<TubeCase> {};

// At growth g every vertex is either where the grown tube has it (its ring before g) or
// on GetPoint(g); the cone's apex is there, so the visible tube ends exactly at GetPoint(g).
TEST_P(GrowthTubeEnd, EndsAtTheSplinePoint) {
    const auto [pathName, g] = GetParam();
    const CatmullRom path = std::string(pathName) == "trunk" ? TrunkPath() : BranchPath();
    const auto tube =
        app::MakeGrowthTube(path, {.rings = 24, .sides = 6, .baseRadius = 0.01f, .tipRadius = 0.004f}, "t");
    std::vector<Vector3> posed;
    app::PoseGrowthTube(*tube, path, g * 100.0f, posed);

    const Vector3 end = path.GetPoint(g).position;
    const auto& grown = tube->GetBlendShape(0).deltaVertices;
    int atEnd = 0;
    float farthestVisible = 0.0f;
    for (size_t v = 0; v < posed.size(); ++v) {
        const Vector3 full = tube->Vertices()[v] + grown[v];
        if (posed[v] == end || (g == 1.0f && Vector3::Distance(posed[v], end) < 1e-6f)) {
            ++atEnd;  // (at full growth the tip cap stands on GetPoint(1) up to rounding)
        } else {
            EXPECT_EQ(posed[v], full) << "vertex " << v << " is neither grown nor on the end point";
            EXPECT_LE(tube->UV()[v].y, g) << "vertex " << v << " stands past the growth";
            farthestVisible = std::max(farthestVisible, tube->UV()[v].y);
        }
    }
    EXPECT_GT(atEnd, 0) << "nothing closes the tube at GetPoint(g)";
    // The last standing ring is the one just before g: nothing between it and the apex is lost.
    EXPECT_GT(farthestVisible, g - 1.0f / 23.0f - 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(SeveralGrowths, GrowthTubeEnd,
                         ::testing::Values(TubeCase{"trunk", 0.0f}, TubeCase{"trunk", 0.013f},
                                           TubeCase{"trunk", 0.25f}, TubeCase{"trunk", 0.5f},
                                           TubeCase{"trunk", 0.7316f}, TubeCase{"trunk", 1.0f},
                                           TubeCase{"branch", 0.1f}, TubeCase{"branch", 0.55f},
                                           TubeCase{"branch", 0.97f}, TubeCase{"branch", 1.0f}));

// The shipped trunk and branch tubes carry coarser levels for small sizes on the screen. Each
// grows as the tube itself does: at any growth its vertices stand grown or on GetPoint(g), never
// past it, so what grows on the tip sits on it at every level; and each level is the same tube
// (the same grown bounds), with fewer triangles than the one before.
TEST(GrowthTube, TheShippedTubesGrowTheSameWayAtEveryDetailLevel) {
    platform::Engine engine;
    app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
    const app::PlantTemplates templates = app::BuildPlantTemplates(loaded);
    auto* branch = templates.objects.at("Branch")->GetComponent<orvanta::CoffeeBranch>();
    ASSERT_NE(branch, nullptr);
    std::vector<Vector3> branchPoints = orvanta::CoffeeUtils::ParsePath(orvanta::CoffeeBranch::path);
    for (Vector3& p : branchPoints) p = p * branch->branchScale;
    const std::pair<const char*, CatmullRom> tubes[] = {{"Trunk", TrunkPath()},
                                                        {"Branch", CatmullRom(branchPoints, 2, false)}};
    for (const auto& [name, path] : tubes) {
        const auto& tube =
            templates.objects.at(name)->GetComponent<platform::SkinnedMeshRenderer>()->SharedMesh();
        ASSERT_GE(tube->DetailLevels().size(), 2u) << name;
        const platform::Mesh* finer = tube.get();
        for (const platform::MeshDetailLevel& level : tube->DetailLevels()) {
            const platform::Mesh& mesh = *level.mesh;
            const std::string what = std::string(name) + " at " + std::to_string(level.maxPixels) + " pixels";
            EXPECT_LT(mesh.Triangles().size(), finer->Triangles().size()) << what;
            finer = &mesh;
            const platform::Bounds a = mesh.BoundsWithBlendShapes(), b = tube->BoundsWithBlendShapes();
            EXPECT_LT(Vector3::Distance(a.center, b.center), 0.01f) << what;
            EXPECT_LT(Vector3::Distance(a.extents, b.extents), 0.02f) << what;
            for (const float g : {0.0f, 0.07f, 0.31f, 0.5f, 0.8333f, 0.99f, 1.0f}) {
                std::vector<Vector3> posed;
                app::PoseGrowthTube(mesh, path, g * 100.0f, posed);
                const Vector3 end = path.GetPoint(g).position;
                int atEnd = 0, wrong = 0;
                for (size_t v = 0; v < posed.size(); ++v) {
                    const Vector3 full = mesh.Vertices()[v] + mesh.GetBlendShape(0).deltaVertices[v];
                    if (posed[v] == end || (g == 1.0f && Vector3::Distance(posed[v], end) < 1e-6f))
                        ++atEnd;
                    else if (posed[v] != full || mesh.UV()[v].y > g)
                        ++wrong;
                }
                EXPECT_GT(atEnd, 0) << what << ", growth " << g << ": nothing closes the tube at GetPoint(g)";
                EXPECT_EQ(wrong, 0) << what << ", growth " << g << ": vertices neither grown nor on the tip";
            }
        }
    }
}

// A renderer that only blends linearly gets the two ends of growth exactly right.
TEST(GrowthTube, LinearBlendMatchesThePoseAtNoneAndFullGrowth) {
    const CatmullRom path = BranchPath();
    const auto tube = app::MakeGrowthTube(path, {}, "t");
    std::vector<Vector3> posed;
    const auto& delta = tube->GetBlendShape(0).deltaVertices;
    app::PoseGrowthTube(*tube, path, 0.0f, posed);
    for (size_t v = 0; v < posed.size(); ++v) EXPECT_EQ(posed[v], tube->Vertices()[v]);
    app::PoseGrowthTube(*tube, path, 100.0f, posed);
    for (size_t v = 0; v < posed.size(); ++v) EXPECT_EQ(posed[v], tube->Vertices()[v] + delta[v]);
    EXPECT_EQ(tube->GetBlendShape(0).name, "Growth");
}

// Front faces (Cross(b - a, c - a), the engine's convention) agree with the stored normals.
TEST(ProceduralMeshes, TrianglesFaceTheirNormals) {
    const CatmullRom path = TrunkPath();
    const std::pair<const char*, std::shared_ptr<platform::Mesh>> meshes[] = {
        {"tube", app::MakeGrowthTube(path, {}, "tube")},
        {"leaf", app::MakeLeafBlade({}, "leaf")},
        {"flower", app::MakeFlower({}, "flower")},
        {"cherry", app::MakeCherry({}, "cherry")},
        {"cherry a few pixels across", app::MakeCherry({.segments = 2}, "dot")},
    };
    for (const auto& [name, mesh] : meshes) {
        std::vector<Vector3> positions = mesh->Vertices();
        if (mesh->BlendShapeCount() > 0) app::PoseGrowthTube(*mesh, path, 100.0f, positions);
        const auto& t = mesh->Triangles();
        int wrong = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector3 face =
                Vector3::Cross(positions[t[i + 1]] - positions[t[i]], positions[t[i + 2]] - positions[t[i]]);
            const Vector3 normal =
                mesh->Normals()[t[i]] + mesh->Normals()[t[i + 1]] + mesh->Normals()[t[i + 2]];
            if (Vector3::Dot(face, normal) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << name << ": triangles facing away from their normals";
        EXPECT_GT(t.size(), 0u) << name;
    }
}

TEST(ProceduralMeshes, SizesFollowTheirOptions) {
    const auto leaf = app::MakeLeafBlade({.length = 0.13f, .width = 0.05f, .segments = 8}, "leaf");
    EXPECT_NEAR(leaf->Bounds().Size().z, 0.13f, 1e-5f);
    EXPECT_NEAR(leaf->Bounds().Size().x, 0.05f, 0.002f);
    for (const int segments : {10, 2}) {
        const auto cherry = app::MakeCherry({.radius = 0.012f, .segments = segments}, "cherry");
        EXPECT_NEAR(cherry->Bounds().Size().z, 2.0f * 1.15f * 0.012f, 1e-5f) << segments;
        EXPECT_NEAR(cherry->Bounds().Size().x, 2.0f * 0.012f, 1e-5f) << segments;
        EXPECT_NEAR(cherry->Bounds().center.z, 0.0f, 1e-6f) << segments;
    }
    EXPECT_EQ(app::MakeCherry({.segments = 2}, "dot")->Triangles().size(), 8u * 3u);
    const auto flower = app::MakeFlower({.radius = 0.016f, .segments = 4}, "flower");
    EXPECT_NEAR(flower->Bounds().Size().y, 0.016f * (1.0f + std::cos(0.2f * platform::PI)), 0.002f);
}

}  // namespace
