// Delayed calls by name in scaled game time, and routines waiting for frames, the end of the
// frame, or seconds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"

namespace platform_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Routines that note in the log at which frame each wait ended.
class Waiter : public platform::ComponentOf<Waiter> {
public:
    explicit Waiter(CallLog* log) : log_(log) {}

    platform::Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The wait comes before the note, so starting the routine logs nothing and a count of
            // 2 gives two notes, one per frame.
            co_await platform::NextFrame{};
            Note("next frame");
        }
    }
    platform::Routine EndOfFrames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await platform::EndOfFrame{};
            Note("end of frame");
        }
    }
    platform::Routine Wait(float seconds) {
        co_await platform::Seconds{seconds};
        Note("seconds");
    }
    platform::Routine Fail() {
        // Waiting first makes the exception surface during an engine step, not inside
        // StartRoutine.
        co_await platform::NextFrame{};
        throw std::runtime_error("the cloud blew away");
    }

private:
    void Note(const char* what) {
        // The frame number is read when the wait ends, so each entry shows exactly when the
        // routine resumed.
        log_->push_back(std::string(what) + " @" + std::to_string(platform::Time::FrameCount()));
    }
    CallLog* log_;  // owned by the test
};

class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Because 0.25 has an exact binary form, sums stay exact: ten steps give 2.5, which can be
        // compared with EXPECT_EQ.
        platform::Time::SetTargetFrameRate(4);  // 0.25 s steps: exact in binary
        object = platform::CreateObject("Timer");
        // The probe gets a list of its own, so its call-ins on every frame do not mix with the
        // routine notes that tests compare in full.
        probe = object->AddComponent<Probe>(&quiet, "probe");
        waiter = object->AddComponent<Waiter>(&log);
    }

    // Both lists come before the engine and so outlive it, since components may still log while it
    // is torn down.
    CallLog log;
    CallLog quiet;
    platform::Engine engine;
    platform::SceneObject* object = nullptr;
    Probe* probe = nullptr;
    Waiter* waiter = nullptr;
};

