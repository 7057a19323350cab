// The scoring of a weather mini-game: health from the gauge and the sweet spot, the good-zone
// indicator, the average over a running game, and the fruit ratio the plant asks for.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ScoringFixture.h"
#include "platform/math/Color.h"

namespace {

using season_test::ScoringFixture;

const platform::Color green = platform::Color32{2, 128, 61, 255}.ToColor();
const platform::Color white = platform::Color32{255, 255, 255, 255}.ToColor();

struct HealthCase {
    const char* name;
    float sweetSpot;
    float fill;
    float health;  // within 1e-5
    bool goodZone;
};

class SingleGaugeHealthTest : public ScoringFixture, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(SingleGaugeHealthTest, HealthAndGoodZoneFollowTheGaugeDistance) {
    const HealthCase& c = GetParam();
    GameLogicController& game = AddGame("Rain game", true);
    game.waterSweetSpotValue = c.sweetSpot;
    // The first step lets the controller start before the gauge moves; the second one reads the
    // new fill.
    engine.Step();
    gauge->SetFillAmount(c.fill);
    engine.Step();
    EXPECT_NEAR(game.healthResult, c.health, 1e-5f);
    EXPECT_EQ(game.currentWaterValue, c.fill);
    EXPECT_EQ(indicator->Color(), c.goodZone ? green : white);
    EXPECT_EQ(particles->IsPlaying(), c.goodZone);
    EXPECT_EQ(ArrowsPulse(), !c.goodZone);
    EXPECT_EQ(game.fruitValue, 0.0f) << "nothing is integrated before the game runs";
}

// The third row has the sweet spot at 0.07 and the fill at 0, so the distance is exactly 0.07f. A
// pair such as 0.5 and 0.43 could round to either side of the edge.
INSTANTIATE_TEST_SUITE_P(
    Gauge, SingleGaugeHealthTest,
    ::testing::Values(HealthCase{"AtTheSweetSpot", 0.5f, 0.5f, 1.0f, true},
                      HealthCase{"JustInsideTheGoodZone", 0.5f, 0.45f, 0.9f, true},
                      HealthCase{"ExactlySevenHundredthsAwayIsOutside", 0.07f, 0.0f, 0.86f, false},
                      HealthCase{"EmptyGauge", 0.5f, 0.0f, 0.0f, false},
                      HealthCase{"FullGauge", 0.5f, 1.0f, 0.0f, false},
                      HealthCase{"FarFromALowSweetSpotIsNegative", 0.0f, 1.0f, -1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

class GameLogicControllerTest : public ScoringFixture {};

// With two gauges the distances are summed without the single gauge's doubling: water is on its
// sweet spot, temperature is 0.25 away, so health is 1 - 0.25 = 0.75.
TEST_F(GameLogicControllerTest, TwoGaugesAddTheirDistancesAndLeaveTheIndicatorAlone) {
    GameLogicController& game = AddGame("Weather game", false);
    game.temperatureSweetSpotValue = 0.75f;
    engine.Step();
    gauge->SetFillAmount(0.5f);
    temperature->SetFillAmount(0.5f);
    engine.Step();
    EXPECT_NEAR(game.healthResult, 0.75f, 1e-6f);
    EXPECT_EQ(game.currentTemperatureValue, 0.5f);
    EXPECT_EQ(indicator->Color(), white);
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_FALSE(arrowLeft->ActiveSelf()) << "the arrows stay as the start left them";
}

// A running game sums health over time, and the result divides that sum by the duration: 60 frames
// at health 0.5 add up to 0.5, and 0.5 / 1 s = 0.5.
TEST_F(GameLogicControllerTest, TheResultIsTheAverageHealthOfTheRunningGame) {
    GameLogicController& game = AddGame("Rain game", true);
    engine.Step();
    gauge->SetFillAmount(0.25f);  // health 0.5
    game.tutorialActive = true;
    engine.RunFrames(30);  // practice counts nothing
    EXPECT_EQ(game.GetFruitValue(), 0.0f);

    game.startGamePlay(countdown, 1.0f);
    EXPECT_TRUE(console.Contains("Gameplay started! You got 1 seconds"));
    EXPECT_FALSE(game.tutorialActive);
    EXPECT_TRUE(game.gamePlayEnabled);
    engine.RunFrames(60);  // one second
    // Without the pause the 30 further frames would take the sum to 0.75.
    game.pauseGameplay();
    engine.RunFrames(30);  // ended: nothing more is integrated
    EXPECT_NEAR(game.GetResult(), 0.5f, 1e-4f);
    EXPECT_NEAR(game.GetFruitValue(), 0.5f, 1e-4f);
}

// 900 frames at health 1 sum to about 15, which the 15 s duration brings back to about 1. The
// upper bound leaves 1e-4 for rounding.
TEST_F(GameLogicControllerTest, GaugeHeldAtTheSweetSpotScoresNearlyOne) {
    GameLogicController& game = AddGame("Sun game", false, true);
    engine.Step();
    gauge->SetFillAmount(0.5f);
    game.startGamePlay(countdown, 15.0f);
    engine.RunFrames(15 * 60);
    game.pauseGameplay();
    EXPECT_GT(game.GetResult(), 0.98f);
    EXPECT_LE(game.GetResult(), 1.0f + 1e-4f);
}

TEST_F(GameLogicControllerTest, BeforeAnyGameTheResultAndTheFruitRatioAreZero) {
    GameLogicController& game = AddGame("Rain game", true);
    engine.Step();
    EXPECT_EQ(game.GetResult(), 0.0f);
    // Asking for the ratio also writes the harvest labels, so it has to come before the checks
    // below. With no game played it must give 0, not NaN.
    const float ratio = plant->FruitRatio();
    EXPECT_EQ(ratio, 0.0f);
    EXPECT_FALSE(std::isnan(game.fruitPercentage));
    EXPECT_EQ(grams->Text(), "0");
    EXPECT_EQ(cups->Text(), "0");
}

// 8.25 / 15 = 0.55, which makes 0.55 * 500 = 275 g and 27.5 cups, written as 28.
TEST_F(GameLogicControllerTest, TheFruitRatioIsTheAverageAndWritesTheHarvest) {
    GameLogicController& game = AddGame("Rain game", true);
    engine.Step();
    game.fruitValue = 8.25f;
    game.GamePlayDuration = 15.0f;  // an average of 0.55
    console.Clear();
    EXPECT_FLOAT_EQ(plant->FruitRatio(), 0.55f);
    EXPECT_EQ(console.Texts(), std::vector<std::string>{"fruitValue: 8.25||\u00A0fruitPercentage: 0.55"});
    EXPECT_EQ(grams->Text(), "275");
    EXPECT_EQ(cups->Text(), "28");
}

TEST_F(GameLogicControllerTest, OnlyARainOnlyControllerWritesTheHarvest) {
    // A mark no harvest would write. The ratio of 1.0 would put 500 here if this controller wrote
    // the label.
    grams->SetText("-");
    GameLogicController& game = AddGame("Sun game", false, true);
    engine.Step();
    game.fruitValue = 15.0f;
    game.GamePlayDuration = 15.0f;
    EXPECT_FLOAT_EQ(plant->FruitRatio(), 1.0f);
    EXPECT_EQ(grams->Text(), "-");
}

// The two ratios differ, 3 / 15 = 0.2 for sun and 12 / 15 = 0.8 for rain, so 0.8 shows that rain,
// added later, answers the plant.
TEST_F(GameLogicControllerTest, TheControllerThatStartsLastSuppliesTheFruitRatio) {
    GameLogicController& sun = AddGame("Sun game", false, true);
    GameLogicController& rain = AddGame("Rain game", true);
    engine.Step();
    sun.fruitValue = 3.0f;
    sun.GamePlayDuration = 15.0f;
    rain.fruitValue = 12.0f;
    rain.GamePlayDuration = 15.0f;
    EXPECT_FLOAT_EQ(plant->FruitRatio(), 0.8f);
    EXPECT_EQ(GameLogicController::Instance, &sun) << "the first that started is the Instance";
}

// The score and the health go to 0, but the gauge readings go back to the middle, 0.5.
TEST_F(GameLogicControllerTest, ResetGamePlayForgetsTheGame) {
    GameLogicController& game = AddGame("Rain game", true);
    engine.Step();
    game.fruitValue = 3.0f;
    game.healthResult = 0.7f;
    game.ResetGamePlay();
    EXPECT_EQ(game.fruitValue, 0.0f);
    EXPECT_EQ(game.healthResult, 0.0f);
    EXPECT_EQ(game.currentWaterValue, 0.5f);
    EXPECT_EQ(game.currentTemperatureValue, 0.5f);
}

}  // namespace
