// The season timeline: growth steps and the month label, teaser windows, the phase factors,
// the two mini-games from their intro to their end, the plant's end, explore mode and the
// restart.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "SeasonFixture.h"
#include "plant/CoffeeLeaf.h"
#include "platform/services/Analytics.h"

namespace {

using season_test::SeasonFixture;

// These tests place the fill with PutAt, press grow and run frames. Step() is the fill of one
// growth step: a season lasts 24 s here at one step a frame, so a step at 60 frames a second is
// about 0.000694.
class TimeControllerTest : public SeasonFixture {};

// No frame is run in the body, so this is the state the fixture hands to the tests. A growthFactor
// of -1 means that the season is waiting.
TEST_F(TimeControllerTest, StartSetsTheSeasonUp) {
    EXPECT_EQ(progress->FillAmount(), 0.0f);
    EXPECT_TRUE(plant->IsLowQuality());
    EXPECT_TRUE(growButton->ActiveSelf());
    EXPECT_FALSE(rainButton->ActiveSelf());
    EXPECT_FALSE(sunButton->ActiveSelf());
    EXPECT_EQ(ParticleLook(), season->growButtonMaterial.get());
    EXPECT_EQ(season->growthFactor, -1);
}

TEST_F(TimeControllerTest, AGrowthFrameOfFactorNTakesNStepsOfTheSamePlantTime) {
    season->OnGrowButton(3);
    EXPECT_TRUE(Bool(*growIndicator, "active"));
    EXPECT_TRUE(growParticles->IsPlaying());
    // Measured as a difference, so the check does not depend on the plant's time before the press.
    const float before = plant->PlantTime();
    engine.Step();
    EXPECT_NEAR(progress->FillAmount(), 3.0f * Step(), 1e-7f);
    EXPECT_NEAR(plant->PlantTime() - before, 3.0f * Step(), 1e-7f);
    EXPECT_EQ(season->lastFillAmount, progress->FillAmount());
    season->EndGrow();
    EXPECT_FALSE(Bool(*growIndicator, "active"));
    EXPECT_FALSE(growParticles->IsPlaying());
    // A further frame after EndGrow has to leave the fill where the first one put it.
    engine.Step();
    EXPECT_NEAR(progress->FillAmount(), 3.0f * Step(), 1e-7f) << "stopped";
}

struct MonthCase {
    float fill;  // before one (negligible) growth step; 0.5 gives 18.5, which shows "18."
    const char* label;
};

class MonthLabelTest : public SeasonFixture, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(MonthLabelTest, TheMonthIsTheNearestOfFillTimes35Plus1) {
    // Marks both mini-games as played. Otherwise fills past 0.54 or 0.85 would open a game's
    // intro, which stops growth and hides the grow button.
    season->rainGameplayAlreadyStarted = season->sunGameplayAlreadyStarted = true;
    // One step becomes about 1.7e-8, too little to change a float of 0.5, so the 18.5 case stays
    // an exact half when it is rounded.
    season->gameDurationTotal = 1.0e6f;  // a step too small to move the label
    PutAt(GetParam().fill);
    season->OnGrowButton(1);
    engine.Step();
    EXPECT_EQ(month->Text(), GetParam().label);
}

// 1.4/35 gives 2.4 and shows 2, 0.99 gives 35.65 and shows 36. The halves go to even: 0.5 gives
// 18.5 and shows 18, 0.9 gives 32.5 and shows 32.
INSTANTIATE_TEST_SUITE_P(Months, MonthLabelTest,
                         ::testing::Values(MonthCase{0.0f, "1."}, MonthCase{1.4f / 35.0f, "2."},
                                           MonthCase{0.5f, "18."}, MonthCase{0.9f, "32."},
                                           MonthCase{0.99f, "36."}, MonthCase{1.0f, "36."}));

TEST_F(TimeControllerTest, TheFillStopsAtOneAndRipeningEndsThere) {
    season->rainGameplayAlreadyStarted = season->sunGameplayAlreadyStarted = true;
    PutAt(1.0f);
    // Three steps from a full bar would overshoot, so this checks the clamp at 1.0 and that the
    // month does not pass 36.
    season->OnGrowButton(3);
    engine.Step();
    EXPECT_EQ(progress->FillAmount(), 1.0f);
    EXPECT_EQ(month->Text(), "36.");
    EXPECT_FALSE(season->isRipening);
    season->OnGrowButton(3);
    EXPECT_EQ(season->growthFactor, 3) << "at 1.0 the button's own factor holds";
}

struct TeaserCase {
    float fill;
    int teaser;  // 1..5, 0 = none
};

class TeaserWindowTest : public SeasonFixture, public ::testing::WithParamInterface<TeaserCase> {};

TEST_P(TeaserWindowTest, OnlyTheTeaserOfTheWindowShows) {
    season->rainGameplayAlreadyStarted = season->sunGameplayAlreadyStarted = true;
    PutAt(GetParam().fill);
    // Grow is not pressed: the teasers follow where the fill is, not whether the plant is growing.
    engine.Step();
    // Position i holds teaser i + 1, so a case with teaser 0 matches none of them and expects all
    // five hidden.
    const platform::Ref<platform::SceneObject>* teasers[] = {
        &season->teaser1, &season->teaser2, &season->teaser3, &season->teaser4, &season->teaser5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((*teasers[i])->ActiveSelf(), GetParam().teaser == i + 1) << "teaser " << i + 1;
    }
}

// The samples lie on both sides of every window. Teaser 3, for instance, shows at 0.78 but at
// neither 0.77 nor 0.79.
INSTANTIATE_TEST_SUITE_P(Windows, TeaserWindowTest,
                         ::testing::Values(TeaserCase{0.3f, 0}, TeaserCase{0.35f, 1}, TeaserCase{0.4f, 0},
                                           TeaserCase{0.65f, 0}, TeaserCase{0.67f, 2}, TeaserCase{0.7f, 0},
                                           TeaserCase{0.77f, 0}, TeaserCase{0.78f, 3}, TeaserCase{0.79f, 0},
                                           TeaserCase{0.81f, 4}, TeaserCase{0.82f, 0}, TeaserCase{0.95f, 5},
                                           TeaserCase{0.97f, 0}));

TEST_F(TimeControllerTest, LeavingAWindowHidesItsTeaserAndTheFlowerLookStays) {
    season->rainGameplayAlreadyStarted = season->sunGameplayAlreadyStarted = true;
    PutAt(0.785f);
    engine.Step();
    EXPECT_TRUE(season->teaser3->ActiveSelf());
    EXPECT_EQ(GrowPicture(), season->FlowerImage.get());
    EXPECT_EQ(ParticleLook(), season->flowerMaterial.get());
    // 0.795 lies in the gap between the windows of teasers 3 and 4, where no new picture is set,
    // so the flower look has to survive until 0.81 replaces it.
    PutAt(0.795f);
    engine.Step();
    EXPECT_FALSE(Bool(*season->teaser3, "show")) << "hidden as soon as the fill leaves, even half shown";
    // The flag drops at once, but the object stays active until its hide has played out, hence the
    // extra frames.
    engine.RunFrames(30);
    EXPECT_FALSE(season->teaser3->ActiveSelf());
    EXPECT_EQ(GrowPicture(), season->FlowerImage.get());
    PutAt(0.81f);
    engine.Step();
    EXPECT_EQ(GrowPicture(), season->CherryImageGreen.get());
    EXPECT_EQ(ParticleLook(), season->cherryGreenMaterial.get());
}

// The limit itself does not count as past: at 0.07 the tutorial still shows, and 0.0701 hides it.
TEST_F(TimeControllerTest, TheStartTutorialHidesPastSevenHundredths) {
    PutAt(0.07f);
    engine.Step();
    EXPECT_TRUE(Bool(*season->tutorialStart, "show"));
    PutAt(0.0701f);
    engine.Step();
    EXPECT_FALSE(Bool(*season->tutorialStart, "show"));
}

struct PhaseCase {
    float fill;
    int factor;  // growth steps a frame after OnGrowButton(3)
};

class PhaseFactorTest : public SeasonFixture, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseFactorTest, FloweringAndRipeningOverrideTheButtonsFactor) {
    season->rainGameplayAlreadyStarted = season->sunGameplayAlreadyStarted = true;
    PutAt(GetParam().fill);
    // This frame has to come before the press, because OnGrowButton picks the factor from flags
    // that a frame updates. Pressed straight after PutAt, it would see the phase of the old fill.
    engine.Step();  // the phase flags follow the fill
    season->OnGrowButton(3);
    EXPECT_EQ(season->growthFactor, GetParam().factor);
}

