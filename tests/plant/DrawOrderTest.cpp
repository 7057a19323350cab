// The order of the plant's random draws. The same seed must grow the same plant, and a plant's
// look depends on which draw feeds which angle, delay or size: a draw swapped, dropped or moved
// changes every plant. Each case records the draws of one growth event (platform::Random's
// recorder) and compares them, with the range each was drawn from, against the written order.
// The fixture gives every range of the configuration its own numbers, so a draw names itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlantFixture.h"
#include "platform/Random.h"
#include "platform/compat/FloatText.h"

namespace Quarnwell::Orvanta::Testing {
namespace {

using platform::RandomDraw;

std::string Number(float value) { return platform::FloatText(value); }

// "[-5, 5]" for a float range, "int [0, 2)" for an integer range, "[0, 1] value" for Value().
std::vector<std::string> Describe(const std::vector<RandomDraw>& draws) {
    std::vector<std::string> out;
    for (const RandomDraw& draw : draws) {
        switch (draw.kind) {
            case RandomDraw::Kind::FloatRange:
                out.push_back("[" + Number(draw.a) + ", " + Number(draw.b) + "]");
                break;
            case RandomDraw::Kind::IntRange:
                out.push_back("int [" + Number(draw.a) + ", " + Number(draw.b) + ")");
                break;
            case RandomDraw::Kind::Value:
                out.push_back("value");
                break;
        }
    }
    return out;
}

class DrawOrderTest : public PlantFixture {
protected:
    DrawOrderTest() {
        config->trunkLeafYAxisVariation = 10.0f;                  // jitter [-5, 5]
        config->leafScale = {0.45f, 1.0f};                        // every leaf's size
        config->branchXRotation = {30.0f, 40.0f};                 // tilt
        config->trunkBranchDelay = {0.2f, 0.3f};                  // positive: new branches wait this step
        config->trunkBranchDeltaTime = {0.01f, 0.02f};            // whorl spacing
        config->branchFirstFruitClusterDeltaTime = {0.6f, 0.7f};  // far away: no cluster this step
        config->branchFruitClusterDeltaTime = {0.21f, 0.22f};
        config->leafMaxXRotation = 20.0f;
        config->leafMaxZRotation = 44.0f;
        config->branchLeafDeathTime = {0.4f, 0.9f};
        config->twigXRotation = {31.0f, 32.0f};
        config->twigYRotation = {10.0f, 20.0f};
        config->twigDelay = {0.01f, 0.02f};
        plant = &StartPlant();
    }

    ~DrawOrderTest() override { platform::Random::SetRecorder(nullptr); }

    void Record() {
        draws.clear();
        platform::Random::SetRecorder(&draws);
    }
    std::vector<std::string> Recorded() {
        platform::Random::SetRecorder(nullptr);
        return Describe(draws);
    }

