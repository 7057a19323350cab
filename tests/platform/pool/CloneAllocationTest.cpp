// A growing plant clones leaf and fruit templates in the middle of its frames; with room
// reserved up front (platform::CloneReserve) those clones must not touch the heap. This
// program replaces the global operator new to count heap allocations (HeapCount.cpp), so each
// case can say exactly how many a stretch of engine calls made.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HeapCount.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/detail/BlockPool.h"

namespace {

uint64_t Allocations() { return heapcount::HeapAllocations(); }

// A leaf: plain data, a Ref into its own tree (its blade) and one out of it (its branch).
class Leaf : public platform::ComponentOf<Leaf> {
public:
    platform::Ref<platform::MeshRenderer> blade{"blade"};
    platform::Ref<platform::SceneObject> branch{"branch"};
    float age = 0.0f;
    double padding[9] = {};  // another size class than the objects
};

// A ticking component, so clones join the world's tick list too.
class Sway : public platform::ComponentOf<Sway> {
public:
    void OnFrame() override { angle += 1.0f; }
    float angle = 0.0f;
};

class CloneAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        branch = platform::CreateObject("Branch");
        leafTemplate = platform::CreateTemplate("Leaf");
        Leaf* leaf = leafTemplate->AddComponent<Leaf>();
        leafTemplate->AddComponent<Sway>();
        platform::SceneObject* blade = platform::CreateObject("Blade", &leafTemplate->GetTransform());
        auto* renderer = blade->AddComponent<platform::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<platform::Material>("Leaf"));
        leaf->blade = renderer;
        leaf->branch = branch;
    }

    platform::Engine engine;
    platform::SceneObject* branch = nullptr;
    platform::SceneObject* leafTemplate = nullptr;
};

TEST_F(CloneAllocationTest, ClonesWithReservedRoomTakeNothingFromTheHeap) {
    constexpr size_t kLeaves = 300;
    platform::CloneReserve room;
    room.Add(*leafTemplate, kLeaves).AddChildren(kLeaves, 1);
    room.Reserve();
    EXPECT_EQ(room.Objects(), 2 * kLeaves);
    EXPECT_EQ(room.Components(), 3 * kLeaves);
    engine.Step();  // the frame's own lists settle

    std::vector<Leaf*> made;
    made.reserve(kLeaves);
    const uint64_t before = Allocations();
    for (size_t i = 0; i < kLeaves; ++i) {
        made.push_back(platform::Instantiate(*leafTemplate->GetComponent<Leaf>(), &branch->GetTransform()));
    }
    const uint64_t cloning = Allocations() - before;
    EXPECT_EQ(cloning, 0u) << "heap allocations while cloning " << kLeaves << " leaves into reserved room";

    // The clones are whole: their own blade, the branch outside, the template's values.
    ASSERT_EQ(branch->GetTransform().ChildCount(), kLeaves);
    for (Leaf* leaf : made) {
        ASSERT_NE(leaf->blade.Get(), nullptr);
        EXPECT_EQ(&leaf->blade->Object().GetTransform().Parent()->Object(), &leaf->Object());
        EXPECT_EQ(leaf->branch.Get(), branch);
        ASSERT_NE(leaf->blade->SharedMaterial(), nullptr);
        EXPECT_EQ(leaf->blade->SharedMaterial()->ShaderName(), "Leaf");
    }
}

TEST_F(CloneAllocationTest, DestroyedClonesGiveTheirRoomToTheNextOnes) {
    constexpr size_t kLeaves = 64;
    platform::CloneReserve room;
    room.Add(*leafTemplate, kLeaves).AddChildren(kLeaves, 1);
    room.Reserve();
    std::vector<platform::Ref<platform::SceneObject>> first;
    for (size_t i = 0; i < kLeaves; ++i) {
        first.emplace_back(platform::Instantiate(*leafTemplate, &branch->GetTransform()));
    }
    for (const auto& leaf : first) platform::Destroy(leaf.Get());
    engine.Step();  // the destroys happen at the end of the frame
    for (const auto& leaf : first) EXPECT_EQ(leaf.Get(), nullptr) << "a destroyed clone reads as gone";
    EXPECT_EQ(branch->GetTransform().ChildCount(), 0u);

    const uint64_t before = Allocations();
    for (size_t i = 0; i < kLeaves; ++i) {
        platform::Instantiate(*leafTemplate, &branch->GetTransform());
    }
    EXPECT_EQ(Allocations() - before, 0u) << "a second round of clones in the first round's room";
    engine.Step();
    EXPECT_EQ(branch->GetTransform().ChildCount(), kLeaves);
}

TEST(BlockPoolTest, BlocksAreHandedOutAgainAndTalliesAddUpPerClass) {
    using namespace platform::detail;
    // A freed block is the next one of its class.
    void* a = AllocateBlock(40);
    FreeBlock(a, 40);
    void* b = AllocateBlock(48);  // the same 16-byte class
    EXPECT_EQ(a, b);
    FreeBlock(b, 48);

    // Two requests in one class add up.
    BlockTally tally;
    tally.Add(100, 5);
    tally.Add(110, 7);
    tally.AddList(8, 3, 2);            // 24 bytes, twice
    tally.AddGrowingList(8, 1, 6, 1);  // rooms of 1, 2, 4 and 8: 8, 16, 32 and 64 bytes
    EXPECT_EQ(tally.Tallied(112), 12u);
    EXPECT_EQ(tally.Tallied(8), 2u);   // the growing list's rooms of one and two (8 and 16 bytes)
    EXPECT_EQ(tally.Tallied(24), 3u);  // the lists of three, and the growing list's 32 bytes
    EXPECT_EQ(tally.Tallied(64), 1u);
    tally.Reserve();
    EXPECT_GE(FreeBlocks(112), 12u);

    // Past the largest class: the heap.
    const uint64_t slabs = PoolSlabAllocations();
    const uint64_t before = Allocations();
    void* big = AllocateBlock(kLargestPooledBlock + 1);
    EXPECT_EQ(Allocations() - before, 1u);
    FreeBlock(big, kLargestPooledBlock + 1);
    EXPECT_EQ(PoolSlabAllocations(), slabs);
}

}  // namespace
