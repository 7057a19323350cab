// The mini reward after each game and the final reward screen: star bands at their
// thresholds, the harvest in grams and cups (halves to even), what the screen hides, and
// that showing it again after explore mode leaves the stars as they were.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScoringFixture.h"
#include "season/MiniRewardController.h"
#include "season/RewardController.h"
#include "season/SeasonMath.h"
#include "shell/Shell.h"

namespace {

using season_test::MakePanel;

// The stars' starting colour. A star that is still this colour has not been earned, and one test
// paints the stars back to it so that a second tint would show.
const platform::Color sceneGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Tinted compares star colours with this value by ==, so a change to the earned colour in the
// controllers has to be repeated in these bytes.
const platform::Color gold = platform::Color32{215, 175, 98, 255}.ToColor();

// A star: grey image, animator whose "pulse" trigger plays a short Pulse state.
std::shared_ptr<const platform::AnimatorController> StarController() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->parameters = {{"pulse", platform::AnimatorParameterType::Trigger, false}};
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->length = 0.3f;
    // Transitions refer to states by position: 0 is Still and 1 is Pulse. Reordering this list
    // means changing the numbers in the transitions below.
    controller->states = {{"Still", nullptr, 1.0f}, {"Pulse", clip, 1.0f}};
    // The first transition enters Pulse on parameter 0, the trigger. The second has no condition
    // and leads from Pulse back to Still, so a star reports Pulse only briefly: the 0.3 s clip
    // lasts about 18 frames at 60 frames a second.
    controller->transitions = {{-1, 1, {{0, true}}, false, 1.0f}, {1, 0, {}, true, 1.0f}};
    return controller;
}

// Creates the three stars but wires them to no controller. Each test assigns them itself, which
// lets a test leave one star, or all of them, unset.
class RewardTest : public season_test::ScoringFixture {
protected:
    RewardTest() {
        for (int i = 0; i < 3; ++i) {
            stars[i] = platform::CreateObject("Star " + std::to_string(i + 1));
            stars[i]->AddComponent<platform::UiImage>()->SetColor(sceneGrey);
            stars[i]->AddComponent<platform::Animator>(StarController());
        }
    }

    // A finished game whose result is `result`.
    GameLogicController& Result(const char* name, float result) {
        // The game runs in sun-only mode whatever its name says, so rain and sun results are
        // prepared the same way. The result is the fruit value over the duration: 0.9 is stored as
        // 9 over 10 seconds.
        GameLogicController& game = AddGame(name, false, true);
        game.GamePlayDuration = 10.0f;
        game.fruitValue = result * 10.0f;
        return game;
    }

    // Counts the stars of exactly the earned colour. It does not tell which ones they are.
    int Tinted() const {
        int n = 0;
        for (auto* star : stars) n += star->GetComponent<platform::UiImage>()->Color() == gold ? 1 : 0;
        return n;
    }
    // Reads a passing state, so callers must look after the delayed trigger and before the clip
    // has played out.
    int Pulsing() const {
        int n = 0;
        for (auto* star : stars) n += star->GetComponent<platform::Animator>()->IsInState("Pulse") ? 1 : 0;
        return n;
    }

    // The mini reward panel as the scene has it: the panel protocol beside the stars.
    static MiniRewardController* MiniReward() {
        auto* reward = MakePanel<MiniRewardController>("Mini reward", nullptr, false);
        reward->Object().AddComponent<AppearDisappearController>();
        return reward;
    }

    // Index 0 to 2 goes to star1 to star3 of the controller under test.
    platform::SceneObject* stars[3] = {};
};

// Shared by the mini and the final reward, which expect different star counts for the same result:
// 0.6 earns one star on the final screen, while even 0.625 earns none on the mini reward.
struct BandCase {
    float result;
    int stars;
};

