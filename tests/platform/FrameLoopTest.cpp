// The frame's order of stages, and the loop's containment of errors thrown by call-ins.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace platform_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The exception leaves OnFrame uncaught, so the frame loop has to contain it. Its text is searched
// for in the logged line.
class Thrower : public platform::ComponentOf<Thrower> {
public:
    void OnFrame() override { throw std::runtime_error("the gauge overflowed"); }
};

// Using the unset Ref throws MissingReferenceError. The string given to the Ref is the field name
// that the error reports, so it has to match the member by hand.
class Careless : public platform::ComponentOf<Careless> {
public:
    void OnFrame() override { (void)target->Name(); }
    platform::Ref<platform::SceneObject> target{"target"};  // never set
};

// Records stages of the frame into the shared log from a routine.
class Sequencer : public platform::ComponentOf<Sequencer> {
public:
    explicit Sequencer(CallLog* log) : log_(log) {}
    void OnBeforeFirstFrame() override { log_->push_back("start"); }
    void OnFrame() override {
        log_->push_back("frame");
        // The count is already 1 while the first Step runs. OnFrame runs again in the second
        // frame, and without this test it would queue the call and both routines a second time.
        if (platform::Time::FrameCount() == 1) {
            // The name must be one that RegisterOperations lists. With a delay of zero the call
            // still lands in the same frame, ahead of the animation stage.
            CallLater("Delayed", 0.0f);
            StartRoutine(WaitForFrames());
            StartRoutine(WaitForEnd());
        }
    }
    void OnAfterFrame() override { log_->push_back("after"); }
    void OnDestroyed() override { log_->push_back("destroyed"); }
    void Delayed() { log_->push_back("delayed"); }
    static void RegisterOperations() {
        platform::RegisterOperation<Sequencer>("Delayed", &Sequencer::Delayed);
    }

private:
    platform::Routine WaitForFrames() {
        // Resumes in the second Step, after OnFrame and before the animation hook.
        co_await platform::NextFrame{};
        log_->push_back("next frame routine");
    }
    platform::Routine WaitForEnd() {
        // Resumes in the same frame that started it, after the render hook and before the FrameEnd
        // hook.
        co_await platform::EndOfFrame{};
        log_->push_back("end of frame routine");
    }
    CallLog* log_;  // owned by the test
};

class FrameLoopTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it: components still alive at teardown
    // can write their last call-ins here.
    CallLog log;
    platform::Engine engine;
};

TEST_F(FrameLoopTest, StagesRunInTheDocumentedOrder) {
    Sequencer* sequencer = platform::CreateObject("Sequencer")->AddComponent<Sequencer>(&log);
    engine.AddStageHook(platform::Stage::Input, [this] { log.push_back("input"); });
    engine.AddStageHook(platform::Stage::Animation, [this] { log.push_back("animation"); });
    engine.AddStageHook(platform::Stage::Render, [this] { log.push_back("render"); });
    engine.AddStageHook(platform::Stage::FrameEnd, [this] { log.push_back("frame end"); });

    engine.Step();
    EXPECT_THAT(log, ElementsAre("input", "start", "frame", "delayed", "animation", "after", "render",
                                 "end of frame routine", "frame end"));
    log.clear();
    // Called between frames, this takes effect only late in the next one. The component therefore
    // still gets OnFrame and OnAfterFrame, and "destroyed" appears after "render".
    platform::Destroy(sequencer);
    engine.Step();
    EXPECT_THAT(log, ElementsAre("input", "frame", "next frame routine", "animation", "after", "render",
                                 "destroyed", "frame end"));
}

