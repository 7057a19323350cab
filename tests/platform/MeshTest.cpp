/*
 * Builds small meshes by hand and checks their bounds, blend shapes, input checks, normals,
 * versions and levels of detail. Most tests start from the same three-vertex stick, so expected
 * boxes and error messages can be worked out from its coordinates. Vertices go in before whatever
 * is measured against them, because triangles, normals, texture coordinates and blend shapes are
 * checked against the vertex count as they are set.
 */
#include "platform/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using platform::BlendShape;
using platform::Mesh;
using platform::Vector3;

// Box centres and extents come from float arithmetic on values such as 0.1, which have no exact
// binary form, so exact comparison could fail on rounding.
constexpr float kTolerance = 1e-6f;

void ExpectVectorNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// A unit-high stick: two vertices at the foot, one at the top.
Mesh Stick() {
    // Vertices first: the indices reach 2 and are checked against the vertices present.
    Mesh mesh("Stick");
    mesh.SetVertices({{-0.1f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
    mesh.SetTriangles({0, 2, 1});
    return mesh;
}

TEST(MeshTest, BoundsEncloseTheVertices) {
    const Mesh mesh = Stick();
    // Extents are half sizes: x runs from -0.1 to 0.1, giving centre 0 and extent 0.1; y runs from
    // 0 to 1, giving 0.5 for both.
    ExpectVectorNear(mesh.Bounds().center, {0.0f, 0.5f, 0.0f}, "center");
    ExpectVectorNear(mesh.Bounds().extents, {0.1f, 0.5f, 0.0f}, "extents");
    ExpectVectorNear(Mesh().Bounds().extents, {0.0f, 0.0f, 0.0f}, "empty mesh");
}

// A growth shape pushes the top up by 2; a second shape pulls the foot left by 0.5. Any mix
// of weights stays inside the covering box.
TEST(MeshTest, BlendShapeBoundsCoverEveryWeightMix) {
    // Each shape holds one delta per vertex. The top rises from 1 to 1 + 2 = 3 and the left foot
    // moves from -0.1 to -0.1 - 0.5 = -0.6, while the right foot keeps the maximum x at 0.1.
    Mesh mesh = Stick();
    mesh.AddBlendShape({"Growth", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}}, {}});
    mesh.AddBlendShape({"Lean", {{-0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, {}});
    const platform::Bounds b = mesh.BoundsWithBlendShapes();
    ExpectVectorNear(b.center - b.extents, {-0.6f, 0.0f, 0.0f}, "min");
    ExpectVectorNear(b.center + b.extents, {0.1f, 3.0f, 0.0f}, "max");
    // The base bounds do not move.
    ExpectVectorNear(mesh.Bounds().extents, {0.1f, 0.5f, 0.0f}, "base extents");
    // Shape names are case-sensitive and an unknown one gives -1. With two shapes the valid
    // indices are 0 and 1, so 2 throws.
    EXPECT_EQ(mesh.GetBlendShapeIndex("Lean"), 1);
    EXPECT_EQ(mesh.GetBlendShapeIndex("lean"), -1);
    EXPECT_THROW(mesh.GetBlendShape(2), std::out_of_range);
}

// One rejected change: the call that must throw, and a part of the message that names the
// offending count or index.
struct BadInput {
    const char* what;
    std::function<void(Mesh&)> change;
    const char* messagePart;
};

TEST(MeshTest, InconsistentArraysAreRejectedWithTheMeshName) {
    const BadInput cases[] = {
        {"normals",
         [](Mesh& m) {
             m.SetNormals({{0.0f, 0.0f, 1.0f}});
         },
         "1 normals for 3 vertices"},
        {"uv",
         [](Mesh& m) {
             m.SetUV({{0.0f, 0.0f}, {1.0f, 0.0f}});
         },
         "2 texture coordinates for 3 vertices"},
        {"partial triangle",
         [](Mesh& m) {
             m.SetTriangles({0, 1});
         },
         "three per triangle"},
        {"index past the end",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 3});
         },
         "is vertex 3"},
        {"fewer vertices than triangles use",
         [](Mesh& m) {
             m.SetVertices({{0.0f, 0.0f, 0.0f}});
         },
         "the triangles use vertex 2"},
        {"blend shape size",
         [](Mesh& m) {
             m.AddBlendShape({"Growth", {{0.0f, 1.0f, 0.0f}}, {}});
         },
         "blend shape 'Growth' has 1 vertex deltas for 3 vertices"},
    };
    for (const BadInput& c : cases) {
        // A new stick for each case, so the counts in the messages always start from 3 vertices
        // and indices up to 2.
        Mesh mesh = Stick();
        try {
            c.change(mesh);
            // Reached only when the change was accepted. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Mesh 'Stick'"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_EQ(mesh.Vertices().size(), 3u)
            << c.what << ": a rejected change must leave the mesh as it was";
    }
}

// A single vertex is refused while the stick's triangles still use vertex 2, so this passes only
// because Clear drops the triangles along with the vertices.
TEST(MeshTest, ClearAllowsANewShape) {
    Mesh mesh = Stick();
    mesh.Clear();
    mesh.SetVertices({{0.0f, 0.0f, 0.0f}});
    EXPECT_EQ(mesh.Vertices().size(), 1u);
    EXPECT_TRUE(mesh.Triangles().empty());
}

// A triangle that runs clockwise as the default camera (looking along +z) sees it faces the camera.
TEST(MeshTest, RecalculatedNormalsFaceWhereTheTriangleIsClockwise) {
    Mesh mesh;
    // The edges from the first vertex are (0, 1, 0) and (1, 0, 0). Their cross product in index
    // order is (0, 0, -1), pointing back at a camera that looks along +z.
    mesh.SetVertices({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    mesh.SetTriangles({0, 1, 2});
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.Normals().size(), 3u);
    for (const Vector3& n : mesh.Normals()) {
        ExpectVectorNear(n, {0.0f, 0.0f, -1.0f}, "normal");
    }
}

// The backend re-uploads a mesh when its version changes; copies are meshes of their own.
TEST(MeshTest, EveryChangeGivesANewVersionAndCopiesHaveTheirOwn) {
    Mesh mesh = Stick();
    uint64_t last = mesh.Version();
    // The first two changes set arrays that are already empty, and they too must give a new
    // version.
    const std::function<void(Mesh&)> changes[] = {
        [](Mesh& m) { m.SetNormals({}); },
        [](Mesh& m) { m.SetUV({}); },
        [](Mesh& m) {
            m.SetTriangles({0, 1, 2});
        },
        [](Mesh& m) {
            m.AddBlendShape({"Growth", std::vector<Vector3>(3, Vector3{0.0f, 1.0f, 0.0f}), {}});
        },
        [](Mesh& m) { m.ClearBlendShapes(); },
        [](Mesh& m) { m.SetName("Other"); },
    };
    for (const auto& change : changes) {
        change(mesh);
        EXPECT_NE(mesh.Version(), last);
        // Moves on with each change, so every version is compared with the one just before it, not
        // with the first.
        last = mesh.Version();
    }
    const Mesh copy(mesh);
    EXPECT_NE(copy.Version(), mesh.Version());
    EXPECT_EQ(copy.Vertices().size(), mesh.Vertices().size());
}

}  // namespace

namespace {

// Named while still mutable, then handed out as const, the form in which detail levels hold their
// meshes.
std::shared_ptr<const Mesh> NamedStick(const char* name) {
    auto mesh = std::make_shared<Mesh>(Stick());
    mesh->SetName(name);
    return mesh;
}

TEST(MeshTest, DetailLevelsStandInUpToTheirScreenSizeAndAreCheckedWhenSet) {
    Mesh fine = Stick();
    const auto coarse = NamedStick("coarse"), coarsest = NamedStick("coarsest");
    // Levels are listed from the largest limit to the smallest, and the mesh itself serves sizes
    // above the first limit.
    fine.SetDetailLevels({{.mesh = coarse, .maxPixels = 20.0f}, {.mesh = coarsest, .maxPixels = 8.0f}});
    struct Case {
        float pixels;
        const Mesh* drawn;
    };
    // A limit includes its own value: 20.5 still draws the fine mesh and 20 the coarse one; 8.5
    // stays coarse and 8 goes to the coarsest. Size 0 also gets the last level.
    const Case cases[] = {{100.0f, &fine},      {20.5f, &fine},         {20.0f, coarse.get()},
                          {8.5f, coarse.get()}, {8.0f, coarsest.get()}, {0.0f, coarsest.get()}};
    for (const Case& c : cases)
        EXPECT_EQ(&fine.ForScreenSize(c.pixels), c.drawn) << c.pixels << " pixels across";
    EXPECT_EQ(Mesh(fine).DetailLevels().size(), 2u) << "a copy keeps the levels";

    // A mesh with blend shapes stands in by levels that take the same weights, and only by them.
    auto growing = [](const char* name, const char* shape) {
        // The shape name is a parameter, so two meshes can have the same number of shapes and
        // still differ in which weights they take.
        auto mesh = std::make_shared<Mesh>(Stick());
        mesh->SetName(name);
        mesh->AddBlendShape({shape, {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}, {}});
        return mesh;
    };
    auto grown = growing("grown", "Growth");
    const auto grownCoarse = growing("grown coarse", "Growth");
    grown->SetDetailLevels({{.mesh = grownCoarse, .maxPixels = 20.0f}});
    EXPECT_EQ(&grown->ForScreenSize(1.0f), grownCoarse.get()) << "a growth tube's level is drawn";
    EXPECT_EQ(&grown->ForScreenSize(30.0f), grown.get());
    // The first candidate has no shapes at all. The second has one, as the mesh does, but called
    // "Bend" instead of "Growth", so matching the count is not enough.
    for (const auto& other : {coarse, std::shared_ptr<const Mesh>(growing("bent", "Bend"))}) {
        EXPECT_THROW(grown->SetDetailLevels({{.mesh = other, .maxPixels = 8.0f}}), std::invalid_argument)
            << other->Name() << " does not grow as the mesh does";
        EXPECT_EQ(grown->DetailLevels().size(), 1u) << "a refused list leaves the levels as they were";
    }
    EXPECT_THROW(Stick().SetDetailLevels({{.mesh = grownCoarse, .maxPixels = 8.0f}}), std::invalid_argument)
        << "a level with blend shapes for a mesh without them";
    // The coarse level has only "Growth" and could not follow a "Bend" weight, so the list is
    // dropped rather than kept with a mismatch.
    grown->AddBlendShape({"Bend", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {}});
    EXPECT_TRUE(grown->DetailLevels().empty()) << "a new blend shape leaves the levels behind";

    // In order: limits that rise, limits that are equal, a level without a mesh, and a limit of
    // zero. Limits must therefore fall strictly and stay above zero.
    const std::vector<platform::MeshDetailLevel> bad[] = {
        {{.mesh = coarse, .maxPixels = 8.0f}, {.mesh = coarsest, .maxPixels = 20.0f}},
        {{.mesh = coarse, .maxPixels = 8.0f}, {.mesh = coarsest, .maxPixels = 8.0f}},
        {{.mesh = nullptr, .maxPixels = 8.0f}},
        {{.mesh = coarse, .maxPixels = 0.0f}},
    };
    for (const auto& levels : bad) {
        Mesh mesh = Stick();
        EXPECT_THROW(mesh.SetDetailLevels(levels), std::invalid_argument) << levels.size() << " levels";
        EXPECT_TRUE(mesh.DetailLevels().empty()) << "a refused list leaves none";
    }
    fine.Clear();
    EXPECT_TRUE(fine.DetailLevels().empty()) << "levels of the old shape go with it";
}

}  // namespace
