// The countdown display of a mini-game: hidden until started, whole seconds as text, a
// shrinking fill, and its own end.

#include <gtest/gtest.h>

#include "ScoringFixture.h"

namespace {

class CountdownControllerTest : public season_test::ScoringFixture {};

TEST_F(CountdownControllerTest, StartsHiddenAndPresetsItsTexts) {
    engine.Step();
    EXPECT_FALSE(countdown->Object().ActiveSelf());
    EXPECT_EQ(countdown->mTime, 10.0f);
    countdown->setDuration(15.0f);
    EXPECT_EQ(countdown->mTimeText->Text(), "15");
    EXPECT_EQ(countdown->mTimeIndicator->FillAmount(), 1.0f);
}

TEST_F(CountdownControllerTest, CountsDownInWholeSecondsAndEndsItself) {
    engine.Step();
    countdown->setDuration(2.0f);
    countdown->StartCountdown(2.0f);
    EXPECT_TRUE(countdown->Object().ActiveSelf());
    engine.Step();
    EXPECT_EQ(countdown->mTimeText->Text(), "2");  // 1.983 s left
    engine.RunFrames(60);                          // 0.983 s left
    EXPECT_EQ(countdown->mTimeText->Text(), "1");
    EXPECT_NEAR(countdown->mTimeIndicator->FillAmount(), 0.983f / 2.0f, 1e-3f);
    engine.RunFrames(59);  // 0.0 s left, within rounding
    EXPECT_FALSE(countdown->isTimerOver());
    console.Clear();
    engine.RunFrames(2);  // the step that finds no time left
    EXPECT_TRUE(countdown->isTimerOver());
    EXPECT_FALSE(countdown->mTimerRunning);
    EXPECT_EQ(console.Texts(), std::vector<std::string>{"timer over!"});
    EXPECT_EQ(countdown->mTimeText->Text(), "");
    EXPECT_EQ(countdown->mTime, 2.0f) << "back at the full duration";
    EXPECT_TRUE(countdown->Object().ActiveSelf()) << "it stays shown";
    engine.RunFrames(10);
    EXPECT_EQ(console.Texts().size(), 1u) << "it ends once";
}

TEST_F(CountdownControllerTest, StopCountdownHaltsIt) {
    engine.Step();
    countdown->setDuration(5.0f);
    countdown->StartCountdown(5.0f);
    engine.RunFrames(30);
    countdown->StopCountdown();
    const float left = countdown->mTime;
    engine.RunFrames(30);
    EXPECT_EQ(countdown->mTime, left);
}

}  // namespace
