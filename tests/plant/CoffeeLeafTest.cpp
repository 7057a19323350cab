// A leaf's life: start-up, health lag and death by health, the fall, bud-sized tip leaves,
// colour by age through the shared block.

#include <gtest/gtest.h>

#include <string>

#include "PlantFixture.h"

namespace Quarnwell::Orvanta::Testing {
namespace {

using platform::Vector3;

class CoffeeLeafTest : public PlantFixture {
protected:
    CoffeeLeafTest() { plant = &StartPlant(); }

    // A leaf on its own, started up (or not) as its parent's clone would be.
    CoffeeLeaf& MakeLeaf(bool startUp, platform::Transform* parent = nullptr) {
        CoffeeLeaf* leaf = platform::Instantiate(*config->leaf, parent);
        leaf->config = config;
        if (startUp) {
            engine.Step();
        }
        return *leaf;
    }

    CoffeePlant* plant = nullptr;
};

TEST_F(CoffeeLeafTest, StartUpHidesItFindsItsRendererAndDrawsItsDecay) {
    CoffeeLeaf& leaf = MakeLeaf(false);
    EXPECT_EQ(leaf.healthDecay, 1.0f);  // a leaf grown in the frame it is made has not started
    EXPECT_FALSE(leaf.leafRenderer);
    engine.Step();
    EXPECT_EQ(leaf.GetTransform().LocalScale().x, 0.0f);
    ASSERT_TRUE(leaf.leafRenderer);
    EXPECT_EQ(leaf.leafRenderer->Object().Name(), "Blade");
    EXPECT_GE(leaf.healthDecay, 3.0f);
    EXPECT_LE(leaf.healthDecay, 7.0f);
}

TEST_F(CoffeeLeafTest, HealthHeldAtOneNeverKills) {
    CoffeeLeaf& leaf = MakeLeaf(true);
    for (int i = 0; i < 200; ++i) {
        leaf.Grow(0.01f, 0.01f, 1.0f);
    }
    EXPECT_EQ(leaf.leafHealth, 1.0f);
    EXPECT_FALSE(leaf.isDead);
}

struct HealthCase {
    const char* name;
    float health;    // the plant's, held
    float step;      // unscaledDt of each step
    int diesOnStep;  // 0: never
};

class CoffeeLeafHealth : public CoffeeLeafTest, public ::testing::WithParamInterface<HealthCase> {};

// healthDecay 5: at health 0 a leaf dies on the first step at which its age passes 0.16.
TEST_P(CoffeeLeafHealth, DiesOnceItsLaggingHealthDropsBelowAFifth) {
    CoffeeLeaf& leaf = MakeLeaf(true);
    leaf.healthDecay = 5.0f;
    int died = 0;
    for (int i = 1; i <= 40 && died == 0; ++i) {
        leaf.Grow(GetParam().step, GetParam().step, GetParam().health);
        died = leaf.isDead ? i : 0;
    }
    EXPECT_EQ(died, GetParam().diesOnStep);
}

INSTANTIATE_TEST_SUITE_P(Plant, CoffeeLeafHealth,
                         ::testing::Values(HealthCase{"ZeroSmallSteps", 0.0f, 0.03125f, 6},  // age 0.1875
                                           HealthCase{"ZeroBigSteps", 0.0f, 0.125f, 2},      // age 0.25
                                           HealthCase{"ExactlyAFifth", 0.2f, 0.03125f, 0},
                                           HealthCase{"JustBelowAFifth", 0.19f, 0.03125f, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoffeeLeafTest, RecoveredHealthDoesNotRevive) {
    CoffeeLeaf& leaf = MakeLeaf(true);
    leaf.Die();
    leaf.Grow(0.01f, 0.01f, 1.0f);
    leaf.Grow(0.01f, 0.01f, 1.0f);
    EXPECT_TRUE(leaf.isDead);
}

struct FallCase {
    const char* name;
    float plantHeight;  // world y of the leaf's parent
    bool rendererOn;    // after the first fall step
};

class CoffeeLeafFall : public CoffeeLeafTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(CoffeeLeafFall, DropsSpinsShrinksAndSwitchesOffBelowTheGround) {
    platform::SceneObject* stand = platform::CreateObject("Stand");
    stand->GetTransform().SetPosition({0.0f, GetParam().plantHeight, 0.0f});
    CoffeeLeaf& leaf = MakeLeaf(true, &stand->GetTransform());
    leaf.Grow(0.1f, 0.01f, 1.0f);  // full size: its start-up left it at scale 0
    platform::Transform& blade = leaf.leafRenderer->GetTransform();
    const Vector3 before = blade.Position();
    leaf.Die();
    leaf.Grow(0.01f, 0.01f, 1.0f);
    EXPECT_NEAR(blade.Position().y, before.y - 0.07f, 1e-5f);
    EXPECT_NEAR(blade.LocalScale().x, 1.0f - 0.5f / 1.7320508f, 1e-4f);  // 0.5 along the diagonal
    EXPECT_GT(platform::Quaternion::Angle(blade.LocalRotation(), platform::Quaternion::Identity()), 1.0f);
    EXPECT_EQ(leaf.leafRenderer->Enabled(), GetParam().rendererOn);
}

INSTANTIATE_TEST_SUITE_P(Height, CoffeeLeafFall,
                         ::testing::Values(FallCase{"AboveGround", 1.0f, true},
                                           FallCase{"BelowGround", -1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tip leaf stays at bud size: growth x 0.1 x sizeScale. Replaced, it opens toward full size
// over 0.2 plant time.
TEST_F(CoffeeLeafTest, TipLeavesStayBudSizedUntilReplaced) {
    config->leafGrowth = platform::Curve::Constant(0.0f, 1.0f, 1.0f);
    config->treeLeafGrowth = platform::Curve::Constant(0.0f, 1.0f, 0.8f);
    CoffeeLeaf& leaf = MakeLeaf(true);
    leaf.sizeScale = 0.5f;
    leaf.isTopLeaf = true;
    leaf.Grow(0.01f, 0.01f, 1.0f);
    EXPECT_FLOAT_EQ(leaf.GetTransform().LocalScale().x, 0.05f);
    EXPECT_EQ(leaf.treeLeafScaleFactor, 0.0f);

    leaf.isTopLeaf = false;
    leaf.Grow(0.1f, 0.1f, 1.0f);  // half way open
    EXPECT_FLOAT_EQ(leaf.GetTransform().LocalScale().x, 0.5f * (0.1f + 0.7f * 0.5f));
    leaf.Grow(0.1f, 0.1f, 1.0f);
    EXPECT_FLOAT_EQ(leaf.GetTransform().LocalScale().x, 0.5f * 0.8f);
}

TEST_F(CoffeeLeafTest, TrunkLeavesAreWhiteWithoutTheAgeTerm) {
    CoffeeLeaf& leaf = MakeLeaf(true);
    leaf.Grow(0.1f, 0.1f, 0.5f);
    const platform::MaterialPropertyBlock& applied = leaf.leafRenderer->PropertyBlock();
    EXPECT_EQ(applied.GetColor("_Color"), platform::Color::White());
    EXPECT_EQ(applied.GetFloat("_AddMul"), 0.0f);
    EXPECT_EQ(applied.GetFloat("_HealthFactor"), leaf.leafHealth);
    EXPECT_LT(leaf.leafHealth, 1.0f);
}

// At localRealTime = leafColorTime a branch leaf shows the gradient's end and the curve's end.
TEST_F(CoffeeLeafTest, BranchLeavesColourWithAge) {
    CoffeeLeaf& leaf = MakeLeaf(true);
    leaf.isBranch = true;
    leaf.Grow(0.05f, 0.125f, 1.0f);  // half of leafColorTime 0.25
    const platform::MaterialPropertyBlock& applied = leaf.leafRenderer->PropertyBlock();
    EXPECT_TRUE(
        platform::Color::Approximately(applied.GetColor("_Color"), config->leafColorAge.Evaluate(0.5f)));
    EXPECT_FLOAT_EQ(applied.GetFloat("_AddMul"), 0.25f);
    leaf.Grow(0.05f, 0.125f, 1.0f);
    EXPECT_TRUE(platform::Color::Approximately(leaf.leafRenderer->PropertyBlock().GetColor("_Color"),
                                               {0.9f, 0.8f, 0.1f, 1.0f}));
    EXPECT_FLOAT_EQ(leaf.leafRenderer->PropertyBlock().GetFloat("_AddMul"), 0.5f);
    // Its size follows the branch-leaf curve over its own time (the branch's growth).
    EXPECT_FLOAT_EQ(leaf.GetTransform().LocalScale().x, config->branchLeafGrowth.Evaluate(0.1f));
}

// A leaf whose colour still changes feeds its renderer; settled, or dead, it leaves it with
// its last colour and the renderer is no longer asked for more.
TEST_F(CoffeeLeafTest, OnlyALeafWhoseColourChangesFeedsItsRenderer) {
    CoffeeLeaf& ageing = MakeLeaf(true);
    ageing.isBranch = true;
    ageing.Grow(0.05f, 0.0625f, 1.0f);  // age 0.25
    ageing.Grow(0.05f, 0.0625f, 1.0f);
    EXPECT_TRUE(ageing.leafRenderer->HasPropertyFeed()) << "age 0.5";
    ageing.Grow(0.05f, 0.25f, 1.0f);  // age 1.5: past both age curves
    EXPECT_FALSE(ageing.leafRenderer->HasPropertyFeed()) << "settled";
    EXPECT_TRUE(platform::Color::Approximately(ageing.leafRenderer->PropertyBlock().GetColor("_Color"),
                                               {0.9f, 0.8f, 0.1f, 1.0f}));

    CoffeeLeaf& dying = MakeLeaf(true);
    dying.isBranch = true;
    dying.Grow(0.05f, 0.0625f, 1.0f);
    dying.Grow(0.05f, 0.0625f, 1.0f);
    dying.Die();
    dying.Grow(0.05f, 0.0625f, 1.0f);
    EXPECT_FALSE(dying.leafRenderer->HasPropertyFeed()) << "dead";
    EXPECT_EQ(dying.leafRenderer->PropertyBlock().GetColor("_Color"), config->leafColorAge.Evaluate(0.5f));
}

// Leaves of one age share a colour, worked out once: a leaf of another age, even after as many
// steps, shows its own, and so does every leaf once the gradient has been edited in place.
TEST_F(CoffeeLeafTest, AgeColoursAreOfTheLeafsOwnAgeAndTheCurrentGradient) {
    auto colourOf = [](const CoffeeLeaf& leaf) {
        return leaf.leafRenderer->PropertyBlock().GetColor("_Color");
    };
    auto growBranchLeaf = [&](float unscaledDt, bool byParent) -> CoffeeLeaf& {
        CoffeeLeaf& leaf = MakeLeaf(true);
        leaf.isBranch = true;
        if (byParent) {
            leaf.Grow(CoffeeLeaf::ShareStep(config), 0.05f, unscaledDt, 1.0f);
        } else {
            leaf.Grow(0.05f, unscaledDt, 1.0f);
        }
        return leaf;
    };
    for (const bool byParent : {false, true}) {
        SCOPED_TRACE(byParent ? "grown by its parent" : "grown on its own");
        const CoffeeLeaf& quarter = growBranchLeaf(0.0625f, byParent);  // age 0.25
        const CoffeeLeaf& half = growBranchLeaf(0.125f, byParent);      // age 0.5, also one step
        EXPECT_EQ(colourOf(half), config->leafColorAge.Evaluate(0.5f));
        EXPECT_EQ(colourOf(quarter), config->leafColorAge.Evaluate(0.25f));
        EXPECT_NE(colourOf(half), colourOf(quarter));

        // Edited in place: the leaves a parent grows see it from the next plant step on. A leaf
        // coloured before the edit shows the old gradient even when first drawn after it.
        const CoffeeLeaf& unread = growBranchLeaf(0.125f, byParent);
        const platform::Color before = config->leafColorAge.Evaluate(0.5f);
        for (platform::GradientColorKey& key : config->leafColorAge.colorKeys) key.color.b += 0.25f;
        GrowFrames(*plant, 1, 0.001f);
        const CoffeeLeaf& edited = growBranchLeaf(0.125f, byParent);
        EXPECT_EQ(colourOf(edited), config->leafColorAge.Evaluate(0.5f));
        EXPECT_NE(colourOf(edited), colourOf(half));
        EXPECT_EQ(colourOf(unread), before);
    }
}

// The colour a step gave a leaf is the renderer's to keep: after the leaf is gone, and when
// the leaf's renderer is replaced by another.
TEST_F(CoffeeLeafTest, ARendererKeepsTheLastColourItWasGiven) {
    auto colourOf = [](const platform::MeshRenderer& renderer) {
        return renderer.PropertyBlock().GetColor("_Color");
    };
    auto grownBranchLeaf = [&] {
        CoffeeLeaf& leaf = MakeLeaf(true);
        leaf.isBranch = true;
        leaf.Grow(0.05f, 0.0625f, 1.0f);  // age 0.25, then 0.5, never read in between
        leaf.Grow(0.05f, 0.0625f, 1.0f);
        return &leaf;
    };

    CoffeeLeaf* leaf = grownBranchLeaf();
    platform::MeshRenderer* blade = leaf->leafRenderer.Get();
    platform::DestroyImmediate(leaf);
    EXPECT_EQ(colourOf(*blade), config->leafColorAge.Evaluate(0.5f)) << "leaf destroyed";

    leaf = grownBranchLeaf();
    platform::MeshRenderer* first = leaf->leafRenderer.Get();
    auto* second = platform::CreateObject("Other blade")->AddComponent<platform::MeshRenderer>();
    leaf->leafRenderer = second;
    leaf->Grow(0.05f, 0.0625f, 1.0f);  // age 0.75 on the new renderer
    EXPECT_EQ(colourOf(*first), config->leafColorAge.Evaluate(0.5f)) << "renderer replaced";
    EXPECT_EQ(colourOf(*second), config->leafColorAge.Evaluate(0.75f));

    // A renderer destroyed under the leaf: the leaf colours on without it.
    platform::DestroyImmediate(second);
    leaf->Grow(0.05f, 0.0625f, 1.0f);
    EXPECT_EQ(colourOf(*first), config->leafColorAge.Evaluate(0.5f));
}

TEST_F(CoffeeLeafTest, WithoutARendererItStillGrows) {
    CoffeeLeaf& leaf = MakeLeaf(false);  // no start-up: no renderer yet
    leaf.Grow(0.05f, 0.05f, 1.0f);
    EXPECT_FLOAT_EQ(leaf.GetTransform().LocalScale().x, 0.5f);
    leaf.Die();
    leaf.Grow(0.01f, 0.01f, 1.0f);  // falls as a whole
    EXPECT_LT(leaf.GetTransform().LocalScale().x, 0.5f);
}

}  // namespace
}  // namespace Quarnwell::Orvanta::Testing