// Flowering at 0.75 cuts the factor to 1 and ripening at 0.9 to 2. At 0.2, 0.7 and 0.85 neither
// phase applies and the button's 3 holds.
INSTANTIATE_TEST_SUITE_P(Phases, PhaseFactorTest,
                         ::testing::Values(PhaseCase{0.2f, 3}, PhaseCase{0.7f, 3}, PhaseCase{0.75f, 1},
                                           PhaseCase{0.85f, 3}, PhaseCase{0.9f, 2}));

TEST_F(TimeControllerTest, CrossingTheRainMarkStopsGrowthWithinTheFrame) {
    // Half a step below the mark, so the first of the frame's three steps crosses it. The plant
    // time may then grow by one step instead of three.
    PutAt(0.54f - 0.5f * Step());
    season->OnGrowButton(3);
    const float before = plant->PlantTime();
    engine.Step();
    EXPECT_NEAR(plant->PlantTime() - before, Step(), 1e-7f) << "the later steps of the frame do not run";
    EXPECT_EQ(season->growthFactor, -1);
    EXPECT_FALSE(season->isGrowButtonActive);
    EXPECT_FALSE(growButton->ActiveSelf());
    EXPECT_TRUE(rainButton->ActiveSelf());
    EXPECT_FALSE(RelayEnabled(*rainButton));
    EXPECT_TRUE(rainGame->tutorialActive);
    EXPECT_FALSE(rainGame->gamePlayEnabled);
    EXPECT_TRUE(Bool(*season->gameplayUIRain, "show"));
    EXPECT_TRUE(Bool(*season->gameplayUIHintRain, "show"));
    EXPECT_EQ(ParticleLook(), season->sunButtonMaterial.get());
    EXPECT_EQ(season->countDownControllerRain->mTimeText->Text(), "2");  // 1.5 s, halves to even

    season->OnGrowButton(1);
    EXPECT_EQ(season->growthFactor, -1) << "grow is ignored from the intro on";
    growButton->SetActive(true);  // as the placement does with every placed frame
    engine.Step();
    EXPECT_FALSE(growButton->ActiveSelf()) << "the grow button is back during the rain game";
    // This is the 59th frame after the crossing, just short of one second. The two frames after it
    // take the count to 61, and the relay must be on by then.
    engine.RunFrames(58);
    EXPECT_FALSE(RelayEnabled(*rainButton));
    engine.RunFrames(2);
    EXPECT_TRUE(RelayEnabled(*rainButton)) << "one second later";
    EXPECT_TRUE(season->Clouds->ActiveSelf());
}

