// Details of the plant that a wrong plant gets wrong while it still looks like a plant: which
// clock a branch leaf counts, the side a twig turns to, how far attached things slide, where a
// falling leaf moves and spins, the first colour of a cherry, the curve between two knots.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "ExpectNear.h"
#include "PlantFixture.h"
#include "plant/CatmullRom.h"
#include "platform/Random.h"
#include "platform/compat/BitCast.h"
#include "platform/math/Quaternion.h"

namespace Quarnwell::Orvanta::Testing {
namespace {

using platform::Quaternion;
using platform::Vector3;

// Two rotations are the same when their quaternions are (up to sign).
void ExpectSameRotation(Quaternion actual, Quaternion expected, const char* what) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f) << what;
}

class PlantDetailsTest : public PlantFixture {
protected:
    PlantDetailsTest() { plant = &StartPlant(); }
    ~PlantDetailsTest() override { platform::Random::SetRecorder(nullptr); }

    // A trunk branch of its own, as a trunk makes one.
    CoffeeBranch& MakeBranch(platform::Curve growth) {
        CoffeeBranch* branch = platform::Instantiate(*config->branch);
        branch->iteration = 1.0f;
        branch->branchGrowth = std::move(growth);
        branch->SetData();
        return *branch;
    }

    CoffeePlant* plant = nullptr;
};