class MiniRewardBandTest : public RewardTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(MiniRewardBandTest, EachThresholdPassedEarnsAStar) {
    GameLogicController& game = Result("Rain scoring", GetParam().result);
    auto* reward = MiniReward();
    reward->star1 = stars[0];
    reward->star2 = stars[1];
    reward->star3 = stars[2];
    reward->RainSunResult = &game;
    engine.Step();
    // Drops what start-up logged, because the list compared below must match exactly.
    console.Clear();
    // Activating the object is what runs the reward. The tint and the messages are checked before
    // another frame, so they must happen inside this call.
    reward->Object().SetActive(true);
    EXPECT_EQ(Tinted(), GetParam().stars);
    EXPECT_EQ(console.Texts(),
              (std::vector<std::string>{"All stars are here",
                                        " #### " + season::FloatText(game.GetResult()) + " #### "}));
    // 29 frames are about 0.483 s, just short of the half second. The two frames after that reach
    // about 0.517 s, early in the 0.3 s pulse.
    engine.RunFrames(29);
    EXPECT_EQ(Pulsing(), 0);
    engine.RunFrames(2);  // half a second after showing
    EXPECT_EQ(Pulsing(), GetParam().stars);
}

// A result on a threshold stays in the lower band: 0.625 earns nothing and 0.63 one star, 0.75 one
// and 0.8 two, 0.875 two and 0.9 three.
INSTANTIATE_TEST_SUITE_P(Bands, MiniRewardBandTest,
                         ::testing::Values(BandCase{0.5f, 0}, BandCase{0.625f, 0}, BandCase{0.63f, 1},
                                           BandCase{0.75f, 1}, BandCase{0.8f, 2}, BandCase{0.875f, 2},
                                           BandCase{0.9f, 3}, BandCase{1.0f, 3}));

class FinalRewardBandTest : public RewardTest, public ::testing::WithParamInterface<BandCase> {};

// Both games get the same result, so the average equals the case's value and only the bands are
// tested. Unequal games are covered by MixedResultsTest.
TEST_P(FinalRewardBandTest, TheSeasonsAverageEarnsTheStars) {
    auto* reward = MakePanel<RewardController>("Reward screen", nullptr, false);
    reward->Rain = &Result("Rain scoring", GetParam().result);
    reward->Sun = &Result("Sun scoring", GetParam().result);
    reward->resultGramm = grams;
    reward->resultCoffeeCups = cups;
    reward->star1 = stars[0];
    reward->star2 = stars[1];
    reward->star3 = stars[2];
    engine.Step();
    reward->Object().SetActive(true);
    engine.Step();  // the stars are tinted before the screen's first frame
    EXPECT_EQ(Tinted(), GetParam().stars);
    // With the step above this makes 32 frames, about 0.533 s after showing. The pulses must be
    // running by then, and a much longer run would find the stars back in Still.
    engine.RunFrames(31);
    EXPECT_EQ(Pulsing(), GetParam().stars);
}

// A value on the band's edge again stays below it: 0.666 earns one star and 0.7 two, 0.833 two and
// 0.9 three.
INSTANTIATE_TEST_SUITE_P(Bands, FinalRewardBandTest,
                         ::testing::Values(BandCase{0.5f, 0}, BandCase{0.6f, 1}, BandCase{0.666f, 1},
                                           BandCase{0.7f, 2}, BandCase{0.833f, 2}, BandCase{0.9f, 3}));

// The two games end differently: the stars are the average's, neither game's alone.
struct MixedCase {
    float rain, sun;
    int stars;
};

class MixedResultsTest : public RewardTest, public ::testing::WithParamInterface<MixedCase> {};

TEST_P(MixedResultsTest, TheStarsComeFromBothGamesAverage) {
    auto* reward = MakePanel<RewardController>("Reward screen", nullptr, false);
    reward->Rain = &Result("Rain scoring", GetParam().rain);
    reward->Sun = &Result("Sun scoring", GetParam().sun);
    reward->resultGramm = grams;
    reward->resultCoffeeCups = cups;
    reward->star1 = stars[0];
    reward->star2 = stars[1];
    reward->star3 = stars[2];
    engine.Step();
    reward->Object().SetActive(true);
    engine.Step();
    EXPECT_EQ(Tinted(), GetParam().stars);
}

