// Cloning a tree: components and field values are copied, Refs into the cloned tree point at
// the clones, Refs out of it stay.

#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace platform_test {
namespace {

// A branch that knows its own leaf (inside the tree), the plant it belongs to (outside), and a
// list of leaves.
class Branch : public platform::ComponentOf<Branch> {
public:
    platform::Ref<Probe> leaf{"leaf"};                    // a probe below the branch
    platform::Ref<platform::SceneObject> plant{"plant"};  // outside the template
    platform::Ref<platform::Transform> tip{"tip"};        // a child's transform
    std::vector<platform::Ref<Probe>> leaves;             // mixes inside and outside
    float growth = 0.0f;                                  // plain data
};

class CloneTest : public ::testing::Test {
protected:
    // Builds two separate trees: a plant in the scene, and a template branch with one leaf child.
    // Each kind of Ref under test then has a target either inside or outside the cloned tree.
    void SetUp() override {
        plant = platform::CreateObject("Plant");
        outsideProbe = plant->AddComponent<Probe>(&log, "outside");

        branchTemplate = platform::CreateTemplate("Branch");
        branch = branchTemplate->AddComponent<Branch>();
        platform::SceneObject* leafObject = platform::CreateObject("Leaf", &branchTemplate->GetTransform());
        leafObject->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        // Layer 5, value 42, height 1 and growth 0.25 are distinctive values, so a clone that was
        // merely default-built would be noticed.
        leafObject->SetLayer(5);
        leafProbe = leafObject->AddComponent<Probe>(&log, "leaf");
        leafProbe->value = 42;

        branch->leaf = leafProbe;
        branch->plant = plant;
        branch->tip = &leafObject->GetTransform();
        // One Ref inside the tree, one outside and one empty; the tests check them by index, so
        // the order matters.
        branch->leaves = {leafProbe, outsideProbe, nullptr};
        branch->growth = 0.25f;
    }

    // Members are destroyed in reverse order, so the log outlives the engine and the probes that
    // were given its address.
    CallLog log;
    platform::Engine engine;
    platform::SceneObject* plant = nullptr;
    Probe* outsideProbe = nullptr;
    platform::SceneObject* branchTemplate = nullptr;
    Branch* branch = nullptr;
    Probe* leafProbe = nullptr;
};

TEST_F(CloneTest, InnerReferencesPointAtTheCloneAndOuterOnesStay) {
    Branch* clone = platform::Instantiate(*branch, &plant->GetTransform());
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, branch);
    // The leaf is the template's only child, so child 0 of the clone is its copy.
    platform::SceneObject& cloneLeaf = clone->GetTransform().GetChild(0)->Object();

    EXPECT_EQ(clone->leaf.Get(), cloneLeaf.GetComponent<Probe>());
    EXPECT_EQ(clone->tip.Get(), &cloneLeaf.GetTransform());
    // The clone now hangs below this plant, but the plant was not part of the copied tree, so the
    // Ref stays as it was.
    EXPECT_EQ(clone->plant.Get(), plant);
    ASSERT_EQ(clone->leaves.size(), 3u);
    EXPECT_EQ(clone->leaves[0].Get(), cloneLeaf.GetComponent<Probe>())
        << "Refs inside a vector are remapped too";
    EXPECT_EQ(clone->leaves[1].Get(), outsideProbe);
    EXPECT_EQ(clone->leaves[2].Get(), nullptr);

    EXPECT_EQ(branch->leaf.Get(), leafProbe) << "the template is untouched";
    EXPECT_EQ(branch->leaves[0].Get(), leafProbe);
}

TEST_F(CloneTest, FieldValuesFlagsAndLocalTransformsAreCopied) {
    Branch* clone = platform::Instantiate(*branch, &plant->GetTransform());
    platform::SceneObject& cloneLeaf = clone->GetTransform().GetChild(0)->Object();
    EXPECT_EQ(clone->growth, 0.25f);
    EXPECT_EQ(cloneLeaf.GetComponent<Probe>()->value, 42);
    EXPECT_EQ(cloneLeaf.Name(), "Leaf");
    EXPECT_EQ(cloneLeaf.Layer(), 5);
    EXPECT_EQ(cloneLeaf.GetTransform().LocalPosition().y, 1.0f);
    EXPECT_EQ(clone->Object().GetTransform().Parent(), &plant->GetTransform());
    // The clone keeps the template's name with no suffix, and its path starts at the new parent.
    EXPECT_EQ(clone->Object().Path(), "Plant/Branch");
    EXPECT_TRUE(cloneLeaf.ActiveInHierarchy());
}

TEST_F(CloneTest, ClonesAreIndependentOfTheirSourceAndOfEachOther) {
    Branch* first = platform::Instantiate(*branch);
    // The source is itself a clone, so the Refs to remap point into the first clone's tree, not
    // into the template.
    Branch* second = platform::Instantiate(*first);
    EXPECT_NE(second->leaf.Get(), first->leaf.Get()) << "cloning a clone remaps into the new tree";
    // Changed only after the second clone was made: a leaf shared between the two would now read 7
    // instead of 42.
    first->leaf->value = 7;
    EXPECT_EQ(second->leaf->value, 42);
    platform::DestroyImmediate(&first->Object());
    EXPECT_EQ(second->leaf->value, 42);
    EXPECT_EQ(branch->leaf->value, 42);
}

TEST_F(CloneTest, RefToAClonedObjectReadsNoneAfterTheCloneIsDestroyed) {
    Branch* clone = platform::Instantiate(*branch);
    // The outside probe survives the clone, so its list can still be read after the clone's leaf
    // is gone.
    outsideProbe->peers.push_back(clone->leaf.Get());
    platform::Destroy(&clone->Object());
    EXPECT_TRUE(outsideProbe->peers[0]) << "still there until the end of the frame";
    engine.Step();
    EXPECT_FALSE(outsideProbe->peers[0]);
    EXPECT_EQ(outsideProbe->peers[0].Get(), nullptr);
}

}  // namespace
}  // namespace platform_test