// A branch grows twice as fast as its own time here, so its growth steps (d) and its time
// steps (dt) differ: a branch leaf's own time counts d, its age counts dt.
TEST_F(PlantDetailsTest, BranchLeavesCountTheirBranchsGrowthAndAgeInPlantTime) {
    CoffeeBranch& branch = MakeBranch(platform::Curve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    for (int i = 0; i < 5; ++i) branch.Grow(0.02f, 1.0f);
    ASSERT_TRUE(branch.topLeaves[0]);
    const CoffeeLeaf& leaf = *branch.topLeaves[0];
    EXPECT_NEAR(leaf.localTime, 5 * 0.04f, 1e-5f);      // the growth its branch made
    EXPECT_NEAR(leaf.localRealTime, 5 * 0.02f, 1e-5f);  // plant time
    EXPECT_NEAR(leaf.branchGrowth, 5 * 0.04f, 1e-5f);
}

// rotation (rx, ry x (2 side - 1), 0): side 0 turns one way, side 1 the other.
TEST_F(PlantDetailsTest, TwigTurnsToTheSideItsDrawPicked) {
    config->branchTwigDeltaTime = 0.01f;
    config->twigXRotation = {5.0f, 15.0f};
    config->twigYRotation = {25.0f, 45.0f};
    std::set<int> sides;
    for (int seed = 0; seed < 40 && sides.size() < 2; ++seed) {
        platform::Random::InitState(seed);
        CoffeeBranch& branch = MakeBranch(platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        std::vector<platform::RandomDraw> draws;
        platform::Random::SetRecorder(&draws);
        branch.Grow(0.02f, 1.0f);
        platform::Random::SetRecorder(nullptr);
        ASSERT_EQ(branch.branches.size(), 1u);
        // The twig's draws follow the two leaves' eight: side, x, yaw.
        ASSERT_GE(draws.size(), 11u);
        ASSERT_EQ(draws[8].kind, platform::RandomDraw::Kind::IntRange);
        const int side = static_cast<int>(draws[8].result);
        const float rx = draws[9].result, ry = draws[10].result;
        sides.insert(side);
        ExpectSameRotation(branch.branches[0]->GetTransform().LocalRotation(),
                           Quaternion::Euler(rx, ry * static_cast<float>(2 * side - 1), 0.0f),
                           side == 0 ? "side 0" : "side 1");
    }
    EXPECT_EQ(sides.size(), 2u) << "both sides drawn";
}

// Each step an attach point p becomes p + d (1 - p) attachedGrowthScale, on a trunk (leaves
// and branches) and on a branch (its twig). The scale here is neither the default nor 1.
TEST_F(PlantDetailsTest, AttachedThingsSlideByTheConfiguredScale) {
    config->attachedGrowthScale = 0.3f;
    config->trunkFirstBranchTime = 0.05f;
    config->trunkBranchDelay = {0.5f, 0.5f};  // the branches wait: only their place changes
    CoffeeTrunk& trunk = StandaloneTrunk();
    for (int i = 0; i < 8; ++i) trunk.Grow(0.01f, 1.0f);
    ASSERT_FALSE(trunk.leafes.empty());
    ASSERT_FALSE(trunk.Branches().empty());
    const float leafBefore = trunk.leafes[0]->attachedPoint;
    const float branchBefore = trunk.Branches()[0]->attachedPoint;
    const float growthBefore = trunk.Growth();
    trunk.Grow(0.01f, 1.0f);
    const float d = trunk.Growth() - growthBefore;
    ASSERT_GT(d, 0.0f);
    EXPECT_NEAR(trunk.leafes[0]->attachedPoint, leafBefore + d * (1.0f - leafBefore) * 0.3f, 1e-6f);
    EXPECT_NEAR(trunk.Branches()[0]->attachedPoint, branchBefore + d * (1.0f - branchBefore) * 0.3f, 1e-6f);

    config->branchTwigDeltaTime = 0.01f;
    CoffeeBranch& branch = MakeBranch(platform::Curve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    branch.Grow(0.02f, 1.0f);  // makes the twig at growth 0.04; step 8 already slid it once
    ASSERT_EQ(branch.branches.size(), 1u);
    const float twigBefore = branch.branches[0]->attachedPoint;
    branch.Grow(0.02f, 1.0f);  // d = 0.04
    EXPECT_NEAR(branch.branches[0]->attachedPoint, twigBefore + 0.04f * (1.0f - twigBefore) * 0.3f, 1e-6f);
}

// A branch that stopped lengthening lets its leaves rest, and a step at another health wakes
// them: each catches up on the steps it slept through one by one, so its age comes out as the
// sum of every step's time since it was made, and the colour fed to its renderer is of that age.
TEST_F(PlantDetailsTest, RestingLeavesCatchUpOnEveryStepTheySlept) {
    config->branchTwigDeltaTime = 5.0f;  // no twig: only leaves
    CoffeeBranch& branch = MakeBranch(platform::Curve::Linear(0.0f, 0.0f, 0.1f, 1.0f));
    const float dt = 0.01f;
    const int steps = 30;  // the branch is grown after 10; the leaves are 0.2 to 0.3 old at the end
    std::map<const CoffeeLeaf*, int> madeAt;
    for (int step = 0; step < steps; ++step) {
        branch.Grow(dt, 1.0f);
        for (const platform::Ref<CoffeeLeaf>& slot : branch.topLeaves) {
            if (slot) madeAt.emplace(slot.Get(), step);
        }
        engine.Step();  // the new leaves' start-up: they find their renderers
    }
    branch.Grow(dt, 0.95f);
    std::vector<const CoffeeLeaf*> leaves;
    for (const platform::Ref<CoffeeLeaf>& ref : branch.leafes) leaves.push_back(ref.Get());
    for (const platform::Ref<CoffeeLeaf>& ref : branch.topLeaves) leaves.push_back(ref.Get());
    ASSERT_GE(leaves.size(), 8u);
    const int addMul = platform::MaterialPropertyBlock::PropertyToId("_AddMul");
    int living = 0;
    for (const CoffeeLeaf* leaf : leaves) {
        ASSERT_TRUE(madeAt.contains(leaf));
        if (leaf->isDead) continue;  // the oldest lived out their share of the branch's growth
        ++living;
        float age = 0.0f;
        for (int step = madeAt[leaf]; step <= steps; ++step) age += dt;
        EXPECT_EQ(platform::BitCast<uint32_t>(leaf->localRealTime), platform::BitCast<uint32_t>(age))
            << "made at step " << madeAt[leaf];
        const float shown = leaf->leafRenderer->PropertyBlock().GetFloat(addMul);
        EXPECT_EQ(shown, config->leafColorAgeAffMultFactor.Evaluate(age / config->leafColorTime))
            << "made at step " << madeAt[leaf];
    }
    EXPECT_GE(living, 6);
}

// A trunk that stopped lengthening lets its leaves rest too, though their own clock runs on
// plant time and ends their life: each dies on the very step its clock passes the end, however
// long it slept before, and a step at another health wakes the living ones with their clocks
// the sum of every step's time since they were made.
TEST_F(PlantDetailsTest, RestingTrunkLeavesDieOnTheirStepAndCatchUpOnEveryOther) {
    config->trunkGrowth = platform::Curve::Linear(0.0f, 0.0f, 0.1f, 1.0f);  // still after 10 steps
    config->trunkFirstBranchTime = 5.0f;                                    // leaves only
    config->trunkLeafDestroyTime = 0.45f;
    CoffeeTrunk& trunk = StandaloneTrunk();
    const float dt = 0.01f;
    const int steps = 60;
    std::map<const CoffeeLeaf*, int> madeAt, diedAt;
    bool lagged = false;  // some leaf's clock was seen behind: it rested
    const auto clockAfter = [&](int made, int last) {
        float time = 0.0f;
        for (int step = made; step <= last; ++step) time += dt;
        return time;
    };
    for (int step = 0; step < steps; ++step) {
        trunk.Grow(dt, 1.0f);
        for (const platform::Ref<CoffeeLeaf>& slot : trunk.topLeaves) {
            if (slot) madeAt.emplace(slot.Get(), step);
        }
        for (const platform::Ref<CoffeeLeaf>& ref : trunk.leafes) {
            const CoffeeLeaf* leaf = ref.Get();
            if (leaf->isDead) diedAt.emplace(leaf, step);
            lagged =
                lagged || (!leaf->isDead && platform::BitCast<uint32_t>(leaf->localTime) !=
                                                platform::BitCast<uint32_t>(clockAfter(madeAt[leaf], step)));
        }
        engine.Step();  // the new leaves' start-up: they find their renderers
    }
    trunk.Grow(dt, 0.95f);
    ASSERT_GE(trunk.leafes.size(), 8u);
    EXPECT_TRUE(lagged) << "no leaf rested";
    int died = 0;
    for (const platform::Ref<CoffeeLeaf>& ref : trunk.leafes) {
        const CoffeeLeaf* leaf = ref.Get();
        ASSERT_TRUE(madeAt.contains(leaf));
        const int made = madeAt[leaf];
        if (!leaf->isDead) {  // a dead one stops its clock once it has fallen out of the picture
            EXPECT_EQ(platform::BitCast<uint32_t>(leaf->localTime),
                      platform::BitCast<uint32_t>(clockAfter(made, steps)))
                << "made at step " << made;
        }
        int end = made;
        while (end < steps && !(clockAfter(made, end) > config->trunkLeafDestroyTime)) ++end;
        if (end < steps) {
            ++died;
            EXPECT_EQ(diedAt.contains(leaf) ? diedAt[leaf] : -1, end) << "made at step " << made;
        } else {
            EXPECT_FALSE(diedAt.contains(leaf)) << "made at step " << made;
        }
    }
    EXPECT_GE(died, 4);
}

// A dead leaf drops along the world's down, whatever its parent's turn, and spins about its
// own axes: (4000, 2000, 0) degrees per plant time on top of its rotation.
TEST_F(PlantDetailsTest, FallingLeafDropsInWorldSpaceAndSpinsAboutItsOwnAxes) {
    platform::SceneObject* stand = platform::CreateObject("Tilted stand");
    stand->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    stand->GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    CoffeeLeaf* leaf = platform::Instantiate(*config->leaf, &stand->GetTransform());
    leaf->config = config;
    engine.Step();  // start-up: finds its renderer on the "Blade" child
    leaf->Grow(0.1f, 0.01f, 1.0f);
    platform::Transform& blade = leaf->leafRenderer->GetTransform();
    const Quaternion turned = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    blade.SetLocalRotation(turned);
    const Vector3 before = blade.Position();
    leaf->Die();
    leaf->Grow(0.01f, 0.01f, 1.0f);
    {
        SCOPED_TRACE("world down");
        ExpectNear(blade.Position(), before + Vector3{0.0f, -0.07f, 0.0f}, 1e-5f);
    }
    ExpectSameRotation(blade.LocalRotation(), turned * Quaternion::Euler(40.0f, 20.0f, 0.0f), "own axes");
}

// A cherry is coloured when it is laid out, with the gradient's start.
TEST_F(PlantDetailsTest, CherriesStartWithTheGradientsFirstColour) {
    config->fruitColors.SetKeys({{{0.2f, 0.5f, 0.1f, 1.0f}, 0.0f}, {{0.9f, 0.1f, 0.1f, 1.0f}, 1.0f}},
                                {{1.0f, 0.0f}, {1.0f, 1.0f}});
    CoffeeFruitCluster* cluster = platform::Instantiate(*config->fruitCluster);
    cluster->numFruits = 3;
    cluster->growthpoint = 0.5f;
    cluster->CreateFruits(true);
    ASSERT_EQ(cluster->fruitRenderers.size(), 3u);
    for (const auto& renderer : cluster->fruitRenderers) {
        const platform::Color c = renderer->PropertyBlock().GetColor("_Color");
        EXPECT_FLOAT_EQ(c.r, 0.2f);
        EXPECT_FLOAT_EQ(c.g, 0.5f);
        EXPECT_FLOAT_EQ(c.b, 0.1f);
    }
}

// Between two knots the curve is the cubic Hermite of its end points and tangents: at s = 0.25
// of three points, segment 0 at t = 0.5 with m0 = (P1 - P0) / 2 and m1 = (P2 - P0) / 2.
TEST(CatmullRomInterior, HalfwayAlongTheFirstSegmentIsTheHermitePoint) {
    const CatmullRom spline({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}, 2, false);
    const CatmullRom::CatmullRomPoint p = spline.GetPoint(0.25f);
    // 0.5 P0 + 0.125 m0 + 0.5 P1 - 0.125 m1, m0 = (0.5, 0.5, 0), m1 = (1.5, 0, 0).
    {
        SCOPED_TRACE("position");
        ExpectNear(p.position, Vector3{0.375f, 0.5625f, 0.0f}, 1e-6f);
    }
    // -1.5 P0 - 0.25 m0 + 1.5 P1 - 0.25 m1 = (1, 1.375, 0), normalised.
    {
        SCOPED_TRACE("tangent");
        ExpectNear(p.tangent, Vector3{1.0f, 1.375f, 0.0f}.Normalized(), 1e-6f);
    }
}

}  // namespace
}  // namespace Quarnwell::Orvanta::Testing