TEST_F(TimeControllerTest, TheRainGameStartsOnlyAboveTheThresholdAndGrowsTwoStepsAFrame) {
    PutAt(0.54f - 0.5f * Step());
    season->OnGrowButton(1);
    engine.Step();
    // Sits on the threshold itself, and ten frames show that waiting there does not start the game
    // either.
    rainGauge->SetFillAmount(0.467f);
    engine.RunFrames(10);
    EXPECT_FALSE(TimeController::rainTimerRunning) << "exactly 0.467 does not start it";
    console.Clear();
    rainGauge->SetFillAmount(0.5f);
    engine.Step();
    EXPECT_TRUE(TimeController::rainTimerRunning);
    EXPECT_TRUE(console.Contains("lets start the timer ... play play play"));
    EXPECT_FALSE(Bool(*season->gameplayUIHintRain, "show"));
    EXPECT_TRUE(rainGame->gamePlayEnabled);
    EXPECT_TRUE(TimeController::GetIsPlaying());
    // Taken after the starting frame, so the difference covers one full frame of play. It is two
    // steps although grow was pressed with 1: the game sets its own pace.
    const float fill = progress->FillAmount();
    engine.Step();
    EXPECT_NEAR(progress->FillAmount() - fill, 2.0f * Step(), 1e-6f);
    EXPECT_FLOAT_EQ(season->health_value, rainGame->healthResult);
    EXPECT_FALSE(season->growButton->Interactable());
}

// Far off the sweet spot, the rain game's live health is well below 1, and that is what the
// plant's leaves get; the next press of grow gives them 1 again.
TEST_F(TimeControllerTest, TheRainGamesLiveHealthReachesThePlantAndGrowResetsIt) {
    PutAt(0.54f - 0.5f * Step());
    season->OnGrowButton(1);
    engine.Step();
    // A full gauge is above the starting threshold, so the game runs, yet it is far from the sweet
    // spot, so the health stays poor.
    rainGauge->SetFillAmount(1.0f);
    engine.RunFrames(30);
    ASSERT_TRUE(TimeController::rainTimerRunning);
    EXPECT_LT(rainGame->healthResult, 0.8f) << "the gauge is far from the sweet spot";
    EXPECT_FLOAT_EQ(season->health_value, rainGame->healthResult);
    auto leastLeafHealth = [&] {
        // Starts at full health, so a plant without leaves would give 1 and fail the check below
        // instead of passing it by accident.
        float least = 1.0f;
        for (const auto* leaf : plant->Object().GetComponentsInChildren<Quarnwell::Orvanta::CoffeeLeaf>(true))
            least = std::min(least, leaf->leafHealth);
        return least;
    };
    // Together with the 30 frames above this is 91, one more than the 1.5 s game lasts.
    engine.RunFrames(61);
    ASSERT_FALSE(TimeController::rainTimerRunning);
    EXPECT_LT(leastLeafHealth(), 0.95f) << "the leaves grew with health 1 through a poor rain game";
    engine.RunFrames(61);  // the grow button's relay comes back
    season->OnGrowButton(1);
    EXPECT_FLOAT_EQ(season->health_value, 1.0f) << "grow gives the plant full health again";
}

