// Fruit clusters: filling by the fruit factor, the spiral layout, low quality, the colour cap
// per cherry, the once-per-season fetch, the counters.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlantFixture.h"
#include "platform/ConsoleCapture.h"

namespace Quarnwell::Orvanta::Testing {
namespace {

using platform::Vector3;

class CoffeeFruitClusterTest : public PlantFixture {
protected:
    CoffeeFruitClusterTest() {
        config->fruitGrowthStartTime = 0.0f;  // clusters fill on their first step
    }

    // A cluster on its own, as a branch makes one, on a plant whose provider answers `factor`.
    CoffeeFruitCluster& MakeCluster(float factor, bool lowQuality = false, float growthpoint = 0.0f) {
        if (plant == nullptr) {
            plant = &StartPlant(lowQuality);
            plant->FruitRatio = [this] {
                ++fetches;
                return fruitFactor;
            };
        }
        fruitFactor = factor;
        CoffeeFruitCluster* cluster = platform::Instantiate(*config->fruitCluster);
        cluster->growthpoint = growthpoint;
        return *cluster;
    }

    static platform::Transform& RootOf(CoffeeFruitCluster& cluster) {
        platform::Transform& own = cluster.GetTransform();
        return *own.GetChild(own.ChildCount() - 1);
    }

    static float Around(const platform::Transform& t) {
        const Vector3 p = t.LocalPosition();
        return std::atan2(p.y, p.z) * 57.29578f;
    }

