/*
 * Checks a process-wide game clock in two layers: the pause tokens and speed it passes to the
 * engine, and the time readings a clock component adds up frame by frame. The pause tests run
 * tables of operations and compare clock and engine after each step, without stepping a frame. The
 * later tests put a CustomTimer on a scene object and step the engine by fixed quarter seconds.
 * Pause tokens and speed are static and outlive a test, so the fixture resets them before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "utils/engine/CustomTimer.h"

namespace {

using Quarnwell::Utils::CustomTimer;

// A fresh engine, and the process-wide game clock back at speed 1 with no pause held.
class CustomTimerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameClock(); }
    void TearDown() override { ResetGameClock(); }

    static void ResetGameClock() {
        // The order matters: a speed set while a token is held is stored but does not reach the
        // engine, and clearing alone leaves the engine frozen. Clearing first lets the next call
        // bring back scale 1 and fixed step 0.02.
        CustomTimer::ClearPause();
        CustomTimer::SetTimeScale(1.0f);
        CustomTimer::SetTimeScaleIsLocked(false);
    }

    platform::Engine engine;
};

struct PauseOp {
    enum Kind { Hold, Release, Scale, Clear } kind;
    std::string token;
    // Read only for Scale; the other kinds leave it at 0.
    float scale = 0.0f;
};

PauseOp Hold(std::string token) { return {PauseOp::Hold, std::move(token)}; }
PauseOp Release(std::string token) { return {PauseOp::Release, std::move(token)}; }
PauseOp Scale(float scale) { return {PauseOp::Scale, "", scale}; }
PauseOp Clear() { return {PauseOp::Clear, ""}; }

// One operation and the state expected after it. In each row the fixed step is 0.02 times the
// engine scale, so speed 1.5 gives 0.03 and a held pause gives 0 for both.
struct PauseStep {
    PauseOp op;
    bool paused;        // CustomTimer::Pause() afterwards
    float engineScale;  // the engine's time scale afterwards
    float fixedStep;    // the engine's fixed step afterwards
};

struct PauseCase {
    const char* name;
    std::vector<PauseStep> steps;
};

void Apply(const PauseOp& op) {
    switch (op.kind) {
        case PauseOp::Hold:
            CustomTimer::SetPause(op.token, true);
            break;
        case PauseOp::Release:
            CustomTimer::SetPause(op.token, false);
            break;
        case PauseOp::Scale:
            CustomTimer::SetTimeScale(op.scale);
            break;
        case PauseOp::Clear:
            CustomTimer::ClearPause();
            break;
    }
}

TEST_F(CustomTimerTest, PauseTokensAndTheEngineSettingsTheyLeave) {
    const std::vector<PauseCase> cases = {
        {"two parties pause; the game runs only when both let go",
         {{Hold("menu"), true, 0, 0},
          {Hold("dialog"), true, 0, 0},
          {Release("menu"), true, 0, 0},
          {Release("dialog"), false, 1, 0.02f}}},
        {"holding twice is holding once",
         {{Hold("a"), true, 0, 0}, {Hold("a"), true, 0, 0}, {Release("a"), false, 1, 0.02f}}},
        {"a new speed waits for the end of the pause",
         {{Hold("p"), true, 0, 0}, {Scale(0.5f), true, 0, 0}, {Release("p"), false, 0.5f, 0.01f}}},
        {"a new speed applies at once while running", {{Scale(2), false, 2, 0.04f}}},
        {"speed 0 without a pause", {{Scale(0), false, 0, 0}}},
        {"releasing a token never held re-applies the speed", {{Release("x"), false, 1, 0.02f}}},
        {"tokens are case-sensitive",
         {{Hold("Menu"), true, 0, 0}, {Release("menu"), true, 0, 0}, {Release("Menu"), false, 1, 0.02f}}},
        {"clearing leaves the engine frozen until the next change",
         {{Hold("p"), true, 0, 0}, {Clear(), false, 0, 0}, {Scale(1.5f), false, 1.5f, 0.03f}}},
        {"clearing, then any release restores the engine",
         {{Hold("p"), true, 0, 0}, {Clear(), false, 0, 0}, {Release("q"), false, 1, 0.02f}}},
    };
    for (const PauseCase& c : cases) {
        // Tokens and speed are static, so without this a case would start from what the previous
        // one left, such as speed 2.
        ResetGameClock();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const PauseStep& s = c.steps[i];
            Apply(s.op);
            SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(i));
            EXPECT_EQ(CustomTimer::Pause(), s.paused);
            EXPECT_FLOAT_EQ(platform::Time::TimeScale(), s.engineScale);
            EXPECT_FLOAT_EQ(platform::Time::FixedDeltaTime(), s.fixedStep);
        }
    }
}

TEST_F(CustomTimerTest, UnusableSpeedsAreRejectedAndChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with any bound, so a plain below-zero test would let it through, and
    // positive infinity would pass as well. -0.0001 sits just under 0, which is still an accepted
    // speed.
    for (const float bad : {-1.0f, -0.0001f, nan, -nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        // A speed other than the default 1 shows that a rejected call keeps the stored value
        // rather than resetting it.
        CustomTimer::SetTimeScale(0.5f);
        EXPECT_THROW(CustomTimer::SetTimeScale(bad), std::invalid_argument);
        EXPECT_FLOAT_EQ(CustomTimer::TimeScale(), 0.5f);
        EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.5f);
        // A later pause and release still bring the engine back to the stored speed.
        CustomTimer::SetPause("p", true);
        CustomTimer::SetPause("p", false);
        EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.5f);
        EXPECT_FLOAT_EQ(platform::Time::FixedDeltaTime(), 0.01f);
    }
}

TEST_F(CustomTimerTest, TheLockIsOnlyAFlag) {
    CustomTimer::SetTimeScaleIsLocked(true);
    EXPECT_TRUE(CustomTimer::TimeScaleIsLocked());
    CustomTimer::SetTimeScale(3.0f);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 3.0f) << "nothing consults the lock";
}

// Frames of a quarter second, so every sum below is exact in single precision.
constexpr float kFrame = 0.25f;

// Adds a clock component to the reset state. The base SetUp runs first, so the component starts at
// speed 1 with no token held.
class GameClockTest : public CustomTimerTest {
protected:
    void SetUp() override {
        CustomTimerTest::SetUp();
        clockObject = platform::CreateObject("GameClock");
        clockObject->AddComponent<CustomTimer>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    // ARestartedClockCountsFromZeroAgain destroys this object, so the pointer must not be used
    // after that point.
    platform::SceneObject* clockObject = nullptr;
};

TEST_F(GameClockTest, ClocksAddUpTheFrameStepsAtTheRequestedSpeed) {
    Frames(4);
    EXPECT_FLOAT_EQ(CustomTimer::ScaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(CustomTimer::UnscaledTimeWithPause(), 1.0f);

    // Four more frames add 4 * 0.25 * 0.5 = 0.5 to the scaled sum of 1.0, but a full 1.0 to the
    // unscaled one.
    CustomTimer::SetTimeScale(0.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(CustomTimer::ScaledTime(), 1.5f);
    EXPECT_FLOAT_EQ(CustomTimer::UnscaledTimeWithPause(), 2.0f);
    EXPECT_FLOAT_EQ(CustomTimer::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(CustomTimer::deltaTimeWithoutPause(), 0.125f);
    EXPECT_FLOAT_EQ(CustomTimer::UnscaledDeltaTime(), kFrame);
    EXPECT_FLOAT_EQ(CustomTimer::unscaledDeltaTimeWithPause(), kFrame);
}

TEST_F(GameClockTest, WhilePausedOnlyTheEnginesUnscaledTimeRunsOn) {
    CustomTimer::SetTimeScale(0.5f);
    Frames(4);
    // The engine's unscaled time is compared as a difference, so the check does not depend on
    // where that clock started.
    const float unscaledBefore = CustomTimer::UnscaledTime();

    CustomTimer::SetPause("menu", true);
    Frames(4);
    // Both sums still hold their values from before the pause: 4 * 0.125 = 0.5 and 4 * 0.25 = 1.0.
    EXPECT_FLOAT_EQ(CustomTimer::ScaledTime(), 0.5f);
    EXPECT_FLOAT_EQ(CustomTimer::UnscaledTimeWithPause(), 1.0f);
    EXPECT_FLOAT_EQ(CustomTimer::UnscaledTime() - unscaledBefore, 1.0f);
    EXPECT_FLOAT_EQ(CustomTimer::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(CustomTimer::deltaTimeWithoutPause(), 0.125f) << "the speed, not the pause";
    EXPECT_FLOAT_EQ(CustomTimer::unscaledDeltaTimeWithPause(), 0.0f);
    EXPECT_FLOAT_EQ(CustomTimer::UnscaledDeltaTime(), kFrame);

    // The sums resume where they stopped, with no catch-up for the paused second: two frames add
    // 0.25 to 0.5 and 0.5 to 1.0.
    CustomTimer::SetPause("menu", false);
    Frames(2);
    EXPECT_FLOAT_EQ(CustomTimer::ScaledTime(), 0.75f);
    EXPECT_FLOAT_EQ(CustomTimer::UnscaledTimeWithPause(), 1.5f);
}

TEST_F(GameClockTest, ClearedPauseCountsRealTimeButNoGameTime) {
    // The engine stays frozen after ClearPause, but the clock no longer sees a pause.
    CustomTimer::SetPause("menu", true);
    CustomTimer::ClearPause();
    Frames(4);
    // The engine scale is still 0, so each frame adds no game time, while the unscaled sum gets 4
    // * 0.25 because no token is held.
    EXPECT_FLOAT_EQ(CustomTimer::ScaledTime(), 0.0f);
    EXPECT_FLOAT_EQ(CustomTimer::UnscaledTimeWithPause(), 1.0f);
}

TEST_F(GameClockTest, ARestartedClockCountsFromZeroAgain) {
    Frames(8);
    ASSERT_FLOAT_EQ(CustomTimer::ScaledTime(), 2.0f);
    platform::DestroyImmediate(clockObject);
    // The readings are static and keep their last value once the component is gone. A new
    // component starts them from zero, so times stored earlier no longer compare with them.
    Frames(2);
    EXPECT_FLOAT_EQ(CustomTimer::ScaledTime(), 2.0f) << "no clock component, nothing advances";

    platform::CreateObject("GameClock")->AddComponent<CustomTimer>();
    Frames(1);
    EXPECT_FLOAT_EQ(CustomTimer::ScaledTime(), kFrame);
    EXPECT_FLOAT_EQ(CustomTimer::UnscaledTimeWithPause(), kFrame);
}

// Frames stepped while the object is inactive are not made up for: 2 * 0.25 = 0.5 is still the
// reading after four more.
TEST_F(GameClockTest, AnInactiveClockStandsStill) {
    Frames(2);
    clockObject->SetActive(false);
    Frames(4);
    EXPECT_FLOAT_EQ(CustomTimer::ScaledTime(), 0.5f);
    EXPECT_FLOAT_EQ(CustomTimer::UnscaledTimeWithPause(), 0.5f);
}

}  // namespace