TEST_F(TimeControllerTest, TheEndOfTheRainGameShowsItsRewardAndBringsGrowBack) {
    PutAt(0.54f - 0.5f * Step());
    season->OnGrowButton(1);
    engine.Step();
    rainGauge->SetFillAmount(0.5f);
    const float start = progress->FillAmount();
    engine.RunFrames(91);  // 1.5 s and the frame past it
    EXPECT_FALSE(TimeController::rainTimerRunning);
    EXPECT_FALSE(TimeController::GetIsPlaying());
    EXPECT_TRUE(season->rainGameplayAlreadyStarted);
    // 1.5 s at two steps a frame over a 24 s season adds 0.125. The tolerance of three steps,
    // about 0.002, absorbs the frames at which the game starts and ends.
    EXPECT_NEAR(progress->FillAmount() - start, 2.0f * 1.5f / 24.0f, 3.0f * Step());
    EXPECT_TRUE(season->miniReward->ActiveSelf());
    EXPECT_TRUE(growButton->ActiveSelf());
    EXPECT_FALSE(rainButton->ActiveSelf());
    EXPECT_TRUE(season->isGrowButtonActive);
    EXPECT_TRUE(season->growButton->Interactable());
    EXPECT_FALSE(rainGame->gamePlayEnabled);
    EXPECT_FALSE(Bool(*season->gameplayUIRain, "show"));
    EXPECT_EQ(ParticleLook(), season->growButtonMaterial.get());
    // The button is back and looks usable, but its relay stays off for about a second more, as
    // with the rain and sun buttons at their intros.
    EXPECT_FALSE(RelayEnabled(*growButton));
    engine.RunFrames(61);
    EXPECT_TRUE(RelayEnabled(*growButton));
    EXPECT_GT(rainGame->GetResult(), 0.9f);

    season->OnGrowButton(1);
    EXPECT_FALSE(Bool(*season->miniReward, "show")) << "growing on hides the mini reward";
}

TEST_F(TimeControllerTest, TheSunGameRunsOneStepAFrameAndLeavesTheRedCherryButton) {
    // With the rain game marked as played, the sun mark at 0.85 is the only one that can stop this
    // season.
    season->rainGameplayAlreadyStarted = true;
    PutAt(0.85f - 0.5f * Step());
    season->OnGrowButton(1);
    engine.Step();
    EXPECT_TRUE(console.Contains("The Second Game just started!"));
    EXPECT_TRUE(sunButton->ActiveSelf());
    EXPECT_FALSE(RelayEnabled(*sunButton));
    engine.RunFrames(61);
    EXPECT_TRUE(RelayEnabled(*sunButton)) << "one second later";
    EXPECT_TRUE(sunGame->tutorialActive);
    EXPECT_EQ(ParticleLook(), season->rainButtonMaterial.get());
    sunGauge->SetFillAmount(0.5f);
    engine.Step();
    ASSERT_TRUE(TimeController::sunTimerRunning);
    const float fill = progress->FillAmount();
    growButton->SetActive(true);
    engine.Step();
    EXPECT_FALSE(growButton->ActiveSelf()) << "the grow button is back during the sun game";
    EXPECT_NEAR(progress->FillAmount() - fill, Step(), 1e-6f);
    // With the frame above this is 91 frames after the start, one past the game's 1.5 s.
    engine.RunFrames(90);
    EXPECT_FALSE(TimeController::sunTimerRunning);
    EXPECT_TRUE(season->miniReward2->ActiveSelf());
    EXPECT_EQ(GrowPicture(), season->CherryImageRed.get());
    EXPECT_EQ(ParticleLook(), season->cherryRedMaterial.get());
    season->OnGrowButton(1);
    engine.RunFrames(30);
    EXPECT_EQ(GrowPicture(), season->CherryImageRed.get()) << "kept for the rest of the season";
}

