// The plant root: its start-up, the three trunks, the end of the season and its console line,
// the fruit-factor fetch, the seed, TestGrow and the fruit counters across seasons.

#include <gtest/gtest.h>

#include <string>

#include "PlantFixture.h"
#include "platform/ConsoleCapture.h"
#include "platform/Random.h"
#include "platform/math/Quaternion.h"

namespace Quarnwell::Orvanta::Testing {
namespace {

class CoffeePlantTest : public PlantFixture {};

// Built by hand instead of through StartPlant, so that the state before the first frame can be
// checked as well: no fruit block and no trunks. The configuration must be in place before
// engine.Step(), because that first frame is what reads it and builds the trunks.
TEST_F(CoffeePlantTest, FirstFrameMakesBlocksAndThreeTrunks) {
    config->trunk->delay = 0.05f;  // the first trunk keeps its template's delay
    config->secondTrunkDelay = 0.125f;
    config->trunk3BranchAngleOffset = {5.0f, 6.0f};
    platform::SceneObject* root = platform::CreateObject("Plant");
    CoffeePlant* plant = root->AddComponent<CoffeePlant>();
    plant->config = config;
    EXPECT_EQ(plant->FruitMaterialBlock(), nullptr);
    EXPECT_TRUE(plant->Trunks().empty());

    engine.Step();

    EXPECT_EQ(CoffeePlant::Instance(), plant);
    EXPECT_NE(plant->FruitMaterialBlock(), nullptr);
    EXPECT_NE(plant->LeafMaterialBlock(), nullptr);
    ASSERT_EQ(plant->Trunks().size(), 3u);
    const char* names[] = {"Trunk", "Trunk2", "Trunk3"};
    // Only the first trunk shows the template's 0.05; the second and third both take
    // secondTrunkDelay. Directions are spread evenly, 120 degrees apart.
    const float delays[] = {0.05f, 0.125f, 0.125f};
    const float directions[] = {0.0f, 120.0f, 240.0f};
    for (size_t i = 0; i < 3; ++i) {
        CoffeeTrunk& trunk = *plant->Trunks()[i];
        EXPECT_EQ(trunk.Object().Name(), names[i]);
        EXPECT_EQ(trunk.GetTransform().Parent(), &root->GetTransform());
        EXPECT_EQ(trunk.delay, delays[i]);
        EXPECT_EQ(trunk.branchDirection, directions[i]);
        EXPECT_EQ(trunk.config, config);
        EXPECT_FLOAT_EQ(trunk.growthDeltaTillNextBranch, 0.3f);
    }
    EXPECT_EQ(plant->Trunks()[2]->branchAngleOffset.x, 5.0f);
    // The first trunk follows the centimetre path, the third the second's path lowered by 0.1.
    EXPECT_NEAR(plant->Trunks()[0]->splineData.back().y, 1.04502f, 1e-5f);
    EXPECT_NEAR(plant->Trunks()[1]->splineData.front().y, 0.1f, 1e-6f);
    EXPECT_NEAR(plant->Trunks()[2]->splineData.front().y, 0.0f, 1e-6f);
    EXPECT_NEAR(platform::Quaternion::Angle(plant->Trunks()[2]->GetTransform().LocalRotation(),
                                            platform::Quaternion::AngleAxis(60.0f, platform::Vector3::Up())),
                0.0f, 0.01f);
}

TEST_F(CoffeePlantTest, WithoutConfigurationTheFirstFrameReportsItAndBuildsNoTrunk) {
    // The capture has to exist before the step, since the error is written during the plant's
    // first frame.
    platform::ConsoleCapture console;
    platform::SceneObject* root = platform::CreateObject("Plant");
    CoffeePlant* plant = root->AddComponent<CoffeePlant>();
    engine.Step();
    EXPECT_TRUE(plant->Trunks().empty());
    EXPECT_EQ(root->GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(console.Contains("config")) << "no error names the missing field";
    plant->Grow(0.1f, 1.0f);  // time still runs, nothing grows
    EXPECT_FLOAT_EQ(plant->PlantTime(), 0.1f);
}

TEST_F(CoffeePlantTest, ResetSeedsTheGeneratorWithTheClocksMillisecond) {
    CoffeePlant& plant = StartPlant();
    // The state for seed 7 is recorded, then the generator is moved to seed 8, so a match
    // afterwards can only come from the reset seeding it again. It relies on the fixture's clock
    // standing at millisecond 7. A single random draw inside ResetPlant after the seeding would
    // also move the state and fail the comparison.
    platform::Random::InitState(7);
    const platform::Random::State seven = platform::Random::GetState();
    platform::Random::InitState(8);
    plant.ResetPlant();  // draws nothing itself
    EXPECT_EQ(platform::Random::GetState(), seven);
}

TEST_F(CoffeePlantTest, ResetRemovesTheOldPlantAtTheEndOfTheFrame) {
    CoffeePlant& plant = StartPlant();
    GrowFrames(plant, 60, 0.01f);
    // A copy of the handle, not a reference into Trunks(), because after the reset that list holds
    // the new trunks. The handle turns false once its object is destroyed, which is how the
    // end-of-frame removal is seen.
    const auto oldFirst = plant.Trunks()[0];
    plant.ResetPlant();
    EXPECT_TRUE(oldFirst);  // still there until the frame ends
    EXPECT_EQ(plant.PlantTime(), 0.0f);
    engine.Step();
    EXPECT_FALSE(oldFirst);
    // Three children, not more: the old trunks are gone and only the new season's remain.
    EXPECT_EQ(plant.GetTransform().ChildCount(), 3u);
    EXPECT_EQ(plant.Trunks()[0]->Growth(), 0.0f);
}

TEST_F(CoffeePlantTest, TheStepPastTheEndGrowsNothingAndTheNextAnnouncesOnce) {
    platform::ConsoleCapture console;
    CoffeePlant& plant = StartPlant();
    int raised = 0;
    plant.PlantFinishedGrowing.Subscribe([&] { ++raised; });

    // These two steps bring the time to 0.999, just short of the season's end at 1, so the growth
    // read next is the last the trunk gets. The following 0.002 takes the time to 1.001: it is
    // counted in PlantTime, but the trunk stays as it was and nothing is announced yet.
    plant.Grow(0.499f, 1.0f);
    plant.Grow(0.5f, 1.0f);
    const float grown = plant.Trunks()[0]->Growth();
    plant.Grow(0.002f, 1.0f);
    EXPECT_FLOAT_EQ(plant.PlantTime(), 1.001f);
    EXPECT_EQ(plant.Trunks()[0]->Growth(), grown);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(console.Contains("Fruits:"));

    // The announcement belongs to the first call that finds the time already past the end. Handler
    // and console line come together, once, and later calls of whatever size stay silent.
    plant.Grow(0.002f, 1.0f);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(console.Texts(), std::vector<std::string>{"Fruits:0, Skipped Fruits:0"});
    EXPECT_FLOAT_EQ(plant.PlantTime(), 1.001f);  // announcing adds no time

    plant.Grow(0.002f, 1.0f);
    plant.Grow(0.5f, 1.0f);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(console.Lines().size(), 1u);

    // One step of 1.001 passes the end and the next call announces, so two calls are the least a
    // season needs. The count reaching 2 also shows that the subscription outlives the reset.
    plant.ResetPlant();  // the next season announces again
    plant.Grow(1.001f, 1.0f);
    plant.Grow(0.001f, 1.0f);
    EXPECT_EQ(raised, 2);
}

TEST_F(CoffeePlantTest, AnnouncesWithoutHandlersToo) {
    platform::ConsoleCapture console;
    CoffeePlant& plant = StartPlant();
    // Passes the end in one step; the second call announces with nobody subscribed, and the
    // console line must still appear.
    plant.Grow(1.5f, 1.0f);
    plant.Grow(0.1f, 1.0f);
    EXPECT_EQ(console.Lines().size(), 1u);
}

TEST_F(CoffeePlantTest, GrowBeforeTheFirstFrameOnlyAdvancesTime) {
    CoffeePlant* plant = platform::CreateObject("Plant")->AddComponent<CoffeePlant>();
    plant->config = config;
    plant->Grow(0.25f, 1.0f);
    EXPECT_EQ(plant->PlantTime(), 0.25f);
    EXPECT_TRUE(plant->Trunks().empty());
}

struct TestGrowCase {
    const char* name;
    int32_t steps;
    // True when a full season is expected; false when TestGrow should leave a plant that is reset
    // but not grown.
    bool grown;
};

class CoffeePlantTestGrow : public PlantFixture, public ::testing::WithParamInterface<TestGrowCase> {};

TEST_P(CoffeePlantTestGrow, GrowsAWholeSeasonAtOnceWithoutAnnouncing) {
    platform::ConsoleCapture console;
    CoffeePlant& plant = StartPlant();
    // Half a season first, so that the zero and negative cases prove something: their plant time
    // of 0 can only come from TestGrow resetting the plant even when it has no steps to take.
    GrowFrames(plant, 10, 0.05f);
    int raised = 0;
    plant.PlantFinishedGrowing.Subscribe([&] { ++raised; });
    plant.testSteps = GetParam().steps;
    plant.TestGrow();
    ASSERT_EQ(plant.Trunks().size(), 3u);
    if (GetParam().grown) {
        // The time is a sum of many small float steps and so only near 1, while each trunk's
        // growth must be exactly 1.
        EXPECT_NEAR(plant.PlantTime(), 1.0f, 1e-3f);
        for (const auto& trunk : plant.Trunks()) {
            EXPECT_EQ(trunk->Growth(), 1.0f);
            EXPECT_FALSE(trunk->Branches().empty());
        }
    } else {
        EXPECT_EQ(plant.PlantTime(), 0.0f);
        EXPECT_EQ(plant.Trunks()[0]->Growth(), 0.0f);
    }
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(console.Contains("Fruits:"));
}

INSTANTIATE_TEST_SUITE_P(Steps, CoffeePlantTestGrow,
                         ::testing::Values(TestGrowCase{"Zero", 0, false},
                                           TestGrowCase{"Negative", -5, false},
                                           TestGrowCase{"Hundred", 100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoffeePlantTest, FetchesTheFruitRatioOncePerReset) {
    CoffeePlant& plant = StartPlant();
    // This fetch uses up the one allowed until the next reset. That is why the provider set below
    // is not called by the second fetch, and the factor stays 0.
    plant.FetchFruitRatio();  // no provider yet: counts as fetched, the factor stays 0
    int calls = 0;
    plant.FruitRatio = [&] {
        ++calls;
        return 0.75f;
    };
    plant.FetchFruitRatio();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(plant.FruitFactor(), 0.0f);

    plant.ResetPlant();
    plant.FetchFruitRatio();
    plant.FetchFruitRatio();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(plant.FruitFactor(), 0.75f);

    plant.FruitRatio = nullptr;  // a reset without a provider keeps the last factor
    plant.ResetPlant();
    plant.FetchFruitRatio();
    EXPECT_EQ(plant.FruitFactor(), 0.75f);
}

TEST_F(CoffeePlantTest, LowQualityChoosesTheLowLeafTemplate) {
    CoffeePlant& plant = StartPlant(true);
    GrowFrames(plant, 5, 0.01f);
    const CoffeeLeaf* leaf = plant.Trunks()[0]->topLeaves[0].Get();
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Object().Name(), "LeafLow");
    // The template is chosen when a leaf is made, and existing leaves are not swapped. After 30
    // more frames the tip carries newly made leaves of the normal template, while the trunk's
    // oldest leaf is still a low one.
    plant.SetIsLowQuality(false);  // from now on: what is made next
    GrowFrames(plant, 30, 0.01f);
    EXPECT_EQ(plant.Trunks()[0]->topLeaves[0]->Object().Name(), "Leaf");
    EXPECT_EQ(plant.Trunks()[0]->leafes.front()->Object().Name(), "LeafLow");
}

// Two seasons in one run of the program: the line shows the last season's fruits and the
// skipped positions of both.
TEST_F(CoffeePlantTest, CountersAcrossTwoSeasons) {
    platform::ConsoleCapture console;
    CoffeePlant& plant = StartPlant();
    plant.FruitRatio = [] { return 0.5f; };
    int32_t skippedAfterFirst = 0;
    int32_t fruitsOfFirst = 0;
    for (int season = 0; season < 2; ++season) {
        if (season == 1) {
            // Both counters are static, and the reset sets NumberOfFruits back to 0, so the first
            // season's values must be saved before it. SkippedFruits carries on across the reset.
            skippedAfterFirst = CoffeeFruitCluster::SkippedFruits;
            fruitsOfFirst = CoffeeFruitCluster::NumberOfFruits;
            // Another millisecond means another seed, so the second season is not a repeat of the
            // first.
            clock.Advance(std::chrono::milliseconds(5));
            ResetDuringFrame(plant);
            EXPECT_EQ(CoffeeFruitCluster::NumberOfFruits, 0);
            EXPECT_EQ(CoffeeFruitCluster::SkippedFruits, skippedAfterFirst);
        }
        // About 100 steps of 0.01 reach the end at 1; the two extra make sure that the time passes
        // it despite rounding and that a further call is left to announce.
        GrowFrames(plant, 102, 0.01f);
    }
    // Guards for the text checks below: with both counts at 0 the lines could match without
    // showing which counter is reset and which adds up.
    ASSERT_GT(fruitsOfFirst, 0);
    ASSERT_GT(skippedAfterFirst, 0);
    EXPECT_GT(CoffeeFruitCluster::SkippedFruits, skippedAfterFirst);
    const std::vector<std::string> lines = console.Texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Fruits:" + std::to_string(fruitsOfFirst) +
                            ", Skipped Fruits:" + std::to_string(skippedAfterFirst));
    EXPECT_EQ(lines[1], "Fruits:" + std::to_string(CoffeeFruitCluster::NumberOfFruits) +
                            ", Skipped Fruits:" + std::to_string(CoffeeFruitCluster::SkippedFruits));
}

// The same millisecond grows the same plant; another grows another.
TEST_F(CoffeePlantTest, SeasonIsDeterministicPerMillisecond) {
    auto season = [&](int millisecond) {
        // The clock must be set before the reset, which takes its seed from the millisecond. The
        // same plant object is reused for each season, so anything left over from the season
        // before would show up as a difference.
        clock.Set(platform::MakeLocalTime(2024, 5, 17, 10, 30, 12, millisecond));
        CoffeePlant& plant = *CoffeePlant::Instance();
        ResetDuringFrame(plant);
        GrowFrames(plant, 100, 0.01f);
        // The season's shape, flattened to two numbers per branch: the y component of its rotation
        // quaternion and its attach time.
        std::vector<float> shape;
        for (const auto& trunk : plant.Trunks()) {
            for (const auto& branch : trunk->Branches()) {
                shape.push_back(branch->GetTransform().LocalRotation().y);
                shape.push_back(branch->attachTime);
            }
        }
        return shape;
    };
    // Needed first, because the lambda finds its plant through Instance().
    StartPlant();
    const std::vector<float> first = season(7);
    // Compared float for float without tolerance: the same seed and the same steps must give
    // identical values.
    EXPECT_EQ(season(7), first);
    EXPECT_NE(season(8), first);
}

}  // namespace
}  // namespace Quarnwell::Orvanta::Testing