// Pings land in `quiet` with the call-ins; count them there.
int Count(const CallLog& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

TEST_F(ScheduleTest, DelayedCallIsHeldWhileTimeScaleIsZeroAndUnscaledTimeGoesOn) {
    probe->CallLater("Ping", 0.5f);
    platform::Time::SetTimeScale(0.0f);
    // Ten steps of 0.25 add 2.5 s of unscaled time but no scaled time, so the call due at 0.5
    // stays pending.
    engine.RunFrames(10);
    EXPECT_EQ(Count(quiet, "probe.Ping"), 0);
    EXPECT_EQ(platform::Time::UnscaledTime(), 2.5f);
    EXPECT_TRUE(probe->IsCallLaterPending("Ping"));

    platform::Time::SetTimeScale(1.0f);
    engine.Step();  // scaled 0.25
    EXPECT_EQ(Count(quiet, "probe.Ping"), 0);
    engine.Step();  // scaled 0.5: due
    EXPECT_EQ(Count(quiet, "probe.Ping"), 1);
    EXPECT_FALSE(probe->IsCallLaterPending());
    engine.RunFrames(4);
    EXPECT_EQ(Count(quiet, "probe.Ping"), 1) << "a delayed call runs once";
}

TEST_F(ScheduleTest, CancellationByNameOrAll) {
    probe->CallLater("Ping", 0.25f);
    probe->CallLater("Pong", 0.25f);
    probe->CancelCallLater("Ping");
    EXPECT_FALSE(probe->IsCallLaterPending("Ping"));
    EXPECT_TRUE(probe->IsCallLaterPending("Pong"));
    engine.RunFrames(2);
    EXPECT_EQ(Count(quiet, "probe.Ping"), 0);
    EXPECT_EQ(Count(quiet, "probe.Pong"), 1);

    probe->CallLater("Ping", 0.25f);
    probe->CallLater("Pong", 0.5f);
    probe->CancelCallLater();
    EXPECT_FALSE(probe->IsCallLaterPending());
    engine.RunFrames(3);
    EXPECT_EQ(Count(quiet, "probe.Ping"), 0);
    // Still the one Pong from the first half: cancelling drops pending calls and leaves the log
    // alone.
    EXPECT_EQ(Count(quiet, "probe.Pong"), 1);
}

TEST_F(ScheduleTest, DelayedCallsRunInDueOrderKeepRunningWhileInactiveAndDieWithTheComponent) {
    // Scheduled in the reverse of due order, so running calls in the order they were added would
    // fail the comparison below.
    probe->CallLater("Pong", 0.5f);
    probe->CallLater("Ping", 0.25f);
    object->SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(Count(quiet, "probe.Ping"), 1);
    EXPECT_EQ(Count(quiet, "probe.Pong"), 1);
    EXPECT_LT(std::find(quiet.begin(), quiet.end(), "probe.Ping"),
              std::find(quiet.begin(), quiet.end(), "probe.Pong"));

    probe->CallLater("Ping", 0.25f);
    // The probe is gone from here on; only the test's own list is read afterwards.
    platform::DestroyImmediate(probe);
    engine.RunFrames(2);
    EXPECT_EQ(Count(quiet, "probe.Ping"), 1) << "dropped with its component";
}

TEST_F(ScheduleTest, UnknownOperationNameFailsAtOnce) {
    // The misspelt name must fail while scheduling, not a second later when the call falls due.
    EXPECT_THROW(probe->CallLater("Pnig", 1.0f), std::invalid_argument);
    EXPECT_THROW(probe->CallOperation("Pnig"), std::invalid_argument);
}

TEST_F(ScheduleTest, RoutinesWaitForNextFrameEndOfFrameAndSeconds) {
    engine.Step();  // frame 1
    waiter->StartRoutine(waiter->Frames(2));
    waiter->StartRoutine(waiter->EndOfFrames(2));
    waiter->StartRoutine(waiter->Wait(0.5f));  // from 0.25 to 0.75: frame 3
    EXPECT_THAT(log, IsEmpty()) << "each runs up to its first wait at once";
    engine.RunFrames(3);  // frames 2..4
    // Within a frame, next-frame and seconds waits end before end-of-frame waits. Frame 4 adds
    // nothing, as all three routines have finished by then.
    EXPECT_THAT(log, ElementsAre("next frame @2", "end of frame @2", "next frame @3", "seconds @3",
                                 "end of frame @3"));
}

TEST_F(ScheduleTest, RoutineWaitingSecondsHonoursTheTimeScale) {
    waiter->StartRoutine(waiter->Wait(0.25f));
    platform::Time::SetTimeScale(0.0f);
    engine.RunFrames(4);
    EXPECT_THAT(log, IsEmpty());
    platform::Time::SetTimeScale(1.0f);
    // Frames 1 to 4 add no scaled time, so the 0.25 s wait ends on frame 5, the first at scale 1.
    engine.Step();
    EXPECT_THAT(log, ElementsAre("seconds @5"));
}

TEST_F(ScheduleTest, RoutinesStopWhenTheirObjectBecomesInactiveOrOnRequest) {
    waiter->StartRoutine(waiter->Frames(10));
    engine.Step();
    object->SetActive(false);
    // Becoming active again does not revive the routine: frames 2 to 4 add no notes.
    object->SetActive(true);
    engine.RunFrames(3);
    EXPECT_THAT(log, ElementsAre("next frame @1"));

    log.clear();
    const platform::RoutineId first = waiter->StartRoutine(waiter->Frames(10));
    waiter->StartRoutine(waiter->EndOfFrames(10));
    engine.Step();
    // Stops only the routine with this id; the end-of-frame one goes on and logs frame 6.
    waiter->StopRoutine(first);
    engine.Step();
    EXPECT_THAT(log, ElementsAre("next frame @5", "end of frame @5", "end of frame @6"));
    waiter->StopAllRoutines();
    engine.Step();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ScheduleTest, RoutineThatThrowsIsLoggedAndEnds) {
    platform::ConsoleCapture console;
    waiter->StartRoutine(waiter->Fail());
    // Three frames, yet one console line: after throwing on the first, the routine is not resumed.
    engine.RunFrames(3);
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_NE(console.Lines()[0].text.find("the cloud blew away"), std::string::npos);
    EXPECT_NE(console.Lines()[0].text.find("'Timer'"), std::string::npos);
}

TEST_F(ScheduleTest, StartingARoutineOnAnInactiveObjectIsRefused) {
    object->SetActive(false);
    EXPECT_THROW(waiter->StartRoutine(waiter->Frames(1)), std::logic_error);
}

TEST_F(ScheduleTest, SceneLoadDropsDelayedCallsAndRoutines) {
    platform::Scenes::Register("Empty", [] {});
    waiter->StartRoutine(waiter->Frames(10));
    probe->CallLater("Ping", 0.25f);
    // Loading between frames replaces the scene at once, so waiter and probe must not be used
    // after this line.
    platform::Scenes::Load("Empty");
    engine.RunFrames(3);
    EXPECT_THAT(log, IsEmpty());
    // Only pings are counted, because the list also holds the probe's own call-ins and is not
    // empty.
    EXPECT_EQ(Count(quiet, "probe.Ping"), 0);
}

}  // namespace
}  // namespace platform_test