TEST_F(TimeControllerTest, ThePlantsEndOpensTheRewardScreen) {
    season->rainGameplayAlreadyStarted = season->sunGameplayAlreadyStarted = true;
    PutAt(0.99f);
    season->OnGrowButton(2);
    // The frame of the plant's end is not fixed here, so the loop runs until the screen opens. The
    // cap of 2000 frames, about 33 s, turns a screen that never opens into a failed check instead
    // of an endless test.
    for (int i = 0; i < 2000 && !season->rewardScreen->ActiveSelf(); ++i) {
        engine.Step();
    }
    EXPECT_TRUE(season->rewardScreen->ActiveSelf());
    EXPECT_TRUE(console.Contains("Finished Growing"));
}

TEST_F(TimeControllerTest, ExploreModeHidesTheRewardAndTheTimelineAndComesBack) {
    season->rewardScreen->SetActive(true);
    engine.RunFrames(20);
    season->enableExploreMode();
    EXPECT_FALSE(Bool(*season->rewardScreen, "show"));
    EXPECT_FALSE(Bool(*timelineObject, "show"));
    EXPECT_TRUE(season->exploreBackButton->ActiveSelf());
    // Lets the hide play out, so that the reward is really inactive before disableExploreMode has
    // to bring it back.
    engine.RunFrames(20);
    EXPECT_FALSE(season->rewardScreen->ActiveSelf());
    season->disableExploreMode();
    EXPECT_TRUE(season->rewardScreen->ActiveSelf());
    EXPECT_FALSE(Bool(*season->exploreBackButton, "show"));
}

// Unlike EndGrow, which also clears the indicator and stops the particles, this only sets the
// factor back to waiting.
TEST_F(TimeControllerTest, PausePlantGrowthStopsOnlyTheTimeline) {
    season->OnGrowButton(1);
    season->PausePlantGrowth();
    EXPECT_EQ(season->growthFactor, -1);
    EXPECT_TRUE(Bool(*growIndicator, "active"));
    EXPECT_TRUE(growParticles->IsPlaying());
}

TEST_F(TimeControllerTest, ResetReportsSecretThirteenAndReloadsAFreshSeason) {
    platform::RecordingAnalyticsSink sink;
    platform::AnalyticsSink* previous = platform::Analytics::SetSink(&sink);
    season->OnGrowButton(1);
    engine.RunFrames(30);
    season->CallOperation("ResetApp");
    // The old sink goes back before the first ASSERT. A failing ASSERT leaves the test at once,
    // and the service would then keep a pointer to the local sink.
    platform::Analytics::SetSink(previous);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].name, "app_reset_btn");
    ASSERT_EQ(sink.events[0].values.size(), 2u);
    EXPECT_EQ(sink.events[0].values[0].first, "secret_id");
    // std::get checks the stored type as well as the value: any other type throws and fails the
    // test.
    EXPECT_EQ(std::get<int32_t>(sink.events[0].values[0].second), 13);
    EXPECT_EQ(sink.events[0].values[1].first, "time_elapsed");
    // 31 frames at 60 a second: the 30 run here and one that ran before the test body.
    EXPECT_NEAR(std::get<float>(sink.events[0].values[1].second), 31.0f / 60.0f, 1e-4f);
    engine.Step();
    EXPECT_EQ(season->lastFillAmount, 0.0f) << "a new season";
    EXPECT_EQ(season->growthFactor, -1);
}

TEST_F(TimeControllerTest, AReloadInTheMiddleOfAMiniGameStartsTheNewSeasonWaiting) {
    PutAt(0.54f - 0.5f * Step());
    season->OnGrowButton(1);
    engine.Step();
    rainGauge->SetFillAmount(0.5f);
    engine.RunFrames(10);
    // The flag is static, so it outlives the scene's objects. This makes sure that it is set
    // before the reload, or the checks after it would prove nothing.
    ASSERT_TRUE(TimeController::rainTimerRunning);
    platform::Scenes::Load("Season");  // the idle restart reloads without ResetApp
    EXPECT_FALSE(TimeController::rainTimerRunning);
    EXPECT_FALSE(TimeController::GetIsPlaying());
    // A leftover running flag would grow the new season by two steps a frame, so five frames
    // without growth show that the state was really cleared.
    engine.RunFrames(5);
    EXPECT_EQ(season->lastFillAmount, 0.0f) << "the new season does not grow by itself";
    EXPECT_EQ(plant->PlantTime(), 0.0f);
}

}  // namespace