// 1.0 and 0.4 average 0.7, which is two stars in either order. 1.0 and 0.0 average 0.5, which is
// none, although the better game alone would have earned three.
INSTANTIATE_TEST_SUITE_P(Games, MixedResultsTest,
                         ::testing::Values(MixedCase{1.0f, 0.4f, 2}, MixedCase{0.4f, 1.0f, 2},
                                           MixedCase{1.0f, 0.0f, 0}, MixedCase{0.0f, 1.0f, 0}));

// The two results and the texts they must produce. The percent text is the average as a fraction,
// such as 0.55, without scaling to a hundred.
struct HarvestCase {
    float rain;
    float sun;
    const char* grams;
    const char* cups;
    const char* percent;
};

class HarvestTest : public RewardTest, public ::testing::WithParamInterface<HarvestCase> {};

TEST_P(HarvestTest, GramsAndCupsRoundHalvesToEven) {
    const HarvestCase& c = GetParam();
    auto* reward = MakePanel<RewardController>("Reward screen", nullptr, false);
    reward->Rain = &Result("Rain scoring", c.rain);
    reward->Sun = &Result("Sun scoring", c.sun);
    reward->resultGramm = grams;
    reward->resultCoffeeCups = cups;
    engine.Step();
    console.Clear();
    reward->Object().SetActive(true);
    EXPECT_EQ(grams->Text(), c.grams);
    EXPECT_EQ(cups->Text(), c.cups);
    // No stars are wired here, and the comparison is exact: these three lines in this order and
    // nothing else.
    EXPECT_EQ(console.Texts(), (std::vector<std::string>{std::string("RESULT (%): ") + c.percent,
                                                         std::string("RESULT (gramm): ") + c.grams,
                                                         std::string("RESULT (cups): ") + c.cups}));
}

// A full average is 500 grams, and the cups are a tenth of the grams. 0.5 and 0.6 average 0.55, so
// 275 grams and 27.5 cups, shown as 28. An average of 0.25 gives 12.5 cups, shown as 12, where
// rounding halves up would give 13.
INSTANTIATE_TEST_SUITE_P(Harvests, HarvestTest,
                         ::testing::Values(HarvestCase{1.0f, 1.0f, "500", "50", "1"},
                                           HarvestCase{0.5f, 0.6f, "275", "28", "0.55"},
                                           HarvestCase{0.25f, 0.25f, "125", "12", "0.25"},  // 12.5 cups
                                           HarvestCase{0.9f, 0.1f, "250", "25", "0.5"},
                                           HarvestCase{0.0f, 0.0f, "0", "0", "0"}));

