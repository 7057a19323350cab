/*
 * Exercises renderers inside a live engine: property blocks and the feeds that fill them, shared
 * and own materials, world bounds, blend shape weights, the search for a mesh renderer in a tree,
 * the list of live renderers and visibility to cameras. The tests read results straight after each
 * change and step no frames, so the renderer has to answer from its current state. Objects belong
 * to the scene and are held here by raw pointers, which must not be followed once DestroyImmediate
 * has run on their object. Shade, the one component defined here, counts its writes to show when a
 * renderer pulled values.
 */
#include "platform/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Transform.h"
#include "platform/math/Quaternion.h"

namespace {

using namespace platform;

// An absolute tolerance, which suits the small coordinates used here: near 10.5, the largest one,
// neighbouring floats are about 1e-6 apart, so a few roundings still pass.
constexpr float kTolerance = 1e-5f;

// Compares each axis on its own, so a failure names the component that is off, with the case's
// text beside it.
void ExpectVectorNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// A box from (-0.5, 0, -0.5) to (0.5, 1, 0.5): a unit cube standing on its object's origin.
std::shared_ptr<Mesh> StandingCube() {
    auto mesh = std::make_shared<Mesh>("Cube");
    // The first two vertices are opposite corners and alone fix the box; the third only completes
    // the single triangle.
    mesh->SetVertices({{-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, {0.5f, 0.0f, -0.5f}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

// Exact comparison is right here because the tests only store literal colours and read them back,
// with no arithmetic in between.
bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class RendererTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the engine exists before the body creates
    // its first object.
    Engine engine;

    // Each call builds a mesh of its own, so leaves share nothing unless a test makes them. With
    // no parent given, the leaf is a root object.
    MeshRenderer* MakeLeaf(const char* name, Transform* parent = nullptr) {
        SceneObject* object = CreateObject(name, parent);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMesh(StandingCube());
        return renderer;
    }
};

// The plant's leaves share one scratch block: each applies it at once, and must keep its own
// colour when the next leaf rewrites the block.
TEST_F(RendererTest, PropertyBlockIsAppliedAsACopy) {
    MeshRenderer* first = MakeLeaf("Leaf1");
    MeshRenderer* second = MakeLeaf("Leaf2");
    MaterialPropertyBlock scratch;
    scratch.SetColor("_Color", Color{1.0f, 0.0f, 0.0f, 1.0f});
    scratch.SetFloat("_HealthFactor", 1.0f);
    first->SetPropertyBlock(scratch);
    // Rewrites the block already applied to the first leaf. If that renderer held a reference, it
    // would now read blue and 0.25 instead of red and 1.
    scratch.SetColor("_Color", Color{0.0f, 0.0f, 1.0f, 1.0f});
    scratch.SetFloat("_HealthFactor", 0.25f);
    second->SetPropertyBlock(scratch);
    // Emptying the scratch after both applies shows that the second renderer does not depend on it
    // either.
    scratch.Clear();

    EXPECT_TRUE(SameColor(first->PropertyBlock().GetColor("_Color"), Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(first->PropertyBlock().GetFloat("_HealthFactor"), 1.0f);
    EXPECT_TRUE(SameColor(second->PropertyBlock().GetColor("_Color"), Color{0.0f, 0.0f, 1.0f, 1.0f}));

    MaterialPropertyBlock readBack;
    // A value the renderer never had. Reading back must replace the whole content, not merge into
    // it, so this entry has to vanish.
    readBack.SetFloat("_Stale", 3.0f);
    second->GetPropertyBlock(readBack);
    EXPECT_EQ(readBack, second->PropertyBlock());
    EXPECT_FALSE(readBack.HasFloat("_Stale"));

    // Setting an empty block is the way to remove one: afterwards the renderer reports having
    // none.
    first->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(first->HasPropertyBlock());
}

// A part that recolours its renderer on most steps: it notes a new shade, and writes it only
// when asked.
class Shade : public ComponentOf<Shade>, public PropertyFeed {
public:
    // Raises the inherited changes counter along with the value, so the renderer can tell that
    // something new is waiting. Nothing is written here, and several notes before a read cost one
    // write.
    void Note(float value) {
        shade = value;
        ++changes;
    }
    void WriteProperties(const Renderer& renderer, MaterialPropertyBlock& block) override {
        // PropertyBlock() is itself a read that pulls the feed, so this call also relies on the
        // renderer not starting a second pull while one is running.
        EXPECT_EQ(&renderer.PropertyBlock(), &block) << "the block is the renderer's own";
        block.SetFloat("_Shade", shade);
        ++writes;
    }
    float shade = 0.0f;
    // Counts the renderer's pulls; the tests use it to prove that noting alone, or reading twice,
    // adds no write.
    int writes = 0;
};

// Values noted by a feed are written once, on the first read after they were noted, and
// before anything else is written through the renderer; a clone takes the values, not the feed.
TEST_F(RendererTest, FedValuesAreWrittenWhenTheBlockIsRead) {
    MeshRenderer* leaf = MakeLeaf("Leaf");
    auto* shade = leaf->Object().AddComponent<Shade>();
    // Noted before the feed is set, so it counts as already seen and 0.25 is not written.
    shade->Note(0.25f);
    // Shade is passed in both roles: as the feed to ask for values, and as the component whose
    // life limits the feed's.
    leaf->SetPropertyFeed(*shade, *shade);
    EXPECT_EQ(shade->writes, 0) << "nothing noted since the feed was set";

    for (float value : {0.5f, 0.75f, 1.0f}) {
        shade->Note(value);
    }
    EXPECT_EQ(shade->writes, 0) << "noting writes nothing";
    // Shade keeps a single value, so 0.5 and 0.75 are overwritten before this read and only 1.0
    // reaches the block.
    EXPECT_EQ(leaf->PropertyBlock().GetFloat("_Shade"), 1.0f);
    EXPECT_TRUE(leaf->HasPropertyBlock());
    EXPECT_EQ(shade->writes, 1) << "three notes, read twice: one write";

    // Every way into the block pulls the feed first.
    struct Access {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing and convert
        // to it.
        float (*read)(MeshRenderer&);
    };
    // In the last entry, -1 marks HasPropertyBlock returning false, a value that is never noted
    // and so fails the comparison.
    const Access accesses[] = {
        {"GetPropertyBlock",
         [](MeshRenderer& r) {
             MaterialPropertyBlock copy;
             r.GetPropertyBlock(copy);
             return copy.GetFloat("_Shade");
         }},
        {"EditPropertyBlock", [](MeshRenderer& r) { return r.EditPropertyBlock().GetFloat("_Shade"); }},
        {"HasPropertyBlock then PropertyBlock",
         [](MeshRenderer& r) { return r.HasPropertyBlock() ? r.PropertyBlock().GetFloat("_Shade") : -1.0f; }},
    };
    // Each access gets a new value, 2, then 3, then 4, so one left over from the access before
    // cannot pass.
    float next = 2.0f;
    for (const Access& access : accesses) {
        shade->Note(next);
        EXPECT_EQ(access.read(*leaf), next) << access.what;
        next += 1.0f;
    }

    // A block set from outside lands after the feed's write, not under it.
    shade->Note(9.0f);
    MaterialPropertyBlock other;
    other.SetFloat("_Other", 1.0f);
    leaf->SetPropertyBlock(other);
    // If the note of 9 were still pending after the block was replaced, this read would write
    // _Shade into the new block.
    EXPECT_FALSE(leaf->PropertyBlock().HasFloat("_Shade"));
    EXPECT_EQ(leaf->PropertyBlock().GetFloat("_Other"), 1.0f);

    shade->Note(3.5f);
    // The note of 3.5 has not been read when the object is cloned, yet the copy must hold it, so
    // cloning has to take the feed's pending value along.
    SceneObject* copy = Instantiate(leaf->Object());
    auto* copyRenderer = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copyRenderer->PropertyBlock().GetFloat("_Shade"), 3.5f);
    EXPECT_FALSE(copyRenderer->IsFedBy(shade));
    EXPECT_TRUE(leaf->IsFedBy(shade));

    // Cleared, the renderer keeps what was noted last and asks for nothing more.
    shade->Note(4.5f);
    // The note of 4.5 is still unread, so clearing must pull it before letting the feed go.
    leaf->ClearPropertyFeed();
    // Taken after the clearing, because that may itself write once; only later writes would be
    // wrong.
    const int writes = shade->writes;
    shade->Note(5.5f);
    EXPECT_EQ(leaf->PropertyBlock().GetFloat("_Shade"), 4.5f);
    EXPECT_EQ(shade->writes, writes);
}

// A feed destroyed without letting go is never called again: the renderer keeps its last values.
TEST_F(RendererTest, AFeedWhoseOwnerIsDestroyedIsDropped) {
    MeshRenderer* leaf = MakeLeaf("Leaf");
    SceneObject* holder = CreateObject("Holder");
    auto* shade = holder->AddComponent<Shade>();
    leaf->SetPropertyFeed(*shade, *shade);
    shade->Note(0.5f);
    EXPECT_EQ(leaf->PropertyBlock().GetFloat("_Shade"), 0.5f);
    shade->Note(0.75f);  // noted, never read while the holder lived
    // Destroys Shade along with its holder while 0.75 is still pending. The block therefore stays
    // at 0.5, the last value read, and from here on shade must not be dereferenced.
    DestroyImmediate(holder);
    EXPECT_EQ(leaf->PropertyBlock().GetFloat("_Shade"), 0.5f);
    EXPECT_FALSE(leaf->IsFedBy(shade));
}

// The first GetMaterial call swaps a copy into that one renderer, so recolouring the copy leaves
// the original green for its other users. Later calls return the same copy.
TEST_F(RendererTest, SharedMaterialIsSharedAndGetMaterialMakesAnOwnCopy) {
    auto leafMaterial = std::make_shared<Material>("Leaf");
    leafMaterial->SetColor("_Color", Color{0.0f, 1.0f, 0.0f, 1.0f});
    MeshRenderer* a = MakeLeaf("A");
    MeshRenderer* b = MakeLeaf("B");
    a->SetSharedMaterial(leafMaterial);
    b->SetSharedMaterial(leafMaterial);
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());

    std::shared_ptr<Material> own = b->GetMaterial();
    own->SetColor("_Color", Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_NE(b->SharedMaterial(), leafMaterial);
    EXPECT_EQ(b->GetMaterial(), own);  // made once
    EXPECT_TRUE(SameColor(leafMaterial->GetColor("_Color"), Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(own->ShaderName(), "Leaf");
}

// One placement of a standing cube and the world box expected for it. The parent is only moved,
// never turned or scaled.
struct PlacementCase {
    const char* what;
    Vector3 parentPosition;
    Vector3 position;     // local, under the parent
    Vector3 eulerAngles;  // local
    Vector3 scale;        // local
    Vector3 expectedMin;
    Vector3 expectedMax;
};

// World bounds are the axis-aligned box around the transformed local box, not around the vertices.
// At 45 degrees about y, a corner at 0.5, 0.5 in x and z lies sqrt(0.25 + 0.25) = 0.7071 from the
// axis, so both run from -h to h. The mesh has no vertex at x -0.5, z 0.5, so turning its vertices
// alone would give a smaller box.
TEST_F(RendererTest, BoundsFollowTheTransform) {
    const float h = 0.70710678f;  // half the diagonal of a unit square
    const PlacementCase cases[] = {
        {"at rest", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
        {"moved", {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {0.5f, 2, 2.5f}, {1.5f, 3, 3.5f}},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {-1, 0, -0.5f}, {1, 3, 0.5f}},
        {"turned 45 about y", {0, 0, 0}, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {-h, 0, -h}, {h, 1, h}},
        {"upside down", {0, 0, 0}, {0, 0, 0}, {180, 0, 0}, {1, 1, 1}, {-0.5f, -1, -0.5f}, {0.5f, 0, 0.5f}},
        {"under a moved parent",
         {10, 0, 0},
         {0, 1, 0},
         {0, 0, 0},
         {1, 1, 1},
         {9.5f, 1, -0.5f},
         {10.5f, 2, 0.5f}},
    };
    for (const PlacementCase& c : cases) {
        SceneObject* parent = CreateObject("Plant");
        parent->GetTransform().SetPosition(c.parentPosition);
        MeshRenderer* leaf = MakeLeaf("Leaf", &parent->GetTransform());
        Transform& t = leaf->GetTransform();
        t.SetLocalPosition(c.position);
        t.SetLocalEulerAngles(c.eulerAngles);
        t.SetLocalScale(c.scale);
        const Bounds b = leaf->Bounds();
        // Extents are half sizes. In the "moved" case the center is (1, 2.5, 3) and the extents
        // are 0.5 each, which gives a minimum of (0.5, 2, 2.5).
        ExpectVectorNear(b.center - b.extents, c.expectedMin, std::string(c.what) + " min");
        ExpectVectorNear(b.center + b.extents, c.expectedMax, std::string(c.what) + " max");
        DestroyImmediate(parent);
    }
}

// Without a mesh the box has no size but still sits at the object's position, not at the world
// origin.
TEST_F(RendererTest, RendererWithoutMeshHasAPointBoundsAtItsObject) {
    SceneObject* object = CreateObject("Empty");
    object->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    auto* renderer = object->AddComponent<MeshRenderer>();
    ExpectVectorNear(renderer->Bounds().center, {1.0f, 2.0f, 3.0f}, "center");
    ExpectVectorNear(renderer->Bounds().extents, {0.0f, 0.0f, 0.0f}, "extents");
}

// A trunk's mesh grows along its first blend shape; its bounds hold the fully grown trunk.
TEST_F(RendererTest, SkinnedBoundsFollowThePoseAndWeightsStayInPercent) {
    auto mesh = StandingCube();
    // One offset for each of the cube's three vertices; only the second, the top corner, moves.
    mesh->AddBlendShape({"Growth", {{0, 0, 0}, {0, 4.0f, 0}, {0, 0, 0}}, {}});
    SceneObject* trunk = CreateObject("Trunk");
    trunk->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* renderer = trunk->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);

    // The one moving vertex rises 4 at weight 100: the box grows with the weight.
    struct Case {
        float weight;
        float maxY;  // world
    };
    // The top is the object's height 1, plus the cube's 1, plus 4 * weight / 100: weight 50 gives
    // 1 + 1 + 2 = 4. The last case drops from 100 to 25, so the box must also shrink again.
    for (const Case c : {Case{0.0f, 2.0f}, Case{50.0f, 4.0f}, Case{100.0f, 6.0f}, Case{25.0f, 3.0f}}) {
        renderer->SetBlendShapeWeight(0, c.weight);
        const Bounds b = renderer->Bounds();
        ExpectVectorNear(b.center - b.extents, {-0.5f, 1.0f, -0.5f}, "min");
        ExpectVectorNear(b.center + b.extents, {0.5f, c.maxY, 0.5f}, "max");
    }
    renderer->SetBlendShapeWeight(0, 0.0f);

    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);
    const uint64_t before = renderer->WeightsVersion();
    renderer->SetBlendShapeWeight(0, 37.5f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 37.5f);
    // Only a difference is required, so nothing may rely on the version rising by a fixed step.
    EXPECT_NE(renderer->WeightsVersion(), before);
    // Weights outside 0 to 100 are clamped, not refused: 130 is stored as 100 and -4 as 0.
    renderer->SetBlendShapeWeight(0, 130.0f);
    EXPECT_EQ(renderer->BlendShapeWeights()[0], 100.0f);
    renderer->SetBlendShapeWeight(0, -4.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);
}

TEST_F(RendererTest, MissingBlendShapeIsAnIndexErrorNamingTheObject) {
    SceneObject* trunk = CreateObject("Trunk2");
    auto* renderer = trunk->AddComponent<SkinnedMeshRenderer>();
    EXPECT_THROW(renderer->SetBlendShapeWeight(0, 50.0f), std::out_of_range);  // no mesh yet
    renderer->SetSharedMesh(StandingCube());                                   // no blend shapes
    // Caught by hand, as EXPECT_THROW would not give access to the message; ADD_FAILURE covers the
    // path where nothing is thrown.
    try {
        renderer->SetBlendShapeWeight(0, 50.0f);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'Trunk2'"), std::string::npos) << message;
        EXPECT_NE(message.find("0 blend shapes"), std::string::npos) << message;
    }
    EXPECT_THROW(renderer->GetBlendShapeWeight(-1), std::out_of_range);
}

TEST_F(RendererTest, FirstMeshRendererIsFoundOnTheObjectOrDepthFirstBelowIt) {
    SceneObject* leaf = CreateObject("Leaf");
    SceneObject* stem = CreateObject("Stem", &leaf->GetTransform());
    SceneObject* blade = CreateObject("Blade", &stem->GetTransform());
    SceneObject* tip = CreateObject("Tip", &leaf->GetTransform());
    EXPECT_EQ(FindFirstMeshRenderer(*leaf), nullptr);

    stem->AddComponent<SkinnedMeshRenderer>();  // a skinned renderer is not a mesh renderer
    // Added before the blade's renderer, so the expected result comes from the tree order and not
    // from the order of creation.
    auto* tipRenderer = tip->AddComponent<MeshRenderer>();
    auto* bladeRenderer = blade->AddComponent<MeshRenderer>();
    EXPECT_EQ(FindFirstMeshRenderer(*leaf), bladeRenderer);  // the first child's subtree comes first

    // The blade itself stays active, but an inactive parent takes its whole branch out of the
    // default search.
    stem->SetActive(false);
    EXPECT_EQ(FindFirstMeshRenderer(*leaf), tipRenderer);
    EXPECT_EQ(FindFirstMeshRenderer(*leaf, /*includeInactive=*/true), bladeRenderer);

    // The object itself is checked before its children, even though its renderer was added last.
    auto* own = leaf->AddComponent<MeshRenderer>();
    EXPECT_EQ(FindFirstMeshRenderer(*leaf), own);
}

TEST_F(RendererTest, RegistryListsEveryLiveRenderer) {
    // Asks for the list afresh on each call, so it reflects renderers created or destroyed since
    // the last one.
    auto listed = [](const Renderer* r) {
        const auto all = Renderers();
        return std::find(all.begin(), all.end(), r) != all.end();
    };
    MeshRenderer* a = MakeLeaf("A");
    MeshRenderer* b = MakeLeaf("B");
    MeshRenderer* c = MakeLeaf("C");
    EXPECT_TRUE(listed(a) && listed(b) && listed(c));
    const size_t before = Renderers().size();
    DestroyImmediate(&a->Object());
    EXPECT_EQ(Renderers().size(), before - 1);
    EXPECT_TRUE(listed(b) && listed(c));

    // A clone of a template renderer is listed too, with the template's mesh and block.
    SceneObject* fruit = CreateTemplate("Fruit");
    auto* templateRenderer = fruit->AddComponent<MeshRenderer>();
    templateRenderer->SetSharedMesh(StandingCube());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color{0.5f, 0.0f, 0.0f, 1.0f});
    templateRenderer->SetPropertyBlock(block);
    SceneObject* clone = Instantiate(*fruit);
    auto* cloneRenderer = clone->GetComponent<MeshRenderer>();
    ASSERT_NE(cloneRenderer, nullptr);
    EXPECT_TRUE(listed(cloneRenderer));
    EXPECT_EQ(cloneRenderer->SharedMesh(), templateRenderer->SharedMesh());
    EXPECT_EQ(cloneRenderer->PropertyBlock(), block);
}

TEST_F(RendererTest, VisibleOnlyInsideAnActiveCamerasView) {
    MeshRenderer* ahead = MakeLeaf("Ahead");
    ahead->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    MeshRenderer* behind = MakeLeaf("Behind");
    behind->GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
    EXPECT_FALSE(ahead->IsVisible()) << "no camera yet";

    SceneObject* eye = CreateObject("Camera");
    auto* camera = eye->AddComponent<Camera>();  // at the origin, looking along +z
    EXPECT_TRUE(ahead->IsVisible());
    EXPECT_FALSE(behind->IsVisible());

    // Each switch is turned back on before the next is turned off, so every check has a single
    // cause.
    ahead->SetEnabled(false);
    EXPECT_FALSE(ahead->IsVisible());
    ahead->SetEnabled(true);
    camera->SetEnabled(false);
    EXPECT_FALSE(ahead->IsVisible());
    camera->SetEnabled(true);
    // Half a turn about y makes the camera look along -z, which swaps the two results.
    eye->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // turn round
    EXPECT_FALSE(ahead->IsVisible());
    EXPECT_TRUE(behind->IsVisible());
}

}  // namespace
