// The headless season of `coffee-ar grow`: reproducible per seed, the fruit factor decides
// what bears, and the shipped configuration grows a coffee shrub of about a metre.

#include <gtest/gtest.h>

#include "app/scenes/PlantScene.h"

namespace {

app::SeasonOptions Season(int seed, int steps) {
    app::SeasonOptions options;
    options.seed = seed;
    options.steps = steps;
    return options;
}

TEST(GrowSeason, SameSeedSameLine) {
    const std::string first = app::RunSeason(Season(7, 3000)).ToJson();
    const std::string second = app::RunSeason(Season(7, 3000)).ToJson();
    EXPECT_EQ(first, second);
}

TEST(GrowSeason, OtherSeedOtherPlant) {
    EXPECT_NE(app::RunSeason(Season(7, 3000)).ToJson(), app::RunSeason(Season(8, 3000)).ToJson());
}

TEST(GrowSeason, FruitFactorZeroBearsNothingAndOneSkipsNothing) {
    app::SeasonOptions none = Season(7, 3000);
    none.fruitFactor = 0.0f;
    const app::GrowReport barren = app::RunSeason(none);
    EXPECT_GT(barren.clusters, 0);
    EXPECT_EQ(barren.fruits, 0);
    EXPECT_EQ(barren.flowers, 0);
    EXPECT_EQ(barren.numberOfFruits, 0);
    EXPECT_GT(barren.skippedFruits, 0);

    const app::GrowReport full = app::RunSeason(Season(7, 3000));
    EXPECT_EQ(full.skippedFruits, 0);
    EXPECT_EQ(full.numberOfFruits, full.fruits + full.flowers);
    EXPECT_GT(full.fruits, 0);
}

TEST(GrowSeason, TestGrowGrowsWithoutAnnouncing) {
    app::SeasonOptions options = Season(7, 1000);
    options.testGrow = true;
    const app::GrowReport report = app::RunSeason(options);
    EXPECT_FALSE(report.finished);
    EXPECT_EQ(report.frames, 1);
    EXPECT_NEAR(report.plantTime, 1.0f, 1e-3f);
    EXPECT_GT(report.branches, 0);
}

// The whole season as the game plays it: 14400 steps, one per frame.
TEST(GrowSeason, ShippedConfigurationGrowsACoffeeShrub) {
    const app::GrowReport r = app::RunSeason(Season(7, 14400));
    SCOPED_TRACE(r.ToJson());
    EXPECT_TRUE(r.finished);
    EXPECT_GT(r.plantTime, 1.0f);
    ASSERT_EQ(r.trunkGrowth.size(), 3u);
    for (float growth : r.trunkGrowth) EXPECT_FLOAT_EQ(growth, 1.0f);  // three stems of full height
    // Laterals in whorls on three stems of a metre, two crown branches each, about one twig each.
    EXPECT_GE(r.branches, 50);
    EXPECT_LE(r.branches, 130);
    EXPECT_GE(r.twigs, 30);
    EXPECT_LE(r.twigs, r.branches);
    // Leaf pairs every few centimetres of wood.
    EXPECT_GE(r.leaves, 600);
    EXPECT_LE(r.leaves, 2500);
    EXPECT_GE(r.deadLeaves, 10);
    EXPECT_LT(r.deadLeaves, r.leaves / 3);
    // Flower clusters at the nodes of the laterals, each of a dozen cherries or so.
    EXPECT_GE(r.clusters, 60);
    EXPECT_LE(r.clusters, 300);
    EXPECT_GE(r.fruits, 600);
    EXPECT_LE(r.fruits, 3000);
    EXPECT_GE(r.flowers, 400);
    EXPECT_EQ(r.skippedFruits, 0);
    EXPECT_EQ(r.numberOfFruits, r.fruits + r.flowers);
}

}  // namespace