TEST_F(RewardTest, TheScreenHidesTheTimelineAndTheGrowButtonAndShowsItself) {
    auto* timeline = MakePanel<AppearDisappearController>("Timeline");
    platform::SceneObject* growButton = platform::CreateObject("Grow button");
    // The button is hidden through its alpha, so it needs this component for the check below.
    growButton->AddComponent<platform::CanvasGroup>();
    auto* reward = MakePanel<RewardController>("Reward screen", nullptr, false);
    reward->timeline = &timeline->Object();
    reward->growButton = growButton;
    // Gives the timeline time to appear first, so that its cleared flag below is the screen's
    // doing.
    engine.RunFrames(20);
    reward->Object().SetActive(true);
    EXPECT_TRUE(reward->Object().GetComponent<platform::Animator>()->GetBool("show"));
    EXPECT_FALSE(timeline->Object().GetComponent<platform::Animator>()->GetBool("show"));
    EXPECT_EQ(growButton->GetComponent<platform::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(console.Count(platform::LogKind::Error), 0u) << "missing results and stars are skipped";
}

TEST_F(RewardTest, TheScreenSwitchesImageTrackingOffForGood) {
    auto* tracker =
        platform::CreateObject("AR Session Origin")->AddComponent<platform::ARTrackedImageManager>();
    auto* reward = MakePanel<RewardController>("Reward screen", nullptr, false);
    reward->imageTracker = tracker;
    engine.Step();
    ASSERT_TRUE(tracker->Enabled());
    reward->Object().SetActive(true);
    EXPECT_FALSE(tracker->Enabled());
    engine.RunFrames(20);
    panel::Hide(reward->Object());
    engine.RunFrames(20);
    // Confirms that the hide has run to its end, since the tracker is to be checked on a fully
    // closed screen.
    ASSERT_FALSE(reward->Object().ActiveSelf());
    EXPECT_FALSE(tracker->Enabled()) << "nothing here switches it on again";
}

TEST_F(RewardTest, WhileShownThePlantCannotBeMovedByTouch) {
    platform::SceneObject* placement = platform::CreateObject("AR Session Origin");
    placement->SetActive(false);  // its own start-up needs the AR layer; only its flag matters here
    auto* hitTest = placement->AddComponent<HitTestAddsObject>();
    auto* reward = MakePanel<RewardController>("Reward screen", nullptr, false);
    reward->tapAddsObject = placement;
    engine.Step();
    reward->Object().SetActive(true);
    EXPECT_FALSE(hitTest->movingEnabled);
    engine.RunFrames(20);
    panel::Hide(reward->Object());
    engine.RunFrames(20);
    ASSERT_FALSE(reward->Object().ActiveSelf());
    EXPECT_TRUE(hitTest->movingEnabled) << "the end of the hide clip lets the plant move again";
    reward->Object().SetActive(true);
    EXPECT_FALSE(hitTest->movingEnabled) << "and each showing blocks it again";
    // The test set only tapAddsObject, so the controller found this component on that object by
    // itself.
    EXPECT_EQ(reward->hitTestController.Get(), hitTest);
}

TEST_F(RewardTest, ShowingAgainRewritesTheFiguresButLeavesTheStars) {
    GameLogicController& rain = Result("Rain scoring", 0.9f);
    GameLogicController& sun = Result("Sun scoring", 0.9f);
    auto* reward = MakePanel<RewardController>("Reward screen", nullptr, false);
    reward->Rain = &rain;
    reward->Sun = &sun;
    reward->resultGramm = grams;
    reward->resultCoffeeCups = cups;
    reward->star1 = stars[0];
    reward->star2 = stars[1];
    reward->star3 = stars[2];
    engine.Step();
    reward->Object().SetActive(true);
    // Long enough for the tint and the delayed pulse of the first showing to be over.
    engine.RunFrames(40);
    ASSERT_EQ(Tinted(), 3);
    panel::Hide(reward->Object());  // explore mode
    engine.RunFrames(20);
    ASSERT_FALSE(reward->Object().ActiveSelf());
    rain.fruitValue = 5.0f;  // a result of 0.5: the figures change
    // Without this the stars would still be gold from the first showing, and a second tint could
    // not be noticed.
    for (auto* star : stars) star->GetComponent<platform::UiImage>()->SetColor(sceneGrey);
    console.Clear();
    reward->Object().SetActive(true);
    engine.RunFrames(40);
    // 0.5 and 0.9 average 0.7, which is 350 grams. That average would also earn two stars, so the
    // zero below proves that the star step was skipped and not merely that nothing was earned.
    EXPECT_EQ(grams->Text(), "350");
    EXPECT_EQ(Tinted(), 0) << "no second tint";
    EXPECT_FALSE(console.Contains("All stars are here"));
}

// A result of 1.0 would earn three stars. With star2 unset, the two wired stars stay grey as well,
// and not even the result is logged.
TEST_F(RewardTest, AMissingStarSwitchesTheStarsOff) {
    GameLogicController& game = Result("Rain scoring", 1.0f);
    auto* reward = MiniReward();
    reward->star1 = stars[0];
    reward->star3 = stars[2];
    reward->RainSunResult = &game;
    engine.Step();
    console.Clear();
    reward->Object().SetActive(true);
    engine.RunFrames(40);
    EXPECT_EQ(Tinted(), 0);
    EXPECT_TRUE(console.Texts().empty());
}

}  // namespace
