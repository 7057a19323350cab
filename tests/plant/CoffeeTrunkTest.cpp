// A trunk's growth: its delay, leaf pairs at the tip, whorl spacing and the tip limit, the
// crown, attached things sliding toward the tip, old leaves dying.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ExpectNear.h"
#include "PlantFixture.h"
#include "platform/Random.h"
#include "platform/math/MathF.h"
#include "platform/math/Quaternion.h"

namespace Quarnwell::Orvanta::Testing {
namespace {

using platform::Vector3;

float YawOf(const platform::Transform& t) { return t.LocalRotation().EulerAngles().y; }

class CoffeeTrunkTest : public PlantFixture {
protected:
    CoffeeTrunkTest() {
        plant = &StartPlant();
        // Growth equals the trunk's own time, beyond 1 too.
        config->trunkGrowth = platform::Curve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
    }
    CoffeePlant* plant = nullptr;
};

TEST_F(CoffeeTrunkTest, DelayTakesItsStepsThenGrowthStarts) {
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.delay = 0.25f;
    const float delays[] = {0.1875f, 0.125f, 0.0625f, 0.0f};
    for (const float expected : delays) {
        trunk.Grow(0.0625f, 1.0f);
        EXPECT_EQ(trunk.delay, expected);
        EXPECT_EQ(trunk.Growth(), 0.0f);
        EXPECT_EQ(trunk.localTime, 0.0f);
    }
    trunk.Grow(0.0625f, 1.0f);
    EXPECT_EQ(trunk.localTime, 0.0625f);
    EXPECT_EQ(trunk.Growth(), 0.0625f);
    EXPECT_FLOAT_EQ(trunk.mesh->GetBlendShapeWeight(0), 6.25f);
}

TEST_F(CoffeeTrunkTest, LeafPairsComeAtTheTipAndTurnAQuarterEachTime) {
    config->trunkGrowth = platform::Curve::Linear(0.1f, 0.0f, 1.1f, 1.0f);  // flat 0 until 0.1
    config->trunkLeafYAxisVariation = 0.0f;
    config->leafScale = {0.5f, 0.5f};
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.Grow(0.1f, 1.0f);  // no growth yet: no leaves
    EXPECT_EQ(trunk.topLeaves[0].Get(), nullptr);

    trunk.Grow(0.05f, 1.0f);
    ASSERT_NE(trunk.topLeaves[0].Get(), nullptr);
    ASSERT_NE(trunk.topLeaves[1].Get(), nullptr);
    EXPECT_EQ(trunk.leafAngle, 90.0f);
    EXPECT_FLOAT_EQ(trunk.growthDeltaTillNextLeaf, 0.1f);
    for (const auto& leaf : trunk.topLeaves) {
        EXPECT_TRUE(leaf->isTopLeaf);
        EXPECT_EQ(leaf->sizeScale, 0.5f);
        EXPECT_EQ(leaf->config, config);
        EXPECT_FLOAT_EQ(leaf->attachedPoint, trunk.Growth());
        ExpectNear(leaf->GetTransform().LocalPosition(), trunk.spline->GetPoint(0.05f).position, 1e-5f);
    }
    EXPECT_NEAR(YawOf(trunk.topLeaves[0]->GetTransform()), 0.0f, 1e-3f);
    EXPECT_NEAR(YawOf(trunk.topLeaves[1]->GetTransform()), 180.0f, 1e-3f);

    CoffeeLeaf* first = trunk.topLeaves[0].Get();
    trunk.Grow(0.11f, 1.0f);  // past the next leaf distance
    ASSERT_EQ(trunk.leafes.size(), 2u);
    EXPECT_EQ(trunk.leafes[0].Get(), first);
    EXPECT_FALSE(first->isTopLeaf);
    EXPECT_NEAR(YawOf(trunk.topLeaves[0]->GetTransform()), 90.0f, 1e-3f);
    EXPECT_NEAR(YawOf(trunk.topLeaves[1]->GetTransform()), 270.0f, 1e-3f);
}

TEST_F(CoffeeTrunkTest, FirstWhorlComesOnceGrowthPassesTheFirstBranchTime) {
    CoffeeTrunk& trunk = StandaloneTrunk();
    float before = 0.0f;
    while (trunk.Branches().empty()) {
        before = trunk.Growth();
        trunk.Grow(0.01f, 1.0f);
        ASSERT_LT(trunk.Growth(), 0.5f);
    }
    EXPECT_LE(before, 0.3f + 1e-6f);
    EXPECT_GT(trunk.Growth(), 0.3f);
}

struct SpacingCase {
    const char* name;
    float growth;  // of the whorl's step
    float factor;  // of the next distance
};

class CoffeeTrunkSpacing : public CoffeeTrunkTest, public ::testing::WithParamInterface<SpacingCase> {};

// Near the top whorls come closer: growth 0.9 spaces them 0.28 times the drawn distance.
TEST_P(CoffeeTrunkSpacing, NextWhorlDistanceShrinksTowardTheTop) {
    config->trunkBranchDeltaTime = {0.02f, 0.02f};
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.Grow(GetParam().growth, 1.0f);  // one step from 0: whorl at this growth
    ASSERT_FALSE(trunk.Branches().empty());
    EXPECT_NEAR(trunk.growthDeltaTillNextBranch, 0.02f * GetParam().factor, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Growth, CoffeeTrunkSpacing,
                         ::testing::Values(SpacingCase{"Low", 0.4f, 1.0f}, SpacingCase{"Half", 0.5f, 1.0f},
                                           SpacingCase{"ThreeQuarters", 0.75f, 0.55f},
                                           SpacingCase{"NearTop", 0.9f, 0.28f},
                                           SpacingCase{"Top", 1.0f, 0.1f},
                                           SpacingCase{"PastTop", 1.5f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoffeeTrunkTest, WhorlBranchesTurnAQuarterApartAndStartTilted) {
    config->attachedGrowthScale = 0.0f;
    config->trunkBranchDelay = {0.5f, 0.5f};  // no branch grows in the step that makes it
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.Grow(0.4f, 1.0f);
    ASSERT_EQ(trunk.Branches().size(), 4u);  // nothing reaches 0.99 from 0.4
    for (size_t k = 0; k < 4; ++k) {
        const CoffeeBranch& branch = *trunk.Branches()[k];
        EXPECT_EQ(branch.Object().Name(), "Branch");
        EXPECT_EQ(branch.iteration, 1.0f);
        EXPECT_GE(branch.attachTime, 0.39f);
        EXPECT_LE(branch.attachTime, 0.5f);
        // Drawn offset plus the drawn delay, less the step it was made in.
        EXPECT_NEAR(branch.delay, (branch.attachTime - 0.4f) + 0.5f - 0.4f, 1e-6f);
        const Vector3 euler = branch.GetTransform().LocalRotation().EulerAngles();
        EXPECT_LE(std::fabs(platform::DeltaAngle(90.0f * static_cast<float>(k), euler.y)), 45.0f + 1e-3f);
        EXPECT_GE(euler.x, 320.0f - 1e-3f);  // -40 .. -30: tilted up
        EXPECT_LE(euler.x, 330.0f + 1e-3f);
        ExpectNear(branch.GetTransform().LocalPosition(), {0.0f, branch.attachTime, 0.0f}, 1e-5f);
    }
}

TEST_F(CoffeeTrunkTest, BranchesArePulledTowardTheTrunksDirection) {
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.branchDirection = 200.0f;
    trunk.branchAngleOffset = {180.0f, 180.0f};  // enough to reach it from anywhere
    trunk.Grow(0.4f, 1.0f);
    ASSERT_EQ(trunk.Branches().size(), 4u);
    for (const auto& branch : trunk.Branches()) {
        EXPECT_NEAR(YawOf(branch->GetTransform()), 200.0f, 1e-2f);
    }
}

// A whorl at growth 0.95 keeps only the attempts whose offset keeps them at or below 0.99.
TEST_F(CoffeeTrunkTest, WhorlNearTheTipSkipsAttemptsPastIt) {
    config->attachedGrowthScale = 0.0f;
    size_t shortWhorls = 0;
    for (int seed = 0; seed < 20; ++seed) {
        platform::Random::InitState(seed);
        CoffeeTrunk& trunk = StandaloneTrunk();
        trunk.iteration = 0.0f;
        trunk.Grow(0.95f, 1.0f);
        ASSERT_LE(trunk.Branches().size(), 4u);
        shortWhorls += trunk.Branches().size() < 4 ? 1 : 0;
        for (const auto& branch : trunk.Branches()) {
            EXPECT_LE(branch->attachTime, 0.99f);
            EXPECT_GE(branch->attachTime, 0.94f - 1e-6f);
        }
    }
    EXPECT_GT(shortWhorls, 0u);
}

struct CrownCase {
    const char* name;
    float top;     // highest value of the growth curve
    size_t crown;  // branches at the tip
};

class CoffeeTrunkCrown : public CoffeeTrunkTest, public ::testing::WithParamInterface<CrownCase> {};

TEST_P(CoffeeTrunkCrown, IsMadeOnceWhenGrowthReachesOne) {
    config->trunkGrowth = platform::Curve::Linear(0.0f, 0.0f, 0.5f, GetParam().top);
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.iteration = 1.0f;  // no whorls: only the crown makes branches
    trunk.branchDirection = 90.0f;
    trunk.branchAngleOffset = {180.0f, 180.0f};  // crown branches are not pulled
    for (int i = 0; i < 100; ++i) {
        trunk.Grow(0.01f, 1.0f);
    }
    ASSERT_EQ(trunk.Branches().size(), GetParam().crown);
    EXPECT_EQ(trunk.didGrowCrown, GetParam().crown > 0);
    for (size_t k = 0; k < trunk.Branches().size(); ++k) {
        const CoffeeBranch& branch = *trunk.Branches()[k];
        EXPECT_EQ(branch.attachTime, 1.0f);
        EXPECT_EQ(branch.iteration, 2.0f);
        EXPECT_LE(
            std::fabs(platform::DeltaAngle(180.0f * static_cast<float>(k), YawOf(branch.GetTransform()))),
            45.0f + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Curve, CoffeeTrunkCrown,
                         ::testing::Values(CrownCase{"ReachesOne", 1.0f, 2},
                                           CrownCase{"StaysBelow", 0.99f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// p + d (1 - p) attachedGrowthScale: 0.5 with d 0.02 and scale 0.5 becomes 0.505.
TEST_F(CoffeeTrunkTest, AttachedThingsSlideTowardTheTip) {
    config->attachedGrowthScale = 0.5f;
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.iteration = 1.0f;
    trunk.Grow(0.6f, 1.0f);
    CoffeeLeaf* leaf = platform::Instantiate(*config->leaf, &trunk.GetTransform());
    leaf->config = config;
    leaf->attachedPoint = 0.5f;
    trunk.leafes.emplace_back(leaf);
    CoffeeLeaf* atTip = platform::Instantiate(*config->leaf, &trunk.GetTransform());
    atTip->config = config;
    atTip->attachedPoint = 1.0f;
    trunk.leafes.emplace_back(atTip);

    trunk.Grow(0.02f, 1.0f);
    EXPECT_NEAR(leaf->attachedPoint, 0.505f, 1e-6f);
    EXPECT_EQ(atTip->attachedPoint, 1.0f);  // never past the tip
    ExpectNear(leaf->GetTransform().LocalPosition(), {0.0f, 0.505f, 0.0f}, 1e-5f);
}

// A dead leaf whose renderer is the leaf itself falls as a whole; the trunk still puts it back
// on its place every step, also once the trunk has stopped growing.
TEST_F(CoffeeTrunkTest, FallingLeavesRenderedOnThemselvesStayOnTheirPlaces) {
    config->trunkGrowth = platform::Curve::Linear(0.0f, 0.0f, 0.5f, 1.0f);  // full grown at 0.5, then still
    config->leaf = MakeLeafRenderedOnItself("Self-lit leaf");
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.iteration = 1.0f;
    for (int i = 0; i < 6; ++i) {
        trunk.Grow(0.1f, 1.0f);
    }
    engine.Step();  // the leaves start up and find their renderers
    ASSERT_FALSE(trunk.leafes.empty());
    std::vector<CoffeeLeaf*> leaves;
    for (const auto& leaf : trunk.topLeaves) {
        leaves.push_back(leaf.Get());
    }
    for (const auto& leaf : trunk.leafes) {
        leaves.push_back(leaf.Get());
    }
    for (CoffeeLeaf* leaf : leaves) {
        ASSERT_EQ(&leaf->leafRenderer->Object(), &leaf->Object());
        leaf->Die();
    }
    for (int i = 0; i < 3; ++i) {
        trunk.Grow(0.01f, 1.0f);  // no growth left: only the falls move anything
    }
    for (CoffeeLeaf* leaf : leaves) {
        ExpectNear(leaf->GetTransform().LocalPosition(), trunk.spline->GetPosition(leaf->attachedPoint),
                   1e-5f);
    }
}

TEST_F(CoffeeTrunkTest, OlderLeavesDieOfAgeTipLeavesDoNot) {
    config->trunkLeafDestroyTime = 0.2f;
    config->trunkGrowth = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.iteration = 1.0f;
    for (int i = 0; i < 60; ++i) {
        trunk.Grow(0.01f, 1.0f);
    }
    ASSERT_GT(trunk.leafes.size(), 4u);
    size_t dead = 0;
    for (const auto& leaf : trunk.leafes) {
        EXPECT_EQ(leaf->isDead, leaf->localTime > 0.2f) << leaf->localTime;
        dead += leaf->isDead ? 1 : 0;
    }
    EXPECT_GT(dead, 0u);
    EXPECT_LT(dead, trunk.leafes.size());
    for (const auto& leaf : trunk.topLeaves) {
        EXPECT_FALSE(leaf->isDead);
    }
}

}  // namespace
}  // namespace Quarnwell::Orvanta::Testing
