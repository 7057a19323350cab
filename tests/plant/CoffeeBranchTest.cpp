// A branch's growth: leaf pairs, its one twig, the fruit-cluster window, the droop, leaves
// dying of age, the scaled path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlantFixture.h"
#include "plant/CoffeeUtils.h"
#include "platform/math/Quaternion.h"

namespace Quarnwell::Orvanta::Testing {
namespace {

using platform::Quaternion;
using platform::Vector3;

class CoffeeBranchTest : public PlantFixture {
protected:
    CoffeeBranchTest() { StartPlant(); }

    // A trunk branch of its own, as a trunk makes one: growth equal to its own time.
    CoffeeBranch& MakeBranch(platform::Curve growth = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {
        CoffeeBranch* branch = platform::Instantiate(*config->branch);
        branch->iteration = 1.0f;
        branch->branchGrowth = std::move(growth);
        branch->SetData();
        return *branch;
    }

    static void GrowSteps(CoffeeBranch& branch, int steps, float dt) {
        for (int i = 0; i < steps; ++i) {
            branch.Grow(dt, 1.0f);
        }
    }
};

struct DroopCase {
    const char* name;
    int steps;
    float top;      // growth the branch reaches
    float degrees;  // turn about its own x axis since it was made
};

class CoffeeBranchDroop : public CoffeeBranchTest, public ::testing::WithParamInterface<DroopCase> {};

TEST_P(CoffeeBranchDroop, SinksFortyDegreesPerUnitOfGrowth) {
    const DroopCase& c = GetParam();
    CoffeeBranch& branch = MakeBranch(platform::Curve::Linear(0.0f, 0.0f, 1.0f, c.top));
    const Quaternion made = Quaternion::Euler(-35.0f, 20.0f, 0.0f);
    branch.GetTransform().SetLocalRotation(made);
    GrowSteps(branch, c.steps, 1.0f / static_cast<float>(c.steps));
    const Quaternion now = branch.GetTransform().LocalRotation();
    EXPECT_NEAR(Quaternion::Angle(made, now), c.degrees, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(made * Quaternion::Euler(c.degrees, 0.0f, 0.0f), now), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Growth, CoffeeBranchDroop,
                         ::testing::Values(DroopCase{"TenSteps", 10, 1.0f, 40.0f},
                                           DroopCase{"ManySteps", 137, 1.0f, 40.0f},
                                           DroopCase{"HalfGrown", 50, 0.5f, 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoffeeBranchTest, LeafPairsStandLeftAndRight) {
    config->branchLeafDeathTime = {0.7f, 0.7f};
    CoffeeBranch& branch = MakeBranch();
    branch.Grow(0.01f, 1.0f);
    ASSERT_NE(branch.topLeaves[0].Get(), nullptr);
    ASSERT_NE(branch.topLeaves[1].Get(), nullptr);
    const float yaws[] = {270.0f, 90.0f};
    for (size_t i = 0; i < 2; ++i) {
        const CoffeeLeaf& leaf = *branch.topLeaves[i];
        EXPECT_TRUE(leaf.isBranch);
        EXPECT_FALSE(leaf.isTopLeaf);
        EXPECT_EQ(leaf.timeToDie, 0.7f);
        EXPECT_NEAR(leaf.branchGrowth, 0.01f, 1e-6f);  // the step it was made in counts
        const Vector3 euler = leaf.GetTransform().LocalRotation().EulerAngles();
        EXPECT_NEAR(euler.y, yaws[i], 25.0f);  // x and z turns move the yaw a little
    }
    GrowSteps(branch, 25, 0.01f);  // past 0.25: the next pair
    EXPECT_EQ(branch.leafes.size(), 2u);
}

TEST_F(CoffeeBranchTest, MakesOneTwigWhichMakesNone) {
    CoffeeBranch& branch = MakeBranch();
    GrowSteps(branch, 100, 0.01f);
    ASSERT_EQ(branch.branches.size(), 1u);
    CoffeeBranch& twig = *branch.branches[0];
    EXPECT_EQ(twig.Object().Name(), "Branch");
    EXPECT_EQ(twig.GetTransform().Parent(), &branch.GetTransform());
    EXPECT_EQ(twig.iteration, 2.0f);
    EXPECT_GE(twig.attachTime, 0.5f);
    EXPECT_GT(twig.LocalTime(), 0.0f);
    const Vector3 euler = twig.GetTransform().LocalRotation().EulerAngles();
    // The degenerate range (30, 30), and the twig's own droop since.
    EXPECT_NEAR(euler.x, 30.0f + 40.0f * twig.lastGrowth, 1e-3f);
    const float yaw = euler.y > 180.0f ? 360.0f - euler.y : euler.y;
    EXPECT_GE(yaw, 10.0f - 1e-3f);
    EXPECT_LE(yaw, 20.0f + 1e-3f);
    EXPECT_TRUE(twig.branches.empty());
    EXPECT_TRUE(twig.fruitClusters.empty());
    EXPECT_NE(twig.topLeaves[0].Get(), nullptr);
    EXPECT_NEAR(branch.growthDeltaTillNextBranch, 10000.0f - (branch.lastGrowth - twig.attachTime), 0.05f);
}

// First cluster when growth passes the first draw (0.3), the next 0.2 later; a third would
// fall past growth 0.6.
TEST_F(CoffeeBranchTest, ClustersGrowOnTheInnerPartOnly) {
    config->branchFirstFruitClusterDeltaTime = {0.3f, 0.3f};
    config->branchFruitClusterDeltaTime = {0.2f, 0.2f};
    CoffeeBranch& branch = MakeBranch();
    GrowSteps(branch, 100, 0.01f);
    ASSERT_EQ(branch.fruitClusters.size(), 2u);
    const float first = branch.fruitClusters[0]->growthpoint;
    const float second = branch.fruitClusters[1]->growthpoint;
    EXPECT_GT(first, 0.3f);
    EXPECT_LE(first, 0.31f + 1e-5f);
    EXPECT_GT(second, first + 0.2f - 1e-5f);
    EXPECT_LE(second, first + 0.21f + 1e-5f);
    for (const auto& cluster : branch.fruitClusters) {
        const platform::Transform& t = cluster->GetTransform();
        EXPECT_EQ(cluster->Object().Name(), "Fruits");
        EXPECT_EQ(cluster->config, config);  // the template's own
        EXPECT_EQ(t.LocalScale().x, 0.5f);
        EXPECT_NEAR(t.LocalRotation().EulerAngles().y, 90.0f, 1e-3f);
        const Vector3 expected = branch.spline->GetPoint(cluster->growthpoint).position;
        EXPECT_NEAR(t.LocalPosition().z, expected.z, 1e-6f);
    }
}

TEST_F(CoffeeBranchTest, NoClustersFromTheFruitSeasonOn) {
    config->fruitGrowthStartTime = 0.0f;  // plant time 0 is not before it
    CoffeeBranch& branch = MakeBranch();
    const float drawn = branch.growthDeltaTillNextFruitCluster;
    GrowSteps(branch, 100, 0.01f);
    EXPECT_TRUE(branch.fruitClusters.empty());
    EXPECT_NEAR(branch.growthDeltaTillNextFruitCluster, drawn - branch.lastGrowth,
                1e-5f);  // never drawn again
}

// A leaf dies on the first step its branch has grown more than its lifetime since it was
// made; one whose lifetime exceeds the growth left never dies of age.
TEST_F(CoffeeBranchTest, BranchLeavesDieOfTheirBranchsGrowth) {
    config->branchLeafDeathTime = {0.4f, 0.4f};
    config->branchLeafDeltaTime = 0.22f;  // pairs at growth 0.01, 0.23, 0.45, 0.67, 0.89
    CoffeeBranch& branch = MakeBranch();
    GrowSteps(branch, 120, 0.01f);  // growth stops at 1
    ASSERT_EQ(branch.leafes.size(), 8u);
    size_t alive = 0;
    for (const auto& leaf : branch.leafes) {
        EXPECT_EQ(leaf->isDead, leaf->branchGrowth > 0.4f);
        alive += leaf->isDead ? 0 : 1;
    }
    EXPECT_GT(alive, 0u);
    // Growth stopped: the living ones stay alive.
    GrowSteps(branch, 50, 0.01f);
    size_t stillAlive = 0;
    for (const auto& leaf : branch.leafes) {
        stillAlive += leaf->isDead ? 0 : 1;
    }
    EXPECT_EQ(stillAlive, alive);
}

// A dead leaf whose renderer is the leaf itself falls as a whole; the branch still puts it
// back on its place every step, also once the branch has stopped growing.
TEST_F(CoffeeBranchTest, FallingLeavesRenderedOnThemselvesStayOnTheirPlaces) {
    config->leaf = MakeLeafRenderedOnItself("Self-lit leaf");
    config->branchTwigDeltaTime = 2.0f;  // no twig
    CoffeeBranch& branch = MakeBranch(platform::Curve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    GrowSteps(branch, 6, 0.1f);
    engine.Step();  // the leaves start up and find their renderers
    ASSERT_FALSE(branch.leafes.empty());
    std::vector<CoffeeLeaf*> leaves;
    for (const auto& leaf : branch.topLeaves) {
        leaves.push_back(leaf.Get());
    }
    for (const auto& leaf : branch.leafes) {
        leaves.push_back(leaf.Get());
    }
    for (CoffeeLeaf* leaf : leaves) {
        ASSERT_EQ(&leaf->leafRenderer->Object(), &leaf->Object());
        leaf->Die();
    }
    GrowSteps(branch, 3, 0.01f);  // no growth left: only the falls move anything
    for (CoffeeLeaf* leaf : leaves) {
        const Vector3 at = leaf->GetTransform().LocalPosition();
        const Vector3 place = branch.spline->GetPosition(leaf->attachedPoint);
        EXPECT_NEAR(at.x, place.x, 1e-5f);
        EXPECT_NEAR(at.y, place.y, 1e-5f);
        EXPECT_NEAR(at.z, place.z, 1e-5f);
    }
}

// The branch remembers where it found its older leaves from one step to the next: what it
// grows must still be what the list names after the list is edited or a leaf is destroyed.
TEST_F(CoffeeBranchTest, GrowsWhatItsLeafListNamesAfterEditsAndDestruction) {
    config->branchLeafDeltaTime = 0.22f;
    CoffeeBranch& branch = MakeBranch(platform::Curve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    GrowSteps(branch, 60, 0.01f);  // pairs made up to growth 1; the last steps lengthen nothing
    ASSERT_GE(branch.leafes.size(), 4u);
    GrowSteps(branch, 2, 0.01f);  // the walk has found every leaf by now

    // Another leaf put in a place of the list (no handle is released): that one grows.
    CoffeeLeaf* replaced = branch.leafes[1].Get();
    CoffeeLeaf* newcomer = platform::Instantiate(*config->leaf, &branch.GetTransform());
    newcomer->config = branch.config;
    newcomer->isBranch = true;
    branch.leafes[1] = newcomer;
    const float replacedAge = replaced->localRealTime;
    branch.Grow(0.01f, 1.0f);
    EXPECT_EQ(newcomer->localRealTime, 0.01f);
    EXPECT_EQ(replaced->localRealTime, replacedAge);

    // A leaf destroyed, another made in its stead (perhaps where it was in memory): the list
    // names a leaf that is gone, and the step says so.
    platform::DestroyImmediate(&branch.leafes[0]->Object());
    CoffeeLeaf* successor = platform::Instantiate(*config->leaf, &branch.GetTransform());
    successor->config = branch.config;
    successor->isBranch = true;
    EXPECT_THROW(branch.Grow(0.01f, 1.0f), platform::MissingReferenceError);
}

TEST_F(CoffeeBranchTest, ScaledPathIsTwiceAsLong) {
    config->branch->branchScale = 2.0f;
    CoffeeBranch& branch = MakeBranch();
    const std::vector<Vector3> plain = CoffeeUtils::ParsePath(CoffeeBranch::path);
    ASSERT_EQ(branch.splineData.size(), plain.size());
    EXPECT_FLOAT_EQ(branch.splineData.back().z, 2.0f * plain.back().z);
    GrowSteps(branch, 40, 0.01f);
    const CoffeeLeaf& tip = *branch.topLeaves[0];
    const Vector3 at = tip.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.z, branch.spline->GetPoint(branch.lastGrowth).position.z);
    EXPECT_GT(at.z, 0.1f);  // 0.4 of a 0.385-unit branch
}

}  // namespace
}  // namespace Quarnwell::Orvanta::Testing