    CoffeePlant* plant = nullptr;
    std::vector<RandomDraw> draws;
};

using Draws = std::vector<std::string>;

const Draws kTrunkLeafPair = {"[-5, 5]", "[0.45, 1]", "[-5, 5]", "[0.45, 1]"};  // yaw, size; slot 0, then 1

TEST_F(DrawOrderTest, TrunkStepWithALeafPair) {
    config->trunkFirstBranchTime = 0.9f;  // no whorl yet
    CoffeeTrunk& trunk = StandaloneTrunk();
    Record();
    trunk.Grow(0.01f, 1.0f);
    EXPECT_EQ(Recorded(), kTrunkLeafPair);
}

TEST_F(DrawOrderTest, LeafStartUpDrawsItsHealthDecay) {
    config->trunkFirstBranchTime = 0.9f;
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.Grow(0.01f, 1.0f);
    Record();
    engine.Step();  // the new pair starts up
    EXPECT_EQ(Recorded(), (Draws{"[3, 7]", "[3, 7]"}));
}

TEST_F(DrawOrderTest, TrunkStepWithAWhorl) {
    config->trunkFirstBranchTime = 0.01f;  // the first step passes it
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.branchAngleOffset = {11.0f, 12.0f};
    Record();
    trunk.Grow(0.01f, 1.0f);
    Draws expected = kTrunkLeafPair;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // offset, tilt, yaw jitter, pull, delay, then the branch's SetData: its first cluster
        for (const char* draw :
             {"[-0.01, 0.1]", "[30, 40]", "[-45, 45]", "[11, 12]", "[0.2, 0.3]", "[0.6, 0.7]"}) {
            expected.push_back(draw);
        }
    }
    expected.push_back("[0.01, 0.02]");  // the distance to the next whorl, after the whorl
    EXPECT_EQ(Recorded(), expected);
}

TEST_F(DrawOrderTest, TrunkStepThatGrowsTheCrown) {
    CoffeeTrunk& trunk = StandaloneTrunk();
    trunk.iteration = 1.0f;  // no whorls: only the leaf pair and the crown
    Record();
    trunk.Grow(0.6f, 1.0f);  // growth 1 at once
    Draws expected = kTrunkLeafPair;
    for (int side = 0; side < 2; ++side) {
        // tilt, yaw jitter, delay (no pull), then the branch's first cluster
        for (const char* draw : {"[30, 40]", "[-45, 45]", "[0.2, 0.3]", "[0.6, 0.7]"})
            expected.push_back(draw);
    }
    EXPECT_EQ(Recorded(), expected);
}

TEST_F(DrawOrderTest, BranchStepWithLeavesAndItsTwig) {
    config->branchTwigDeltaTime = 0.01f;  // the first step passes it
    CoffeeBranch* branch = platform::Instantiate(*config->branch);
    branch->iteration = 1.0f;
    branch->branchGrowth = config->branchGrowth;
    Record();
    branch->SetData();
    branch->Grow(0.01f, 1.0f);
    const Draws expected = {
        "[0.6, 0.7]",                                             // SetData: the first cluster's distance
        "[-20, 20]",    "[-44, 44]",  "[0.45, 1]", "[0.4, 0.9]",  // leaf slot 0: x, z, size, lifetime
        "[-20, 20]",    "[-44, 44]",  "[0.45, 1]", "[0.4, 0.9]",  // leaf slot 1
        "int [0, 2)",   "[31, 32]",   "[10, 20]",                 // twig: side, x, yaw
        "[0.01, 0.02]", "[0.6, 0.7]",                             // twig: delay, then its SetData
    };
    EXPECT_EQ(Recorded(), expected);
}

TEST_F(DrawOrderTest, ClusterFillKeepsEachPositionThenCapsItsColour) {
    plant->FruitRatio = [] { return 1.0f; };
    config->fruitGrowthStartTime = 0.0f;  // fills on its first step
    CoffeeFruitCluster* cluster = platform::Instantiate(*config->fruitCluster);
    cluster->numFruits = 3;
    cluster->numFlowers = 2;
    cluster->growthpoint = 0.25f;
    Record();
    cluster->Grow(0.01f);
    // Each cherry: keep-or-skip, then its colour cap from [growthpoint + 0.2, growthpoint + 0.5];
    // then each flower's keep-or-skip.
    EXPECT_EQ(Recorded(), (Draws{"value", "[0.45, 0.75]", "value", "[0.45, 0.75]", "value", "[0.45, 0.75]",
                                 "value", "value"}));
}

TEST_F(DrawOrderTest, SkippedCherryDrawsNoColourCap) {
    plant->FruitRatio = [] { return 0.0f; };  // every draw above 0 skips
    config->fruitGrowthStartTime = 0.0f;
    CoffeeFruitCluster* cluster = platform::Instantiate(*config->fruitCluster);
    cluster->numFruits = 2;
    cluster->numFlowers = 1;
    Record();
    cluster->Grow(0.01f);
    EXPECT_EQ(Recorded(), (Draws{"value", "value", "value"}));
}

}  // namespace
}  // namespace Quarnwell::Orvanta::Testing
