/*
 * Checks timers that measure elapsed time from a start reading on one of three clocks: scaled game
 * time, the engine's unscaled time, or unscaled time that stops during a pause. The fixture runs a
 * real CustomTimer component and advances it in quarter-second frames, while template helpers put
 * the same expiry, arming and start-point rules to several timer types. Full timers expire
 * strictly after their duration, whereas the limit types count as elapsed on reaching their
 * target. The component must exist before time is advanced, because the scaled and pause-aware
 * timers depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "utils/engine/Timers.h"

namespace {

using Quarnwell::Utils::CustomTimer;
using namespace Quarnwell::Utils::Filter;

// Frames of a quarter second, so every clock reading below is exact in single precision.
constexpr float kFrame = 0.25f;

// An engine with the game clock running from its first frame, at speed 1, no pause held.
class TimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameClock();
        clockObject = platform::CreateObject("GameClock");
        clockObject->AddComponent<CustomTimer>();
        Advance(1.0f);  // run a while, so no clock reads 0 when a timer starts
    }
    void TearDown() override { ResetGameClock(); }

    // Clear before setting the speed: while a token is held a new speed is only stored, and the
    // engine scale would stay 0.
    static void ResetGameClock() {
        CustomTimer::ClearPause();
        CustomTimer::SetTimeScale(1.0f);
    }

    // Rounds to whole frames, so pass multiples of 0.25: 0.75 runs 3 frames, while 0.1 gives 0.4,
    // which rounds to 0 and moves no clock.
    void Advance(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) {
            engine.Step(kFrame);
        }
    }

    // The rules the three full timers share, each checked on its own clock.
    template <class Timer>
    void CheckExpiry() {
        // Trace with duration 2: 1 s reads 1 / 2 = 0.5; 2 s reads 1.0 but is not greater than 2;
        // 2.25 s has expired; 3 s reads 1.5.
        Timer timer;
        timer.duration = 2;
        Advance(1.0f);
        EXPECT_FLOAT_EQ(timer.ExpiredValue(), 0.5f);
        EXPECT_FALSE(timer.HasExpired());
        Advance(1.0f);
        EXPECT_FLOAT_EQ(timer.Elapsed(), 2.0f);
        EXPECT_FLOAT_EQ(timer.ExpiredValue(), 1.0f);
        EXPECT_FALSE(timer.HasExpired()) << "at exactly its duration a timer has not expired";
        Advance(kFrame);
        EXPECT_TRUE(timer.HasExpired());
        Advance(0.75f);
        EXPECT_FLOAT_EQ(timer.ExpiredValue(), 1.5f) << "not clamped";
        timer.Reset();
        EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
        EXPECT_FALSE(timer.HasExpired());
    }

    // The armed flag gates HasExpiredArmed and ExpiredValueArmed, which answer false and 0 without
    // it; the plain queries ignore it and go by time alone.
    template <class Timer>
    void CheckArming() {
        Timer timer;
        timer.duration = 1;
        Advance(2.0f);
        EXPECT_TRUE(timer.HasExpired());
        EXPECT_FALSE(timer.HasExpiredArmed()) << "never armed";
        EXPECT_EQ(timer.ExpiredValueArmed(), 0.0f);

        timer.ResetAndArm();
        EXPECT_TRUE(timer.isArmed);
        EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f) << "arming restarts";
        // With duration 1, half a second reads 0.5; the next second brings the total to 1.5, past
        // the end.
        Advance(0.5f);
        EXPECT_FALSE(timer.HasExpiredArmed());
        EXPECT_FLOAT_EQ(timer.ExpiredValueArmed(), 0.5f);
        Advance(1.0f);
        EXPECT_TRUE(timer.HasExpiredArmed());

        timer.ResetAndDisarm();
        Advance(2.0f);
        EXPECT_FALSE(timer.HasExpiredArmed());
        EXPECT_EQ(timer.ExpiredValueArmed(), 0.0f);
        EXPECT_TRUE(timer.HasExpired());
    }

    // A value given to SetElapsed keeps growing with the clock, so 5 becomes 6 after a second.
    // ScaledArmedTimer also goes through this helper, so it keeps to the constructors, SetElapsed
    // and Elapsed.
    template <class Timer>
    void CheckStartPoint() {
        Timer timer;
        timer.SetElapsed(5);
        EXPECT_FLOAT_EQ(timer.Elapsed(), 5.0f);
        Advance(1.0f);
        EXPECT_FLOAT_EQ(timer.Elapsed(), 6.0f);

        Timer fromZero(0);
        EXPECT_GT(fromZero.Elapsed(), 0.0f) << "started at clock reading 0, some time ago";
        // With a start of 0, fromZero.Elapsed() equals the present clock reading, whichever clock
        // Timer uses. At reading 2, for example, the new start is 5 and the elapsed time 2 - 5 =
        // -3.
        Timer ahead(fromZero.Elapsed() + 3.0f);
        EXPECT_FLOAT_EQ(ahead.Elapsed(), -3.0f) << "a start in the future reads negative";
    }

    platform::Engine engine;
    platform::SceneObject* clockObject = nullptr;  // holds the running CustomTimer
};

// The three checks share one running engine, which works because each measures from its own
// timer's start and not from an absolute reading. The braces end one trace label before the next
// begins.
TEST_F(TimersTest, FullTimersExpireStrictlyAfterTheirDuration) {
    {
        SCOPED_TRACE("ScaledTimer");
        CheckExpiry<ScaledTimer>();
    }
    {
        SCOPED_TRACE("UnscaledTimer");
        CheckExpiry<UnscaledTimer>();
    }
    {
        SCOPED_TRACE("UnscaledTimerWithPause");
        CheckExpiry<UnscaledTimerWithPause>();
    }
}

TEST_F(TimersTest, ArmedQueriesAnswerOnlyWhileArmed) {
    {
        SCOPED_TRACE("ScaledTimer");
        CheckArming<ScaledTimer>();
    }
    {
        SCOPED_TRACE("UnscaledTimer");
        CheckArming<UnscaledTimer>();
    }
    {
        SCOPED_TRACE("UnscaledTimerWithPause");
        CheckArming<UnscaledTimerWithPause>();
    }
}

TEST_F(TimersTest, ElapsedCanBeSetAndTheStartGiven) {
    {
        SCOPED_TRACE("ScaledTimer");
        CheckStartPoint<ScaledTimer>();
    }
    {
        SCOPED_TRACE("UnscaledTimer");
        CheckStartPoint<UnscaledTimer>();
    }
    {
        SCOPED_TRACE("UnscaledTimerWithPause");
        CheckStartPoint<UnscaledTimerWithPause>();
    }
    {
        SCOPED_TRACE("ScaledArmedTimer");
        CheckStartPoint<ScaledArmedTimer>();
    }
}

TEST_F(TimersTest, ScaledArmedTimerRestartsOnReset) {
    ScaledArmedTimer timer;
    Advance(1.5f);
    EXPECT_FLOAT_EQ(timer.Elapsed(), 1.5f);
    timer.Reset();
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
}

TEST_F(TimersTest, OnlyTheUnscaledTimerRunsThroughAPause) {
    ScaledTimer scaled;
    UnscaledTimer unscaled;
    UnscaledTimerWithPause withPause;
    ScaledArmedTimer armed;
    // The timers all start before the pause, so its two seconds reach just the unscaled one. After
    // the release it reads 2 + 1 = 3, and the scaled and pause-aware timers read 1.
    CustomTimer::SetPause("menu", true);
    Advance(2.0f);
    EXPECT_FLOAT_EQ(scaled.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(withPause.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(armed.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(unscaled.Elapsed(), 2.0f);
    CustomTimer::SetPause("menu", false);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(scaled.Elapsed(), 1.0f);
    EXPECT_FLOAT_EQ(withPause.Elapsed(), 1.0f);
    EXPECT_FLOAT_EQ(unscaled.Elapsed(), 3.0f);
}

TEST_F(TimersTest, ScaledTimersFollowTheGameSpeed) {
    ScaledTimer scaled;
    UnscaledTimerWithPause withPause;
    CustomTimer::SetTimeScale(0.5f);
    // Eight frames of 0.25 * 0.5 make 1.0 on the scaled clock; the unscaled one gets 8 * 0.25 =
    // 2.0.
    Advance(2.0f);
    EXPECT_FLOAT_EQ(scaled.Elapsed(), 1.0f);
    EXPECT_FLOAT_EQ(withPause.Elapsed(), 2.0f);
}

TEST_F(TimersTest, ATimerStartedBeforeTheClockRestartsReadsNegative) {
    Advance(1.0f);  // the game clock reads 2
    // Starts at reading 2. After one frame the new clock reads 0.25, so the timer shows -1.75 and
    // cannot expire until that clock has passed 2 plus the duration. A timer that outlives its
    // clock needs a Reset.
    ScaledTimer timer;
    platform::DestroyImmediate(clockObject);  // say, a scene reload
    platform::CreateObject("GameClock")->AddComponent<CustomTimer>();
    Advance(kFrame);  // the new clock starts from 0 and adds one frame
    EXPECT_FLOAT_EQ(timer.Elapsed(), kFrame - 2.0f);
}

TEST_F(TimersTest, LimitsAreElapsedAtExactlyTheirTarget) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // Naming this type raises the deprecation warning, so the suppression wraps this one
    // declaration; later uses go through the variable.
    ScaledTimerLimit scaled;
#pragma GCC diagnostic pop
    UnscaledTimerLimit unscaled;
    UnscaledTimerLimitWithPause withPause;
    scaled.target = 3;
    unscaled.target = 3;
    withPause.target = 3;
    // Without this the first query would come after 3 s, start the stopwatch there and read 0
    // against a target of 3.
    unscaled.Reset();  // starts its stopwatch now, like the others
    Advance(2.0f);
    EXPECT_FALSE(scaled.IsElapsed());
    EXPECT_FLOAT_EQ(scaled.ElapsedValue(), 2.0f / 3.0f);
    Advance(1.0f);
    EXPECT_TRUE(scaled.IsElapsed()) << "greater or equal, unlike HasExpired";
    EXPECT_TRUE(unscaled.IsElapsed());
    EXPECT_TRUE(withPause.IsElapsed());
    EXPECT_FLOAT_EQ(scaled.ElapsedTime(), 3.0f);
    EXPECT_FLOAT_EQ(unscaled.ElapsedValue(), 1.0f);
    EXPECT_FLOAT_EQ(withPause.ElapsedValue(), 1.0f);

    scaled.Reset();
    unscaled.Reset();
    withPause.Reset();
    EXPECT_FALSE(scaled.IsElapsed());
    EXPECT_FALSE(unscaled.IsElapsed());
    EXPECT_FALSE(withPause.IsElapsed());
}

TEST_F(TimersTest, UnscaledTimerLimitStartsAtItsFirstUse) {
    UnscaledTimerLimit lazy;
    UnscaledTimerLimitWithPause eager;
    Advance(10.0f);
    EXPECT_FLOAT_EQ(lazy.ElapsedTime(), 0.0f) << "time counts from the first query";
    EXPECT_FLOAT_EQ(eager.ElapsedTime(), 10.0f);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(lazy.ElapsedTime(), 1.0f);

    UnscaledTimerLimit firstAskedIsElapsed;
    Advance(5.0f);
    // This query also starts the stopwatch: the 5 s before it are not counted, the 0.5 s after it
    // are, and with target 1 the ratio is 0.5 / 1.
    EXPECT_TRUE(firstAskedIsElapsed.IsElapsed()) << "target 0 is reached at once";
    firstAskedIsElapsed.target = 1;
    Advance(0.5f);
    EXPECT_FLOAT_EQ(firstAskedIsElapsed.ElapsedValue(), 0.5f);
}

// Duration and target default to 0 and the ratio is a plain float division, so 0 / 0 gives NaN and
// 1 / 0 infinity. Set a nonzero value before using the ratio.
TEST_F(TimersTest, ZeroDurationOrTargetDividesByZero) {
    ScaledTimer timer;
    EXPECT_TRUE(std::isnan(timer.ExpiredValue())) << "0 / 0";
    Advance(1.0f);
    EXPECT_TRUE(std::isinf(timer.ExpiredValue()));
    UnscaledTimerLimitWithPause limit;
    Advance(1.0f);
    EXPECT_TRUE(std::isinf(limit.ElapsedValue()));
}

}  // namespace