TEST_F(FrameLoopTest, ErrorInOneComponentIsLoggedWithItsPathAndTheNextStillRuns) {
    platform::ConsoleCapture console;
    platform::SceneObject* season = platform::CreateObject("Season");
    // The parent is what makes the logged path 'Season/RainGauge' instead of the bare object name.
    platform::CreateObject("RainGauge", &season->GetTransform())->AddComponent<Thrower>();
    platform::CreateObject("After")->AddComponent<Probe>(&log, "after");
    // Two frames give two error lines, so a component that threw is called again in the next frame
    // and not switched off.
    engine.RunFrames(2);

    EXPECT_EQ(std::count(log.begin(), log.end(), "after.OnFrame"), 2);
    ASSERT_EQ(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines()[0].kind, platform::LogKind::Error);
    EXPECT_THAT(console.Lines()[0].text, HasSubstr("Thrower"));
    EXPECT_THAT(console.Lines()[0].text, HasSubstr("'Season/RainGauge'"));
    EXPECT_THAT(console.Lines()[0].text, HasSubstr("OnFrame"));
    EXPECT_THAT(console.Lines()[0].text, HasSubstr("the gauge overflowed"));
}

TEST_F(FrameLoopTest, MissingReferenceNamesComponentPathAndField) {
    platform::ConsoleCapture console;
    Careless* careless = platform::CreateObject("Placement")->AddComponent<Careless>();
    try {
        (void)careless->target->Name();
        ADD_FAILURE() << "a none Ref must throw";
    } catch (const platform::MissingReferenceError& error) {
        // The type is reported with its namespaces, so moving or renaming the class changes this
        // string.
        EXPECT_EQ(error.ComponentType(), "platform_test::(anonymous namespace)::Careless");
        EXPECT_EQ(error.ObjectPath(), "Placement");
        EXPECT_EQ(error.Field(), "target");
    }
    // The same mistake made inside a frame does not reach the caller of Step; it ends as one
    // console line.
    engine.Step();
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_THAT(console.Lines()[0].text, HasSubstr("'target'"));
    EXPECT_THAT(console.Lines()[0].text, HasSubstr("'Placement'"));
}

TEST_F(FrameLoopTest, HeadlessFramesAdvanceByOneOverTheTargetRate) {
    // A rate of 4 gives steps of 0.25, and three of them give 0.75. Both are exact in binary,
    // which is why the times can be compared for equality.
    platform::Time::SetTargetFrameRate(4);
    engine.RunFrames(3);
    EXPECT_EQ(platform::Time::FrameCount(), 3);
    EXPECT_EQ(platform::Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_EQ(platform::Time::UnscaledTime(), 0.75f);
    EXPECT_EQ(platform::Time::TimeSinceStart(), 0.75f);

    // With scale 0 the two further frames add nothing to scaled time, while unscaled time goes
    // from 0.75 to 1.25. A fixed step of zero must not keep those frames from finishing.
    platform::Time::SetTimeScale(0.0f);
    platform::Time::SetFixedDeltaTime(0.0f);
    engine.RunFrames(2);
    EXPECT_EQ(platform::Time::DeltaTime(), 0.0f);
    EXPECT_EQ(platform::Time::TimeSinceStart(), 0.75f) << "a pause freezes scaled time";
    EXPECT_EQ(platform::Time::UnscaledTime(), 1.25f) << "unscaled time goes on";
    EXPECT_EQ(platform::Time::FrameCount(), 5);
    EXPECT_THROW(platform::Time::SetTimeScale(-1.0f), std::invalid_argument);
}

TEST_F(FrameLoopTest, StepFromInsideAFrameIsRefused) {
    platform::ConsoleCapture console;
    Probe* probe = platform::CreateObject("A")->AddComponent<Probe>(&log, "a");
    // The inner Step throws inside OnFrame, so the loop logs it like any other component error.
    // The outer frame is the only one counted.
    probe->onFrame = [this](Probe&) { engine.Step(); };
    engine.Step();
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_THAT(console.Lines()[0].text, HasSubstr("while a frame runs"));
    EXPECT_EQ(platform::Time::FrameCount(), 1);
}

}  // namespace
}  // namespace platform_test