    CoffeePlant* plant = nullptr;
    float fruitFactor = 1.0f;
    int fetches = 0;
};

struct FactorCase {
    const char* name;
    float factor;
    size_t kept;  // cherries, and flowers, of 30 positions each
};

class CoffeeFruitClusterFactor : public CoffeeFruitClusterTest,
                                 public ::testing::WithParamInterface<FactorCase> {};

TEST_P(CoffeeFruitClusterFactor, KeepsPositionsByTheFruitFactor) {
    CoffeeFruitCluster& cluster = MakeCluster(GetParam().factor);
    cluster.Grow(0.01f);
    EXPECT_TRUE(cluster.isGenerated);
    EXPECT_EQ(cluster.fruits.size(), GetParam().kept);
    EXPECT_EQ(cluster.flowers.size(), GetParam().kept);
    EXPECT_EQ(cluster.fruitRenderers.size(), cluster.fruits.size());
    EXPECT_EQ(cluster.stopAtValue.size(), cluster.fruits.size());
    EXPECT_EQ(CoffeeFruitCluster::NumberOfFruits, static_cast<int32_t>(2 * GetParam().kept));
    EXPECT_EQ(CoffeeFruitCluster::SkippedFruits, static_cast<int32_t>(60 - 2 * GetParam().kept));
    EXPECT_EQ(RootOf(cluster).ChildCount(), 2 * GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Factor, CoffeeFruitClusterFactor,
                         ::testing::Values(FactorCase{"None", 0.0f, 0}, FactorCase{"All", 1.0f, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// Skipped positions leave no gap on the spiral; the names keep the position index.
TEST_F(CoffeeFruitClusterTest, HalfTheFactorLeavesNoGapsButGapsInTheNames) {
    CoffeeFruitCluster& cluster = MakeCluster(0.5f);
    cluster.Grow(0.01f);
    ASSERT_GT(cluster.fruits.size(), 5u);
    ASSERT_LT(cluster.fruits.size(), 25u);
    int lastIndex = -1;
    bool gap = false;
    for (size_t k = 0; k < cluster.fruits.size(); ++k) {
        const platform::Transform& fruit = *cluster.fruits[k];
        const std::string& name = fruit.Object().Name();
        ASSERT_EQ(name.rfind("Fruit ", 0), 0u) << name;
        const int index = std::stoi(name.substr(6));
        EXPECT_GT(index, lastIndex);
        gap = gap || index > lastIndex + 1;
        lastIndex = index;
        EXPECT_NEAR(fruit.LocalPosition().x, 0.003f * static_cast<float>(k), 1e-6f);
        EXPECT_NEAR(fruit.LocalPosition().y, std::sin(0.17453292f * static_cast<float>(k)) * 0.02f, 1e-6f);
    }
    EXPECT_TRUE(gap);
}

TEST_F(CoffeeFruitClusterTest, FullLayoutIsCentredOnTheCluster) {
    CoffeeFruitCluster& cluster = MakeCluster(1.0f);
    cluster.Grow(0.01f);
    EXPECT_EQ(RootOf(cluster).Object().Name(), "Root");
    EXPECT_NEAR(RootOf(cluster).LocalPosition().x, -0.045f, 1e-6f);  // half of 30 x 0.003
    // Flowers cover the same length as the cherries and turn 1.4 times as fast.
    EXPECT_NEAR(cluster.flowers[1]->LocalPosition().x, 0.003f, 1e-6f);
    EXPECT_NEAR(Around(*cluster.flowers[1]) - Around(*cluster.flowers[0]), 14.0f, 1e-3f);
    EXPECT_EQ(cluster.flowers[0]->Object().Name(), "Flower");
}

// Low quality: 15 flower positions (so flowers turn 28 degrees and advance 0.006 a step),
// the low templates, and cherries darkened to 0.7.
TEST_F(CoffeeFruitClusterTest, LowQualityHalvesFlowersAndDarkensCherries) {
    CoffeeFruitCluster& cluster = MakeCluster(1.0f, true);
    cluster.Grow(0.01f);
    ASSERT_EQ(cluster.flowers.size(), 15u);
    ASSERT_EQ(cluster.fruits.size(), 30u);
    EXPECT_EQ(cluster.flowers[0]->Object().Name(), "FlowerLow");
    EXPECT_EQ(cluster.fruitRenderers[0]->Object().GetTransform().Parent()->Object().Path(),
              "FruitCluster/Root/Fruit 0");
    EXPECT_NEAR(cluster.flowers[1]->LocalPosition().x, 0.006f, 1e-6f);
    EXPECT_NEAR(Around(*cluster.flowers[1]) - Around(*cluster.flowers[0]), 28.0f, 1e-3f);
    EXPECT_NEAR(RootOf(cluster).LocalPosition().x, -0.045f, 1e-6f);

    cluster.Grow(0.2f);
    const float u = (cluster.localTime - 0.05f) / 0.2f;
    for (size_t i = 0; i < cluster.fruits.size(); ++i) {
        const float shown = std::min(cluster.stopAtValue[i], u);
        const platform::Color c = cluster.fruitRenderers[i]->PropertyBlock().GetColor("_Color");
        EXPECT_NEAR(c.r, 0.7f * shown, 1e-5f);
        EXPECT_NEAR(c.a, 0.7f, 1e-5f);  // alpha too
    }
}

TEST_F(CoffeeFruitClusterTest, OneFlowerInLowQualityGivesNone) {
    config->fruitCluster->numFlowers = 1;
    CoffeeFruitCluster& cluster = MakeCluster(1.0f, true);
    cluster.Grow(0.01f);
    EXPECT_TRUE(cluster.flowers.empty());
    EXPECT_EQ(RootOf(cluster).LocalPosition().x, 0.0f);
}

// Each cherry colours along the gradient up to its own cap, drawn from growthpoint + [0.2, 0.5].
TEST_F(CoffeeFruitClusterTest, EachCherryColoursUpToItsCap) {
    CoffeeFruitCluster& cluster = MakeCluster(1.0f, false, 0.5f);
    cluster.Grow(0.01f);
    cluster.stopAtValue[0] = 0.4f;
    for (int i = 0; i < 50; ++i) {
        cluster.Grow(0.02f);  // u runs far past every cap
    }
    for (size_t i = 0; i < cluster.fruits.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(cluster.stopAtValue[i], 0.7f);
            EXPECT_LE(cluster.stopAtValue[i], 1.0f);
        }
        const platform::Color c = cluster.fruitRenderers[i]->PropertyBlock().GetColor("_Color");
        EXPECT_NEAR(c.r, std::min(cluster.stopAtValue[i], 1.0f), 1e-5f);
    }
    EXPECT_NEAR(cluster.fruitRenderers[0]->PropertyBlock().GetColor("_Color").r, 0.4f, 1e-5f);
    EXPECT_FALSE(cluster.fruitRenderers[0]->HasPropertyFeed()) << "every cherry at its cap: nothing to feed";
}

// A cherry's renderer keeps the colour of the last step that coloured it: after the cluster
// is gone, while a new layout replaces it, and in a clone, which colours its own cherries.
TEST_F(CoffeeFruitClusterTest, CherriesKeepTheColourOfTheirLastStep) {
    auto red = [](const platform::MeshRenderer& renderer) {
        return renderer.PropertyBlock().GetColor("_Color").r;
    };
    auto grown = [&] {
        CoffeeFruitCluster& cluster = MakeCluster(1.0f);
        cluster.Grow(0.01f);
        for (float& cap : cluster.stopAtValue) cap = 1.0f;
        cluster.Grow(0.06f);  // u 0.1, then 0.3: never read in between
        cluster.Grow(0.04f);
        return &cluster;
    };

    CoffeeFruitCluster* cluster = grown();
    platform::MeshRenderer* cherry = cluster->fruitRenderers[2].Get();
    platform::DestroyImmediate(cluster);  // the component only: the cherries stay
    EXPECT_NEAR(red(*cherry), 0.3f, 1e-5f) << "cluster destroyed";

    cluster = grown();
    cherry = cluster->fruitRenderers[2].Get();
    cluster->Grow(0.04f);  // u 0.5, noted, then the layout is replaced
    cluster->CreateFruits(false);
    EXPECT_NEAR(red(*cherry), 0.5f, 1e-5f) << "laid out again";

    cluster = grown();
    CoffeeFruitCluster* clone = platform::Instantiate(*cluster);
    clone->Grow(0.04f);
    EXPECT_NEAR(red(*clone->fruitRenderers[2]), 0.5f, 1e-5f) << "clone";
    EXPECT_NEAR(red(*cluster->fruitRenderers[2]), 0.3f, 1e-5f) << "the original, not grown";
    cluster->Grow(0.08f);
    EXPECT_NEAR(red(*cluster->fruitRenderers[2]), 0.7f, 1e-5f) << "the original, grown";
    EXPECT_NEAR(red(*clone->fruitRenderers[2]), 0.5f, 1e-5f) << "the clone, not grown";
}

TEST_F(CoffeeFruitClusterTest, FlowersOpenAndCherriesSwellAlongTheirCurves) {
    CoffeeFruitCluster& cluster = MakeCluster(1.0f);
    cluster.Grow(0.04f);
    cluster.Grow(0.04f);
    EXPECT_FLOAT_EQ(cluster.flowers[3]->LocalScale().x, 0.8f);  // 0.08 / flowerGrowthTime 0.1
    EXPECT_FLOAT_EQ(cluster.fruits[3]->LocalScale().x, 0.15f);  // (0.08 - 0.05) / fruitGrowthTime 0.2
}

TEST_F(CoffeeFruitClusterTest, NothingHappensBeforeTheFruitSeason) {
    config->fruitGrowthStartTime = 0.5f;
    CoffeeFruitCluster& cluster = MakeCluster(1.0f);
    cluster.Grow(0.1f);
    EXPECT_FALSE(cluster.isGenerated);
    EXPECT_EQ(cluster.localTime, 0.0f);
    EXPECT_EQ(cluster.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(fetches, 0);
}

// All clusters of a season share one fetch; a provider installed later waits for the next reset.
TEST_F(CoffeeFruitClusterTest, TheFruitFactorIsFetchedOncePerSeason) {
    CoffeeFruitCluster& first = MakeCluster(1.0f);
    first.Grow(0.01f);
    CoffeeFruitCluster& second = MakeCluster(0.0f);
    second.Grow(0.01f);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(second.fruits.size(), 30u);  // still the season's factor 1
}

TEST_F(CoffeeFruitClusterTest, FullLayoutKeepsEverythingAndCountsNothing) {
    CoffeeFruitCluster& cluster = MakeCluster(0.0f, true);
    cluster.CreateFruits(true);
    EXPECT_EQ(cluster.fruits.size(), 30u);
    EXPECT_EQ(cluster.flowers.size(), 15u);  // halved in low quality all the same
    EXPECT_EQ(cluster.fruits[0]->LocalScale().x, 0.0f);
    EXPECT_EQ(cluster.flowers[0]->LocalScale().x, 1.0f);
    EXPECT_EQ(cluster.fruits[0]->Object().Name(), "Fruit 0");
    EXPECT_EQ(cluster.fruitRenderers[0]->Object().Name(), "Cherry");
    EXPECT_EQ(cluster.flowers[0]->Object().Name(), "Flower");
    EXPECT_EQ(CoffeeFruitCluster::NumberOfFruits, 0);
    EXPECT_EQ(CoffeeFruitCluster::SkippedFruits, 0);
}

TEST_F(CoffeeFruitClusterTest, LayingOutAgainReplacesTheOldLayout) {
    CoffeeFruitCluster& cluster = MakeCluster(1.0f);
    cluster.CreateFruits(true);
    cluster.CreateFruits(true);
    EXPECT_EQ(cluster.fruits.size(), 30u);
    engine.Step();  // the old Root goes at the end of the frame
    EXPECT_EQ(cluster.GetTransform().ChildCount(), 1u);
    for (const auto& fruit : cluster.fruits) {
        EXPECT_TRUE(fruit);
    }
    cluster.Grow(0.01f);  // grows the new layout without a missing cherry
}

TEST_F(CoffeeFruitClusterTest, WithoutConfigurationLayingOutDoesNothing) {
    CoffeeFruitCluster& cluster = MakeCluster(1.0f);
    cluster.config = nullptr;
    cluster.CreateFruits(false);
    EXPECT_EQ(cluster.GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(cluster.fruits.empty());
}

TEST_F(CoffeeFruitClusterTest, DestroyRoutineRemovesTheObjectAtTheEndOfTheFrame) {
    CoffeeFruitCluster& cluster = MakeCluster(1.0f);
    platform::SceneObject* doomed = platform::CreateObject("Doomed", &cluster.GetTransform());
    const platform::Ref<platform::SceneObject> watch{doomed};
    bool seenDuringFrame = false;
    const int token =
        engine.AddStageHook(platform::Stage::Render, [&] { seenDuringFrame = static_cast<bool>(watch); });
    cluster.StartRoutine(cluster.Destroy(doomed));
    engine.Step();
    engine.RemoveStageHook(token);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(watch);
}

}  // namespace
}  // namespace Quarnwell::Orvanta::Testing
