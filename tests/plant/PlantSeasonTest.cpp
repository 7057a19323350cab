// A whole season through the engine's frame loop, one plant step per frame as the season
// timeline drives it.

#include <gtest/gtest.h>

#include <string>

#include "PlantFixture.h"
#include "platform/ConsoleCapture.h"

namespace Quarnwell::Orvanta::Testing {
namespace {

class PlantSeasonTest : public PlantFixture {};

struct Census {
    int branches = 0;
    int twigs = 0;
    int leaves = 0;
    int notStarted = 0;  // leaves whose start-up never ran
    int clusters = 0;
    int filled = 0;  // cherries and flowers
};

void CountBranch(const CoffeeBranch& branch, Census& census) {
    (branch.iteration < 2.0f ? census.branches : census.twigs) += 1;
    EXPECT_LE(branch.branches.size(), 1u);
    for (const auto& leaf : branch.leafes) {
        ++census.leaves;
        census.notStarted += leaf->healthDecay == 1.0f ? 1 : 0;
    }
    for (const auto& cluster : branch.fruitClusters) {
        ++census.clusters;
        census.filled += static_cast<int>(cluster->fruits.size() + cluster->flowers.size());
        EXPECT_TRUE(cluster->isGenerated);
    }
    for (const auto& twig : branch.branches) {
        CountBranch(*twig, census);
    }
}

TEST_F(PlantSeasonTest, GrowsAndAnnouncesTheEndOnce) {
    platform::ConsoleCapture console;
    CoffeePlant& plant = StartPlant();
    plant.FruitRatio = [] { return 1.0f; };
    int finished = 0;
    plant.PlantFinishedGrowing.Subscribe([&] { ++finished; });

    GrowFrames(plant, 602, 1.0f / 600.0f);  // the step past 1, then the announcing one
    EXPECT_EQ(finished, 1);
    GrowFrames(plant, 10, 1.0f / 600.0f);
    EXPECT_EQ(finished, 1);

    Census census;
    for (const auto& trunk : plant.Trunks()) {
        EXPECT_EQ(trunk->Growth(), 1.0f);
        EXPECT_TRUE(trunk->didGrowCrown);
        census.leaves += static_cast<int>(trunk->leafes.size());
        for (const auto& branch : trunk->Branches()) {
            CountBranch(*branch, census);
        }
    }
    EXPECT_GT(census.branches, 10);
    EXPECT_GT(census.twigs, 0);
    EXPECT_GT(census.leaves, 50);
    EXPECT_EQ(census.notStarted, 0);  // every leaf started up in the frame after it was made
    EXPECT_GT(census.clusters, 0);
    EXPECT_EQ(census.filled, 60 * census.clusters);
    EXPECT_EQ(console.Texts(),
              std::vector<std::string>{"Fruits:" + std::to_string(census.filled) + ", Skipped Fruits:0"});
    EXPECT_EQ(console.Count(platform::LogKind::Error), 0u);
}

}  // namespace
}  // namespace Quarnwell::Orvanta::Testing
